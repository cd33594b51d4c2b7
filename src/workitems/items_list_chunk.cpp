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

ItemsListChunk::ItemsListChunk(QObject *parent) : WorkListScreen(parent) {}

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
    WorkListScreen::Awake();
}

void ItemsListChunk::setOrder(OrderBy value) {
    if (order == value)
        return;
    order = value;
    emit orderChanged();
}

void ItemsListChunk::Start() {
    itemsList.clear();
    WorkListScreen::Start();
    m_rows.setTemplate(itemPrefab);
    m_secondRows.setTemplate(itemPrefabvestrol);
    dataFilePath = listFilePath(QStringLiteral("Data.txt"));
    UpdateItemsPosition();
}

void ItemsListChunk::Update() {
    if (!importWhenDue())
        return;
    UpdateItemsPosition();
    UpdateItemsVestrolPosition();
}

void ItemsListChunk::LateUpdate() {
    UpdateItemsPosition();
    UpdateItemsVestrolPosition();
}

void ItemsListChunk::UpdateItemsPosition() {
    m_rows.layOut(listContent, itemsList, {initialSeparationY, separation, kMainRowStep},
                  itemListScript::swipingRow(),
                  [this](QQuickItem *row, const ItemList &record) { bindRow(row, record); });
}

void ItemsListChunk::bindRow(QQuickItem *row, const ItemList &record) {
    if (QQuickItem *mark = toolkit::Objects::findBelow(row, QStringLiteral("PriorityColor"))) {
        // A priority outside 0..2 keeps the template's colour, which a recycled row remembers.
        static const char *const kTemplateColour = "templateColor";
        QVariant own = mark->property(kTemplateColour);
        if (!own.isValid()) {
            own = mark->property("color");
            mark->setProperty(kTemplateColour, own);
        }
        const QColor colour = priorityButtons ? priorityButtons->colorFor(record.priority) : QColor();
        mark->setProperty("color", colour.isValid() ? QVariant(colour) : own);
    }
    setChildText(row, QStringLiteral("SM_Txt"), record.supermarket);
    setChildText(row, QStringLiteral("Tag_Txt"), record.tag);
    if (auto *script = toolkit::getComponent<itemListScript>(row)) {
        script->itemsListChunk = this;
        script->Rebind();
        script->setItemBought(record.bought);
    }
    // Qt's text layout shapes right-to-left scripts and aligns them by their own direction.
    setChildText(row, QStringLiteral("Product_Txt"), record.productName);
}

void ItemsListChunk::bulkEnded() {
    emit listsChanged();
}

void ItemsListChunk::UpdateItemsVestrolPosition() {
    layOutSecondList(initialSeparationvestrolY, separationvestrol);
}

// ---- items -------------------------------------------------------------------------------------

void ItemsListChunk::AddItem(Priority priority, const QString &product, const QString &SM, const QString &tag,
                             bool bought) {
    // The row, its priority colour, texts and done look come with the row the record gets once in
    // view (bindRow).
    ItemList record;
    record.productName = product;
    record.priority = priority;
    record.supermarket = SM;
    AddSupermarket(SM);
    record.tag = tag;
    AddTag(tag);
    record.bought = bought;
    itemsList.push_back(std::move(record));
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
    m_rows.releaseAll(itemsList);
    itemsList.clear();
    if (!inBulk())
        emit listsChanged();
}

void ItemsListChunk::ClearItemListvestrol() {
    clearSecondList();
    if (!inBulk())
        emit listsChanged();
}

void ItemsListChunk::RemoveItem(QQuickItem *row) {
    for (std::size_t i = 0; i < itemsList.size(); ++i) {
        if (itemsList[i].itemGO != row)
            continue;
        m_rows.release(itemsList[i]);
        ItemList removed = itemsList[i];
        removed.itemGO = nullptr;
        itemsList.erase(itemsList.begin() + std::ptrdiff_t(i));
        UpdateItemsPosition();
        ExportData();
        emit listsChanged();
        // The file already holds the list without it; undo puts it back at its place and saves.
        QPointer<ItemsListChunk> self(this);
        shell::UndoBar::Offer(QStringLiteral("Deleted \"%1\"").arg(removed.productName), [self, removed, i] {
            if (!self)
                return;
            const std::size_t at = std::min(i, self->itemsList.size());
            self->itemsList.insert(self->itemsList.begin() + std::ptrdiff_t(at), removed);
            self->UpdateItemsPosition();
            self->ExportData();
            emit self->listsChanged();
        });
        return;
    }
}

void ItemsListChunk::RemoveItemvestrol(QQuickItem *row) {
    for (std::size_t i = 0; i < itemlistvestrol.size(); ++i) {
        if (itemlistvestrol[i].itemGO != row)
            continue;
        m_secondRows.release(itemlistvestrol[i]);
        itemlistvestrol.erase(itemlistvestrol.begin() + std::ptrdiff_t(i));
        UpdateItemsVestrolPosition();
        ExportData();
        emit listsChanged();
        return;
    }
}

const ItemList *ItemsListChunk::recordOf(const QQuickItem *row) const {
    for (const ItemList &record : itemsList)
        if (row && record.itemGO == row)
            return &record;
    return nullptr;
}

bool ItemsListChunk::EditItem(QQuickItem *row, const QString &name, const QString &type, const QString &tag,
                              int priority) {
    auto it = std::find_if(itemsList.begin(), itemsList.end(),
                           [row](const ItemList &r) { return row && r.itemGO == row; });
    if (it == itemsList.end())
        return false;
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        it->productName = trimmed;
    it->supermarket = type.trimmed();
    it->tag = tag.trimmed();
    if (priority >= int(Priority::Low) && priority <= int(Priority::High))
        it->priority = Priority(priority);
    if (!it->supermarket.isEmpty() && !SMList.contains(it->supermarket))
        AddSupermarket(it->supermarket);
    if (!it->tag.isEmpty() && !TagsList.contains(it->tag))
        AddTag(it->tag);
    bindRow(row, *it);
    ExportData();
    emit listsChanged();
    return true;
}

void ItemsListChunk::SetItemBought(QQuickItem *row, bool bought) {
    for (ItemList &record : itemsList) {
        if (record.itemGO != row)
            continue;
        record.bought = bought;
        OrderByBought();
        ExportData();
        return;
    }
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

void ItemsListChunk::OrderByBought() {
    workitems::OrderByBought(itemsList);
    UpdateItemsPosition();
}

void ItemsListChunk::OrderByPriority() {
    workitems::OrderByPriority(itemsList);
    setOrder(OrderBy::Priority);
    UpdateItemsPosition();
}

void ItemsListChunk::OrderByTag() {
    workitems::OrderByTag(itemsList, TagsList);
    setOrder(OrderBy::Tag);
    UpdateItemsPosition();
}

void ItemsListChunk::OrderBySM() {
    workitems::OrderBySM(itemsList, SMList);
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
    std::vector<ItemList> &items = reads.files[0].items;
    std::vector<ItemList> &names = reads.files[1].items;
    setStatus(QStringLiteral("deserialized"));

    // What could be read is shown, also from a file that failed part way: the file itself is kept
    // (moved aside before the next save), so nothing in it is lost either way.
    addNames(reads.workTypes, reads.tags);
    // As AddItem for each item in file order, without copying the records: the unique adds of an
    // item's work type and tag refuse what the previous item already added.
    itemsList = std::move(items); // empty until now
    const ItemList *previous = nullptr;
    for (const ItemList &record : itemsList) {
        if (!previous || record.supermarket != previous->supermarket)
            AddSupermarket(record.supermarket);
        if (!previous || record.tag != previous->tag)
            AddTag(record.tag);
        previous = &record;
    }
    // As Additemvestrol for each: the second list's records keep their names only.
    for (ItemList &record : names)
        keepNameOnly(record);
    itemlistvestrol = std::move(names); // emptied above
    // Appending one by one with OrderByBought after each gives the same order as this one pass.
    OrderByBought();
    addNames(preservedSM.value_or(QStringList()), preservedTags.value_or(QStringList()));
    return endImport(reads, qsizetype(itemsList.size()));
}

void ItemsListChunk::ExportData() {
    m_mainFile.path = dataFilePath;
    m_secondFile.path = dataFilePathevestrol;
    exportFiles({{&m_mainFile, &itemsList}, {&m_secondFile, &itemlistvestrol}});
}

} // namespace workitems
