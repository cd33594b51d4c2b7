/*
 * Moves an item with the pointer and hands it to a list on release. OnPointerDown stores the grab
 * offset and the shared selection, and OnDrag applies that offset at each step. DispatchDrop looks
 * up the list under the pointer among those registered by their constructors, and its OnDrop takes
 * the selected item.
 */
#include "workitems/ui_drag.h"

#include <algorithm>
#include <cmath>

#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "workitems/screen_helpers.h"

namespace workitems {
namespace {

// Moves item under parent, keeping where it stands in the world.
void reparentKeepingWorld(QQuickItem *item, QQuickItem *parent) {
    // Taken before the parent changes, since the same local position means another place under a
    // new parent.
    const QPointF world = worldPosition(item);
    item->setParent(parent);
    item->setParentItem(parent);
    setWorldPosition(item, world);
}

} // namespace

void UIDrag::Start() {
    canvas_ = toolkit::Objects::find(QStringLiteral("Canvas"));
}

QQuickItem *UIDrag::canvas() {
    // The QPointer clears itself when the canvas is destroyed, so a later call searches again.
    if (!canvas_)
        canvas_ = toolkit::Objects::find(QStringLiteral("Canvas"));
    return canvas_ ? canvas_.data() : worldRoot(item());
}

void UIDrag::OnPointerDown(QPointF windowPos) {
    QQuickItem *self = item();
    if (!self)
        return;
    startPosition = worldPosition(self);
    // In world coordinates, an item at (100, 50) grabbed at (110, 65) gets the offset (10, 15); a
    // drag to (210, 165) then puts it at (200, 150).
    diffPosition = toWorld(self, windowPos) - startPosition;
    s_selected = self;
    if (QQuickItem *top = canvas(); top && top != self) {
        reparentKeepingWorld(self, top);
        toolkit::Objects::setSiblingIndex(self, 0);
    }
    toolkit::Log::info(QStringLiteral("start drag ") + self->objectName());
}

void UIDrag::OnDrag(QPointF windowPos) {
    if (item())
        setWorldPosition(item(), toWorld(item(), windowPos) - diffPosition);
}

void UIDrag::OnEndDrag(QPointF) {}

void UIDrag::DispatchDrop(QPointF windowPos) {
    if (UIDrop *list = UIDrop::at(windowPos))
        list->OnDrop(windowPos);
}

UIDrop::UIDrop(QObject *parent) : Behaviour(parent) {
    s_lists.push_back(this);
}

UIDrop::~UIDrop() {
    std::erase(s_lists, this);
}

UIDrop *UIDrop::at(QPointF windowPos) {
    UIDrop *hit = nullptr;
    for (UIDrop *list : s_lists) {
        QQuickItem *area = list->item();
        if (!area || !list->isActiveAndEnabled())
            continue;
        if (area->contains(area->mapFromScene(windowPos)))
            hit = list; // the one made last stands on top
    }
    return hit;
}

int UIDrop::dropIndex(double worldY) const {
    QQuickItem *list = item();
    if (!list)
        return 1;
    // The top edge is the list's world y here (y grows downwards); count whole entries below it.
    const double below = worldY - worldPosition(list).y();
    // 80 pixels below the top edge gives 2 whole entries and index 3; 40 above it gives -1 and
    // index 0, which OnDrop raises to 1.
    return int(std::trunc(below / kEntryHeight)) + 1;
}

void UIDrop::OnDrop(QPointF windowPos) {
    QQuickItem *list = item();
    QQuickItem *dropped = UIDrag::selected();
    if (!list || !dropped || dropped == list)
        return;
    // The parent changes first, because the sibling index set below counts among the list's
    // children.
    reparentKeepingWorld(dropped, list);
    const int index = std::max(dropIndex(toWorld(list, windowPos).y()), 1);
    toolkit::Objects::setSiblingIndex(dropped, index);
    // Rebuild the list's layout at once.
    if (list->metaObject()->indexOfMethod("forceLayout()") >= 0)
        QMetaObject::invokeMethod(list, "forceLayout");
}

} // namespace workitems
