// The work item list screen: both lists, pickers, orderings and saving after every change.
#include "workitems/items_list_chunk.h"

#include <algorithm>

#include "shell/item_text.h"
#include "shell/undo_bar.h"
#include "toolkit/objects.h"
#include "workitems/item_list_script.h"
#include "workitems/name_lists.h"
#include "workitems/orderings.h"
#include "workitems/screen_helpers.h"

namespace workitems {
namespace {

constexpr double kMainRowStep = 1.4; // main rows step by separation + 1.4 x row height

} // namespace

ItemsListChunk::ItemsListChunk(QObject *parent) : WorkListScreen(parent), itemsList(m_model.records()) {
    // A row handed to another record forgets the press or edit of the one before, and shows the
    // done state of its record (a done button shows it before the list has reordered).
    m_rows.setRebound([this](QQuickItem *row, int index, bool sameRecord) {
        if (auto *script = toolkit::getComponent<itemListScript>(row)) {
            script->itemsListChunk = this;
            if (!sameRecord)
                script->Rebind();
            if (index >= 0)
                script->setItemBought(itemsList[std::size_t(index)].bought);
        }
    });
}

ItemsListChunk::~ItemsListChunk() {
    std::erase(s_instances, this);
}

ItemsListChunk *ItemsListChunk::firstActive() {
    for (ItemsListChunk *c : s_instances)
        if (c->isActiveAndEnabled())
            return c;
    return nullptr;
}

void ItemsListChunk::Awake() {
    s_instances.push_back(this);
}

void ItemsListChunk::setOrder(OrderBy value) {
    if (order == value)
        return;
    order = value;
    emit orderChanged();
}

void ItemsListChunk::Start() {
    m_model.clear();
    WorkListScreen::Start();
    listContent = viewContent(itemsView);
    takePriorityColors();
    QObject::disconnect(m_priorityColors);
    if (priorityButtons)
        m_priorityColors = connect(priorityButtons, &PriorityButtons::colorsChanged, this,
                                   &ItemsListChunk::takePriorityColors);
    dataFilePath = listFilePath(QStringLiteral("Data.txt"));
    UpdateItemsPosition();
}

void ItemsListChunk::takePriorityColors() {
    // A new row's "PriorityColor" takes the colour of its priority's button; a priority outside
    // 0..2 keeps the template's colour (the role holds an invalid colour).
    if (priorityButtons)
        m_model.setPriorityColors({QVariant(priorityButtons->lowCol), QVariant(priorityButtons->medCol),
                                   QVariant(priorityButtons->highCol), QVariant(QColor())});
}

void ItemsListChunk::Update() {
    if (!importWhenDue())
        return;
    UpdateItemsPosition();
    UpdateItemsVestrolPosition();
}

void ItemsListChunk::UpdateItemsPosition() {
    showNow(itemsView);
}

void ItemsListChunk::UpdateItemsVestrolPosition() {
    showNow(namesView);
}

ViewRows::Layout ItemsListChunk::secondListLayout() const {
    return {initialSeparationvestrolY, separationvestrol, kNameRowStep};
}

void ItemsListChunk::bindRow(int index, QQuickItem *row) {
    m_rows.bind(index, row);
    m_rows.applyLayout(itemsView, {initialSeparationY, separation, kMainRowStep}, row);
}

void ItemsListChunk::releaseRow(QQuickItem *row) {
    m_rows.release(row);
}

void ItemsListChunk::bulkEnded() {
    emit listsChanged();
}

// ---- items -------------------------------------------------------------------------------------

void ItemsListChunk::AddItem(Priority priority, const QString &product, const QString &SM, const QString &tag,
                             bool bought) {
    // The row, its priority colour, texts and done look come with the row the view gives the record
    // once it is in view.
    ItemList record;
    record.productName = product;
    record.priority = priority;
    record.supermarket = SM;
    AddSupermarket(SM);
    record.tag = tag;
    AddTag(tag);
    record.bought = bought;
    m_model.append(std::move(record));
    if (inBulk())
        return;
    OrderByBought();
    emit listsChanged();
}

void ItemsListChunk::Additemvestrol(const QString &product) {
    appendSecondItem(product);
    if (!inBulk())
        emit listsChanged();
}

void ItemsListChunk::ButtonAddPressed() {
    QQuickItem *input = findOnScreen(item(), QStringLiteral("ItemName_Input"));
    // The items file holds one line per name: a typed line break becomes a space.
    const QString name = singleLine(shell::ItemText::get(input));
    const Priority priority = priorityButtons ? priorityButtons->currPriority : Priority::Low;
    AddItem(priority, name, pickerText(SMDropdown), pickerText(TagDropdown), false);
    Additemvestrol(name);
    shell::ItemText::set(input, QString());
    ExportData();
}

void ItemsListChunk::ClearItemList() {
    m_model.clear();
    if (!inBulk())
        emit listsChanged();
}

void ItemsListChunk::ClearItemListvestrol() {
    clearSecondList();
    if (!inBulk())
        emit listsChanged();
}

int ItemsListChunk::indexOf(const QQuickItem *row) const {
    if (!row)
        return -1;
    for (std::size_t i = 0; i < itemsList.size(); ++i)
        if (itemsList[i].itemGO == row)
            return int(i);
    return -1;
}

void ItemsListChunk::RemoveItem(QQuickItem *row) {
    const int i = indexOf(row);
    if (i < 0)
        return;
    ItemList removed = m_model.takeAt(std::size_t(i));
    removed.CleanUp();
    UpdateItemsPosition();
    ExportData();
    emit listsChanged();
    // The file already holds the list without it; undo puts it back at its place and saves.
    QPointer<ItemsListChunk> self(this);
    shell::UndoBar::Offer(QStringLiteral("Deleted \"%1\"").arg(removed.productName), [self, removed, i] {
        if (!self)
            return;
        self->m_model.insert(std::size_t(i), removed);
        self->UpdateItemsPosition();
        self->ExportData();
        emit self->listsChanged();
    });
}

void ItemsListChunk::RemoveItemvestrol(QQuickItem *row) {
    if (!removeSecondItem(row))
        return;
    UpdateItemsVestrolPosition();
    ExportData();
    emit listsChanged();
}

const ItemList *ItemsListChunk::recordOf(const QQuickItem *row) const {
    const int i = indexOf(row);
    return i < 0 ? nullptr : &itemsList[std::size_t(i)];
}

bool ItemsListChunk::EditItem(QQuickItem *row, const QString &name, const QString &type, const QString &tag,
                              int priority) {
    const int i = indexOf(row);
    if (i < 0)
        return false;
    ItemList &r = itemsList[std::size_t(i)];
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        r.productName = trimmed;
    r.supermarket = type.trimmed();
    r.tag = tag.trimmed();
    if (priority >= int(Priority::Low) && priority <= int(Priority::High))
        r.priority = Priority(priority);
    if (!r.supermarket.isEmpty() && !SMList.contains(r.supermarket))
        AddSupermarket(r.supermarket);
    if (!r.tag.isEmpty() && !TagsList.contains(r.tag))
        AddTag(r.tag);
    m_model.changed(std::size_t(i));
    ExportData();
    emit listsChanged();
    return true;
}

void ItemsListChunk::SetItemBought(QQuickItem *row, bool bought) {
    const int i = indexOf(row);
    if (i < 0)
        return;
    itemsList[std::size_t(i)].bought = bought;
    OrderByBought();
    ExportData();
}

void ItemsListChunk::ButtonClearPressed(bool clearAll) {
    files().ResetDataFile(dataFilePath);
    ClearItemList();
    reimport(clearAll);
    ExportData();
    UpdateItemsPosition();
}

void ItemsListChunk::ButtonClearPressedvestrol() {
    files().ResetDataFile(dataFilePathevestrol);
    ClearItemListvestrol();
    UpdateItemsVestrolPosition();
}

// ---- orderings ---------------------------------------------------------------------------------
// The rows stay where they stand and show the records now at their places.

void ItemsListChunk::OrderByBought() {
    workitems::OrderByBought(itemsList);
    m_model.reorder();
    UpdateItemsPosition();
}

void ItemsListChunk::OrderByPriority() {
    workitems::OrderByPriority(itemsList);
    m_model.reorder();
    setOrder(OrderBy::Priority);
    UpdateItemsPosition();
}

void ItemsListChunk::OrderByTag() {
    workitems::OrderByTag(itemsList, TagsList);
    m_model.reorder();
    setOrder(OrderBy::Tag);
    UpdateItemsPosition();
}

void ItemsListChunk::OrderBySM() {
    workitems::OrderBySM(itemsList, SMList);
    m_model.reorder();
    setOrder(OrderBy::SM);
    UpdateItemsPosition();
}

// ---- files -------------------------------------------------------------------------------------

std::vector<ListFile *> ItemsListChunk::importFiles() {
    m_mainFile.path = dataFilePath;
    m_secondFile.path = dataFilePathevestrol;
    return {&m_mainFile, &m_secondFile};
}

bool ItemsListChunk::showImport(Reads &reads, const std::optional<QStringList> &preservedTags,
                                const std::optional<QStringList> &preservedSM) {
    const Bulk bulk(*this);
    ClearItemList();
    ClearItemListvestrol();
    beginImport(preservedTags, preservedSM);
    std::vector<ItemList> items = std::move(reads.files[0].items);
    std::vector<ItemList> names = std::move(reads.files[1].items);
    setStatus(QStringLiteral("deserialized"));

    // What could be read is shown, also from a file that failed part way: the file itself is kept
    // (moved aside before the next save), so nothing in it is lost either way.
    addNames(reads.workTypes, reads.tags);
    // As AddItem for each item in file order, without copying the records: the unique adds of an
    // item's work type and tag refuse what the previous item already added.
    const ItemList *previous = nullptr;
    for (const ItemList &record : items) {
        if (!previous || record.supermarket != previous->supermarket)
            AddSupermarket(record.supermarket);
        if (!previous || record.tag != previous->tag)
            AddTag(record.tag);
        previous = &record;
    }
    // Appending one by one with OrderByBought after each gives the same order as this one pass.
    workitems::OrderByBought(items);
    m_model.setRecords(std::move(items));
    // As Additemvestrol for each: the second list's records keep their names only.
    for (ItemList &record : names)
        keepNameOnly(record);
    m_secondModel.setRecords(std::move(names));
    addNames(preservedSM.value_or(QStringList()), preservedTags.value_or(QStringList()));
    return endImport(reads, qsizetype(itemsList.size()));
}

void ItemsListChunk::ExportData() {
    m_mainFile.path = dataFilePath;
    m_secondFile.path = dataFilePathevestrol;
    exportFiles({{&m_mainFile, &itemsList}, {&m_secondFile, &itemlistvestrol}});
}

} // namespace workitems
