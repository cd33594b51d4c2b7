#include "workitems/items_list_chunk.h"

#include <algorithm>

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
    layoutRows(listContent, itemsList, initialSeparationY, separation, kMainRowStep,
               itemListScript::swipingRow());
}

void ItemsListChunk::UpdateItemsVestrolPosition() {
    layOutSecondList(initialSeparationvestrolY, separationvestrol);
}

// ---- items -------------------------------------------------------------------------------------

void ItemsListChunk::AddItem(Priority priority, const QString &product, const QString &SM, const QString &tag,
                             bool bought) {
    ItemList record;
    record.productName = product;
    QQuickItem *row = makeRow(itemPrefab, listContent);
    record.itemGO = row;
    record.priority = priority;
    if (row && priorityButtons) {
        // A priority outside 0..2 keeps the template's colour.
        const QColor colour = priorityButtons->colorFor(priority);
        if (QQuickItem *mark = toolkit::Objects::findBelow(row, QStringLiteral("PriorityColor"));
            mark && colour.isValid())
            mark->setProperty("color", colour);
    }
    setChildText(row, QStringLiteral("SM_Txt"), SM);
    record.supermarket = SM;
    AddSupermarket(SM);
    setChildText(row, QStringLiteral("Tag_Txt"), tag);
    record.tag = tag;
    AddTag(tag);
    record.bought = bought;
    if (auto *script = toolkit::getComponent<itemListScript>(row)) {
        script->itemsListChunk = this;
        script->setItemBought(bought);
    }
    // Qt's text layout shapes right-to-left scripts and aligns them by their own direction.
    setChildText(row, QStringLiteral("Product_Txt"), product);
    itemsList.push_back(std::move(record));
    if (m_bulk)
        return;
    OrderByBought();
    emit listsChanged();
}

void ItemsListChunk::Additemvestrol(const QString &product) {
    appendSecondItem(itemPrefabvestrol, product);
    if (!m_bulk)
        emit listsChanged();
}

void ItemsListChunk::ButtonAddPressed() {
    QQuickItem *input = findOnScreen(item(), QStringLiteral("ItemName_Input"));
    // The items file holds one line per name: a typed line break becomes a space.
    const QString name = singleLine(textOf(input));
    const Priority priority = priorityButtons ? priorityButtons->currPriority : Priority::Low;
    AddItem(priority, name, pickerText(SMDropdown), pickerText(TagDropdown), false);
    Additemvestrol(name);
    setText(input, QString());
    ExportData();
}

void ItemsListChunk::ClearItemList() {
    for (ItemList &record : itemsList)
        record.CleanUp();
    itemsList.clear();
    emit listsChanged();
}

void ItemsListChunk::ClearItemListvestrol() {
    clearSecondList();
    emit listsChanged();
}

void ItemsListChunk::RemoveItem(QQuickItem *row) {
    for (std::size_t i = 0; i < itemsList.size(); ++i) {
        if (itemsList[i].itemGO != row)
            continue;
        itemsList[i].CleanUp();
        itemsList.erase(itemsList.begin() + std::ptrdiff_t(i));
        UpdateItemsPosition();
        ExportData();
        emit listsChanged();
        return;
    }
}

void ItemsListChunk::RemoveItemvestrol(QQuickItem *row) {
    for (std::size_t i = 0; i < itemlistvestrol.size(); ++i) {
        if (itemlistvestrol[i].itemGO != row)
            continue;
        itemlistvestrol[i].CleanUp();
        itemlistvestrol.erase(itemlistvestrol.begin() + std::ptrdiff_t(i));
        UpdateItemsVestrolPosition();
        ExportData();
        emit listsChanged();
        return;
    }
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

bool ItemsListChunk::ImportData(std::optional<QStringList> preservedTags,
                                std::optional<QStringList> preservedSM) {
    ClearItemList();
    ClearItemListvestrol();
    beginImport(preservedTags, preservedSM);

    std::vector<ItemList> items;
    std::vector<ItemList> names;
    QStringList workTypes;
    QStringList tags;
    m_mainFile.path = dataFilePath;
    m_secondFile.path = dataFilePathevestrol;
    const ReadResult mainRead = m_mainFile.read(files(), items, workTypes, tags);
    const ReadResult secondRead = m_secondFile.read(files(), names, workTypes, tags);
    setStatus(QStringLiteral("deserialized"));

    // What could be read is shown, also from a file that failed part way: the file itself is kept
    // (moved aside before the next save), so nothing in it is lost either way.
    addNames(workTypes, tags);
    m_bulk = true;
    for (const ItemList &record : items)
        AddItem(record.priority, record.productName, record.supermarket, record.tag, record.bought);
    for (const ItemList &record : names)
        Additemvestrol(record.productName);
    m_bulk = false;
    // Appending one by one with OrderByBought after each gives the same order as this one pass.
    OrderByBought();
    emit listsChanged();
    addNames(preservedSM.value_or(QStringList()), preservedTags.value_or(QStringList()));
    return endImport({{&m_mainFile, mainRead}, {&m_secondFile, secondRead}}, qsizetype(items.size()));
}

void ItemsListChunk::ExportData() {
    m_mainFile.path = dataFilePath;
    m_secondFile.path = dataFilePathevestrol;
    exportFiles({{&m_mainFile, &itemsList}, {&m_secondFile, &itemlistvestrol}});
}

} // namespace workitems
