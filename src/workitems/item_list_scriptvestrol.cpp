// One row of the second work list (names only): delete and reminder actions.
#include "workitems/item_list_scriptvestrol.h"

#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "workitems/items_list_chunk.h"

namespace workitems {

QQuickItem *itemListScriptvestrol::FindInActiveObjectByName(const QString &name) {
    return toolkit::Objects::findIncludingInactive(name);
}

void itemListScriptvestrol::Start() {
    // Looked up once: with no active controller at this moment the pointer stays null, and
    // RemoveItempelu only logs.
    itemsListChunk = ItemsListChunk::firstActive();
    // Inactive objects count too, because OnclickGoNotification is what activates this one.
    objByName = FindInActiveObjectByName(QStringLiteral("DateTimePickerDemo"));
    CANVAS1 = toolkit::Objects::find(QStringLiteral("CanvasToDoList"));
    CANVAS2 = toolkit::Objects::find(QStringLiteral("Canvas1"));
    CANVAS3 = toolkit::Objects::find(QStringLiteral("CanvasMYREPORT"));
    notificationCanvase = toolkit::Objects::find(QStringLiteral("MainNotifcation1"));
    // Must follow the lookups: bindings on canRemove and canOpenNotification reread the pointers
    // only on this signal.
    emit lookedUp();
}

void itemListScriptvestrol::RemoveItempelu() {
    if (itemsListChunk)
        itemsListChunk->RemoveItemvestrol(item());
    else
        toolkit::Log::info(QStringLiteral("This work list has no controller to remove rows; the row stays"));
}

void itemListScriptvestrol::openGalender() {
    // Set through the QML property, not by Start; while unset, the call does nothing.
    if (galenderPanel)
        toolkit::Objects::setActive(galenderPanel, true);
}

void itemListScriptvestrol::OnclickGoNotification() {
    // The QPointer also turns null if the object is destroyed after Start.
    if (objByName)
        toolkit::Objects::setActive(objByName, true);
}

} // namespace workitems
