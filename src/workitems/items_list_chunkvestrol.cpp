#include "workitems/items_list_chunkvestrol.h"

#include <QFileInfo>

#include "shell/util.h"
#include "toolkit/frame_time.h"
#include "toolkit/input.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "workitems/name_lists.h"
#include "workitems/screen_helpers.h"

namespace workitems {
namespace {

constexpr double kImportAfter = 0.01; // seconds of app time (scaled) before the list is read
constexpr double kRowStep = 0.5;      // rows step by separation + 0.5 x row height

const DataManager &fallbackFiles() {
    static const DataManager files;
    return files;
}

} // namespace

ItemsListChunkvestrol::ItemsListChunkvestrol(QObject *parent)
    : Behaviour(parent), defSMList(defaultWorkTypes()), defTagList(defaultTags()) {}

void ItemsListChunkvestrol::Awake() {
    installRowDestroyer();
}

const DataManager &ItemsListChunkvestrol::files() const {
    return dataManager ? static_cast<const DataManager &>(*dataManager) : fallbackFiles();
}

// A file moved aside at the last save is named after the status until the next save.
QString ItemsListChunkvestrol::withNotice(const QString &text) const {
    return m_notice.isEmpty() ? text : text + QStringLiteral("; ") + m_notice;
}

void ItemsListChunkvestrol::setStatus(const QString &text) {
    m_status = text;
    setText(debug, text);
}

void ItemsListChunkvestrol::Start() {
    itemlistvestrol.clear();
    SMList.clear();
    TagsList.clear();
    if (priorityButtons)
        priorityButtons->InitButtons();
    dataFilePathevestrol = listFilePath(QStringLiteral("Datavestrol.txt"));
    if (!mainMenuChunk)
        mainMenuChunk = toolkit::Objects::findIncludingInactive(QStringLiteral("MainMenuPanel"));
    if (!panel) {
        for (QQuickItem *at = item(); at; at = at->parentItem())
            if (at->objectName() == QLatin1String("SecondWorkListPanel")) {
                panel = at;
                break;
            }
        if (!panel)
            panel = item();
    }
    needToImport = true;
}

void ItemsListChunkvestrol::Update() {
    if (needToImport && toolkit::Time::time() > kImportAfter) {
        const bool ok = ImportData();
        UpdateItemsVestrolPosition();
        if (ok)
            needToImport = false;
    }
    // The phone's back key acts when it is let go, not while it is held: the start menu panel that
    // this shows quits the app while the key is held, so acting on the hold would close the app.
    if (!shell::Util::isRunningOnAndroid())
        return;
    using toolkit::Input;
    if (Input::GetKeyDown(Qt::Key_Escape) || Input::GetKey(Qt::Key_Escape))
        m_backHeld = true;
    if (m_backHeld && Input::GetKeyUp(Qt::Key_Escape) && !Input::GetKey(Qt::Key_Escape)) {
        m_backHeld = false;
        BackToMainMenu();
    }
}

void ItemsListChunkvestrol::BackToMainMenu() {
    toolkit::Objects::setActive(panel ? panel : item(), false);
    toolkit::Objects::setActive(mainMenuChunk, true);
}

void ItemsListChunkvestrol::backStart() {
    toolkit::SceneManager::LoadScene(1);
}

void ItemsListChunkvestrol::UpdateItemsVestrolPosition() {
    layoutRows(listcintentvestrol, itemlistvestrol, initialSeparationY, separation, kRowStep, nullptr);
}

void ItemsListChunkvestrol::AddSupermarket(const QString &name) {
    if (!addUnique(SMList, name)) {
        setStatus(QStringLiteral("Work already exists"));
        return;
    }
    syncPicker(SMDropdown, SMList);
}

void ItemsListChunkvestrol::AddSupermarket(const QStringList &namesWOchecking) {
    addPlain(SMList, namesWOchecking);
    syncPicker(SMDropdown, SMList);
}

void ItemsListChunkvestrol::AddTag(const QString &tag) {
    if (!addUnique(TagsList, tag)) {
        setStatus(QStringLiteral("tag already exists"));
        return;
    }
    syncPicker(TagDropdown, TagsList);
}

void ItemsListChunkvestrol::AddTag(const QStringList &tags) {
    addPlain(TagsList, tags);
    syncPicker(TagDropdown, TagsList);
}

void ItemsListChunkvestrol::ClearSMList() {
    SMList.clear();
    syncPicker(SMDropdown, SMList);
    AddSupermarket(QString());
    AddSupermarket(defSMList);
}

void ItemsListChunkvestrol::ClearTagList() {
    TagsList.clear();
    syncPicker(TagDropdown, TagsList);
    AddTag(QString());
    AddTag(defTagList);
}

void ItemsListChunkvestrol::ButtonAddSMPressed() {
    QQuickItem *panelItem = toolkit::Objects::findBelow(SMDropdown, QStringLiteral("AddSM_Panel"));
    QQuickItem *input = toolkit::Objects::findBelow(panelItem, QStringLiteral("SM_Input"));
    AddSupermarket(singleLine(textOf(input)));
    setText(input, QString());
}

void ItemsListChunkvestrol::ButtonAddTagPressed() {
    QQuickItem *panelItem = toolkit::Objects::findBelow(TagDropdown, QStringLiteral("AddTag_Panel"));
    QQuickItem *input = toolkit::Objects::findBelow(panelItem, QStringLiteral("Tag_Input"));
    AddTag(singleLine(textOf(input)));
    setText(input, QString());
}

void ItemsListChunkvestrol::Additemvestrol(const QString &product) {
    ItemList record;
    record.productName = product;
    QQuickItem *row = makeRow(itemPrefab, listcintentvestrol);
    record.itemGO = row;
    setChildText(row, QStringLiteral("Product_Txt"), product);
    itemlistvestrol.push_back(std::move(record));
    emit listsChanged();
}

void ItemsListChunkvestrol::clearList() {
    for (ItemList &record : itemlistvestrol)
        record.CleanUp();
    itemlistvestrol.clear();
    emit listsChanged();
}

void ItemsListChunkvestrol::ButtonAddPressed() {
    QQuickItem *input = findOnScreen(item(), QStringLiteral("ItemName_Input"));
    Additemvestrol(singleLine(textOf(input)));
    setText(input, QString());
    // Laid out at once, so the new row does not wait at the content area's top.
    UpdateItemsVestrolPosition();
    ExportData();
}

void ItemsListChunkvestrol::ButtonClearPressed(bool clearAll) {
    files().ResetDataFile(dataFilePathevestrol);
    if (clearAll) {
        ClearSMList();
        ClearTagList();
        ImportData();
    } else {
        ImportData(TagsList, SMList);
    }
    ExportData();
    UpdateItemsVestrolPosition();
}

bool ItemsListChunkvestrol::ImportData(std::optional<QStringList> preservedTags,
                                       std::optional<QStringList> preservedSM) {
    clearList();
    if (!preservedTags)
        ClearTagList();
    if (!preservedSM)
        ClearSMList();
    setStatus(QStringLiteral("tryToImport"));
    std::vector<ItemList> names;
    QStringList workTypes;
    QStringList tags;
    m_file.path = dataFilePathevestrol;
    const ReadResult read = m_file.read(files(), names, workTypes, tags);
    setStatus(QStringLiteral("deserialized"));
    for (const QString &name : std::as_const(workTypes))
        AddSupermarket(name);
    for (const QString &name : std::as_const(tags))
        AddTag(name);
    for (const ItemList &record : names)
        Additemvestrol(record.productName);
    if (preservedSM)
        for (const QString &name : std::as_const(*preservedSM))
            AddSupermarket(name);
    if (preservedTags)
        for (const QString &name : std::as_const(*preservedTags))
            AddTag(name);

    const QString failure =
        m_file.readFailed ? QStringLiteral("Cannot read %1, %2").arg(m_file.path, m_file.lastError.text())
                          : QString();
    if (failure.isEmpty() || failure != m_lastImportFailure) {
        if (read == ReadResult::Missing)
            toolkit::Log::info(QStringLiteral("Cannot find file."));
        if (!failure.isEmpty())
            toolkit::Log::error(failure);
    }
    m_lastImportFailure = failure;
    if (!failure.isEmpty()) {
        setStatus(
            QStringLiteral("Cannot read %1; it will be kept aside at the next save").arg(m_file.fileName()));
        return false;
    }
    setStatus(withNotice(QString::number(names.size())));
    return true;
}

void ItemsListChunkvestrol::ExportData() {
    setStatus(QStringLiteral("try to export"));
    m_file.path = dataFilePathevestrol;
    const bool saved = m_file.write(files(), itemlistvestrol, SMList, TagsList);
    m_notice = m_file.keptAs.isEmpty() ? QString()
                                       : QStringLiteral("unreadable %1 kept as %2")
                                             .arg(m_file.fileName(), QFileInfo(m_file.keptAs).fileName());
    setStatus(withNotice(saved ? QStringLiteral("exported")
                               : QStringLiteral("Cannot save %1").arg(m_file.fileName())));
}

} // namespace workitems
