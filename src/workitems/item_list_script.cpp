// One row of the work item list: done state, buttons and the swipe to delete.
#include "workitems/item_list_script.h"

#include <QLineF>

#include "toolkit/objects.h"
#include "workitems/items_list_chunk.h"
#include "workitems/screen_helpers.h"
#include "workitems/work_theme.h"

namespace workitems {

itemListScript::itemListScript(QObject *parent)
    : Behaviour(parent), BoughtColor(WorkTheme::instance()->color(QStringLiteral("boughtDefault"))),
      notBoughtColor(WorkTheme::instance()->color(QStringLiteral("notBoughtDefault"))) {}

void itemListScript::Start() {
    chunk();
    content();
}

// Looked up on first use and kept; while none is found, each call searches again.
ItemsListChunk *itemListScript::chunk() {
    if (!itemsListChunk)
        itemsListChunk = ItemsListChunk::firstActive();
    return itemsListChunk;
}

// The row's parent item, kept once known, is the area against which swipes are measured.
QQuickItem *itemListScript::content() {
    if (!contentRect && item())
        contentRect = item()->parentItem();
    return contentRect;
}

void itemListScript::setItemBought(bool bought) {
    if (m_bought != bought) {
        m_bought = bought;
        emit boughtChanged();
    }
}

// The row shows the new state at once, even with no list found; the list is then told which row it
// was so that the record follows.
void itemListScript::ButtonBoughtPressed(bool bought) {
    setItemBought(bought);
    if (ItemsListChunk *list = chunk())
        list->SetItemBought(item(), bought);
}

void itemListScript::DeleteItem() {
    // Set before the list is told, so that pointer events still arriving for this row are ignored
    // until Rebind gives it another item.
    m_deleted = true;
    dragged = false;
    if (ItemsListChunk *list = chunk())
        list->RemoveItem(item());
}

// The getters are const and read the list already found instead of searching. Without a list or a
// record for this row they return empty text, or 0 for the priority.
QString itemListScript::editName() const {
    const ItemList *r = itemsListChunk ? itemsListChunk->recordOf(item()) : nullptr;
    return r ? r->productName : QString();
}
QString itemListScript::editType() const {
    const ItemList *r = itemsListChunk ? itemsListChunk->recordOf(item()) : nullptr;
    return r ? r->supermarket : QString();
}
QString itemListScript::editTag() const {
    const ItemList *r = itemsListChunk ? itemsListChunk->recordOf(item()) : nullptr;
    return r ? r->tag : QString();
}
int itemListScript::editPriority() const {
    const ItemList *r = itemsListChunk ? itemsListChunk->recordOf(item()) : nullptr;
    return r ? int(r->priority) : 0;
}
QStringList itemListScript::types() const {
    return itemsListChunk ? itemsListChunk->SMList : QStringList();
}
QStringList itemListScript::tags() const {
    return itemsListChunk ? itemsListChunk->TagsList : QStringList();
}

void itemListScript::BeginEdit() {
    // chunk() must come before recordOf: it fills itemsListChunk, which is null until a list has
    // been found.
    if (m_deleted || !chunk() || !itemsListChunk->recordOf(item()))
        return;
    m_editing = true;
    emit editingChanged();
}

void itemListScript::FinishEdit(const QString &name, const QString &type, const QString &tag, int priority) {
    // Without an open edit nothing is written, so a late finish after Rebind can't put the old
    // item's texts on the new one.
    if (!m_editing)
        return;
    m_editing = false;
    if (ItemsListChunk *list = chunk())
        list->EditItem(item(), name, type, tag, priority);
    emit editingChanged();
}

// Rows are reused as the list scrolls, so everything left from the previous item is cleared:
// deletion, tap and drag state, an open edit and the swipe offset.
void itemListScript::Rebind() {
    m_deleted = false;
    m_moved = false;
    if (m_editing) {
        m_editing = false; // the row now shows another item
        emit editingChanged();
    }
    dragged = false;
    currPressCoords = QPointF();
    initPressCoords = QPointF();
    snapBack();
}

void itemListScript::snapBack() {
    QQuickItem *area = content();
    if (!area || !item())
        return;
    const QPointF at = worldPosition(item());
    // The row rests 5 percent of the area's width in from the area's position, 20 units for a
    // width of 400; its height on screen is kept.
    setWorldPosition(item(), QPointF(worldPosition(area).x() + 0.05 * area->width(), at.y()));
}

void itemListScript::OnPointerDown(QPointF windowPos) {
    if (m_deleted || !item())
        return;
    const QPointF p = toWorld(item(), windowPos);
    currPressCoords = p;
    initPressCoords = p;
    dragged = true;
}

void itemListScript::OnDrag(QPointF windowPos) {
    if (!dragged || m_deleted || !item())
        return;
    const QPointF p = toWorld(item(), windowPos);
    // Once set, this stays for the whole press, so returning to the start point doesn't turn a
    // drag back into a tap.
    if (QLineF(initPressCoords, p).length() > kTapSlop)
        m_moved = true;
    // With the press at 100 and the last position 110, a move to 95 is followed, as 110 is right
    // of 100; a further move to 90 is ignored.
    const double d = p.x() - currPressCoords.x();
    // The row never follows the pointer left of where the press began; the step that crosses back
    // over the press point is still followed.
    if (d <= 0 && !(currPressCoords.x() > initPressCoords.x()))
        return;
    const QPointF at = worldPosition(item());
    setWorldPosition(item(), QPointF(at.x() + d, at.y()));
    currPressCoords = p;
    QQuickItem *area = content();
    // The distance from the press point decides, and the row goes during the drag without waiting
    // for release. With the area at 0 and 400 wide, that takes more than 200.
    if (area && p.x() - initPressCoords.x() > worldPosition(area).x() + 0.5 * area->width())
        DeleteItem();
}

void itemListScript::OnPointerUp(QPointF windowPos) {
    if (m_deleted || !item())
        return;
    // Worked out before the press state is cleared below. The release point is measured too, since
    // the pointer may have moved without a last OnDrag.
    const bool tap =
        dragged && !m_moved && QLineF(initPressCoords, toWorld(item(), windowPos)).length() <= kTapSlop;
    m_moved = false;
    if (tap && !m_editing)
        BeginEdit();
    currPressCoords = QPointF();
    initPressCoords = QPointF();
    snapBack();
    dragged = false;
}

} // namespace workitems
