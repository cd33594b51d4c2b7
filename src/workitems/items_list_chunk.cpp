#include "workitems/items_list_chunk.h"

#include <algorithm>

#include <QFileInfo>

#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "workitems/item_list_script.h"
#include "workitems/name_lists.h"
#include "workitems/orderings.h"
#include "workitems/screen_helpers.h"

namespace workitems {
namespace {

constexpr double kImportAfter = 0.01; // seconds of app time (scaled) before the lists are read
constexpr double kMainRowStep = 1.4;  // main rows step by separation + 1.4 x row height
constexpr double kNameRowStep = 0.5;  // second-list rows by separationvestrol + 0.5 x row height

const DataManager &fallbackFiles() {
    static const DataManager files;
    return files;
}

} // namespace

ItemsListChunk::ItemsListChunk(QObject *parent)
    : Behaviour(parent), defSMList(defaultWorkTypes()), defTagList(defaultTags()) {}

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
    installRowDestroyer();
}

const DataManager &ItemsListChunk::files() const {
    return dataManager ? static_cast<const DataManager &>(*dataManager) : fallbackFiles();
}

// A file moved aside at the last save is named after the status until the next save.
QString ItemsListChunk::withNotice(const QString &text) const {
    return m_notice.isEmpty() ? text : text + QStringLiteral("; ") + m_notice;
}

void ItemsListChunk::setStatus(const QString &text) {
    m_status = text;
    setText(debug, text);
}

void ItemsListChunk::setOrder(OrderBy value) {
    if (order == value)
        return;
    order = value;
    emit orderChanged();
}

void ItemsListChunk::Start() {
    itemsList.clear();
    itemlistvestrol.clear();
    SMList.clear();
    TagsList.clear();
    if (priorityButtons)
        priorityButtons->InitButtons();
    dataFilePath = listFilePath(QStringLiteral("Data.txt"));
    dataFilePathevestrol = listFilePath(QStringLiteral("Datavestrol.txt"));
    UpdateItemsPosition();
    needToImport = true;
}

void ItemsListChunk::Update() {
    if (!needToImport || toolkit::Time::time() <= kImportAfter)
        return;
    const bool ok = ImportData();
    UpdateItemsPosition();
    UpdateItemsVestrolPosition();
    if (ok)
        needToImport = false; // a failed import is tried again next frame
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
    layoutRows(listcintentvestrol, itemlistvestrol, initialSeparationvestrolY, separationvestrol,
               kNameRowStep, nullptr);
}

// ---- names -------------------------------------------------------------------------------------

void ItemsListChunk::AddSupermarket(const QString &name) {
    if (!addUnique(SMList, name)) {
        setStatus(QStringLiteral("Work already exists"));
        return;
    }
    syncPicker(SMDropdown, SMList);
}

void ItemsListChunk::AddSupermarket(const QStringList &namesWOchecking) {
    addPlain(SMList, namesWOchecking);
    syncPicker(SMDropdown, SMList);
}

void ItemsListChunk::AddTag(const QString &tag) {
    if (!addUnique(TagsList, tag)) {
        setStatus(QStringLiteral("tag already exists"));
        return;
    }
    syncPicker(TagDropdown, TagsList);
}

void ItemsListChunk::AddTag(const QStringList &tags) {
    addPlain(TagsList, tags);
    syncPicker(TagDropdown, TagsList);
}

void ItemsListChunk::ClearSMList() {
    SMList.clear();
    syncPicker(SMDropdown, SMList);
    AddSupermarket(QString());
    AddSupermarket(defSMList);
}

void ItemsListChunk::ClearTagList() {
    TagsList.clear();
    syncPicker(TagDropdown, TagsList);
    AddTag(QString());
    AddTag(defTagList);
}

void ItemsListChunk::ButtonAddSMPressed() {
    QQuickItem *panel = toolkit::Objects::findBelow(SMDropdown, QStringLiteral("AddSM_Panel"));
    QQuickItem *input = toolkit::Objects::findBelow(panel, QStringLiteral("SM_Input"));
    AddSupermarket(singleLine(textOf(input)));
    setText(input, QString());
}

void ItemsListChunk::ButtonAddTagPressed() {
    QQuickItem *panel = toolkit::Objects::findBelow(TagDropdown, QStringLiteral("AddTag_Panel"));
    QQuickItem *input = toolkit::Objects::findBelow(panel, QStringLiteral("Tag_Input"));
    AddTag(singleLine(textOf(input)));
    setText(input, QString());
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
    ItemList record;
    record.productName = product;
    QQuickItem *row = makeRow(itemPrefabvestrol, listcintentvestrol);
    record.itemGO = row;
    setChildText(row, QStringLiteral("Product_Txt"), product);
    itemlistvestrol.push_back(std::move(record));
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
    for (ItemList &record : itemlistvestrol)
        record.CleanUp();
    itemlistvestrol.clear();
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
    if (clearAll) {
        ClearSMList();
        ClearTagList();
        ImportData();
    } else {
        ImportData(TagsList, SMList);
    }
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

void ItemsListChunk::backStart() {
    toolkit::SceneManager::LoadScene(1);
}

// ---- files -------------------------------------------------------------------------------------

bool ItemsListChunk::ImportData(std::optional<QStringList> preservedTags,
                                std::optional<QStringList> preservedSM) {
    ClearItemList();
    ClearItemListvestrol();
    if (!preservedTags)
        ClearTagList();
    if (!preservedSM)
        ClearSMList();
    setStatus(QStringLiteral("tryToImport"));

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
    for (const QString &name : std::as_const(workTypes))
        AddSupermarket(name);
    for (const QString &name : std::as_const(tags))
        AddTag(name);
    m_bulk = true;
    for (const ItemList &record : items)
        AddItem(record.priority, record.productName, record.supermarket, record.tag, record.bought);
    for (const ItemList &record : names)
        Additemvestrol(record.productName);
    m_bulk = false;
    // Appending one by one with OrderByBought after each gives the same order as this one pass.
    OrderByBought();
    emit listsChanged();
    if (preservedSM)
        for (const QString &name : std::as_const(*preservedSM))
            AddSupermarket(name);
    if (preservedTags)
        for (const QString &name : std::as_const(*preservedTags))
            AddTag(name);

    QStringList failed;
    QStringList failures;
    for (const ListFile *file : {&m_mainFile, &m_secondFile}) {
        if (!file->readFailed)
            continue;
        failed << file->fileName();
        failures << QStringLiteral("Cannot read %1, %2").arg(file->path, file->lastError.text());
    }
    const QString failure = failures.join(QLatin1Char('\n'));
    // While the same failure repeats frame after frame, it is reported once.
    const bool report = failure.isEmpty() || failure != m_lastImportFailure;
    if (report) {
        for (ReadResult r : {mainRead, secondRead})
            if (r == ReadResult::Missing)
                toolkit::Log::info(QStringLiteral("Cannot find file."));
        for (const QString &line : std::as_const(failures))
            toolkit::Log::error(line);
    }
    m_lastImportFailure = failure;
    if (!failed.isEmpty()) {
        setStatus(QStringLiteral("Cannot read %1; it will be kept aside at the next save")
                      .arg(failed.join(QStringLiteral(", "))));
        return false;
    }
    setStatus(withNotice(QString::number(items.size())));
    return true;
}

void ItemsListChunk::ExportData() {
    setStatus(QStringLiteral("try to export"));
    m_mainFile.path = dataFilePath;
    m_secondFile.path = dataFilePathevestrol;
    QStringList notSaved;
    QStringList kept;
    for (ListFile *file : {&m_mainFile, &m_secondFile}) {
        const std::vector<ItemList> &list = file == &m_mainFile ? itemsList : itemlistvestrol;
        if (!file->write(files(), list, SMList, TagsList))
            notSaved << file->fileName();
        if (!file->keptAs.isEmpty())
            kept << QStringLiteral("unreadable %1 kept as %2")
                        .arg(file->fileName(), QFileInfo(file->keptAs).fileName());
    }
    m_notice = kept.join(QStringLiteral("; "));
    if (!notSaved.isEmpty())
        setStatus(withNotice(QStringLiteral("Cannot save %1").arg(notSaved.join(QStringLiteral(", ")))));
    else
        setStatus(withNotice(QStringLiteral("exported")));
}

} // namespace workitems
