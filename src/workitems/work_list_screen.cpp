#include "workitems/work_list_screen.h"

#include <algorithm>

#include "toolkit/frame_time.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "workitems/name_lists.h"
#include "workitems/screen_helpers.h"

namespace workitems {
namespace {

constexpr double kImportAfter = 0.01; // seconds of app time (scaled) before the lists are read
constexpr double kNameRowStep = 0.5;  // second-list rows step by their separation + 0.5 x row height

const DataManager &fallbackFiles() {
    static const DataManager files;
    return files;
}

} // namespace

WorkListScreen::WorkListScreen(QObject *parent)
    : Behaviour(parent), defSMList(defaultWorkTypes()), defTagList(defaultTags()) {}

void WorkListScreen::Awake() {
    installRowDestroyer();
}

void WorkListScreen::Start() {
    itemlistvestrol.clear();
    SMList.clear();
    TagsList.clear();
    if (priorityButtons)
        priorityButtons->InitButtons();
    dataFilePathevestrol = listFilePath(QStringLiteral("Datavestrol.txt"));
    needToImport = true;
}

const DataManager &WorkListScreen::files() const {
    return dataManager ? static_cast<const DataManager &>(*dataManager) : fallbackFiles();
}

void WorkListScreen::setStatus(const QString &text) {
    m_status = text;
    setText(debug, text);
}

void WorkListScreen::backStart() {
    toolkit::SceneManager::LoadScene(1);
}

// ---- names -------------------------------------------------------------------------------------

void WorkListScreen::AddSupermarket(const QString &name) {
    if (!addUnique(SMList, name)) {
        setStatus(QStringLiteral("Work already exists"));
        return;
    }
    syncPicker(SMDropdown, SMList);
}

void WorkListScreen::AddSupermarket(const QStringList &namesWOchecking) {
    addPlain(SMList, namesWOchecking);
    syncPicker(SMDropdown, SMList);
}

void WorkListScreen::AddTag(const QString &tag) {
    if (!addUnique(TagsList, tag)) {
        setStatus(QStringLiteral("tag already exists"));
        return;
    }
    syncPicker(TagDropdown, TagsList);
}

void WorkListScreen::AddTag(const QStringList &tags) {
    addPlain(TagsList, tags);
    syncPicker(TagDropdown, TagsList);
}

void WorkListScreen::ClearSMList() {
    SMList.clear();
    syncPicker(SMDropdown, SMList);
    AddSupermarket(QString());
    AddSupermarket(defSMList);
}

void WorkListScreen::ClearTagList() {
    TagsList.clear();
    syncPicker(TagDropdown, TagsList);
    AddTag(QString());
    AddTag(defTagList);
}

void WorkListScreen::ButtonAddSMPressed() {
    QQuickItem *panel = toolkit::Objects::findBelow(SMDropdown, QStringLiteral("AddSM_Panel"));
    QQuickItem *input = toolkit::Objects::findBelow(panel, QStringLiteral("SM_Input"));
    AddSupermarket(singleLine(textOf(input)));
    setText(input, QString());
}

void WorkListScreen::ButtonAddTagPressed() {
    QQuickItem *panel = toolkit::Objects::findBelow(TagDropdown, QStringLiteral("AddTag_Panel"));
    QQuickItem *input = toolkit::Objects::findBelow(panel, QStringLiteral("Tag_Input"));
    AddTag(singleLine(textOf(input)));
    setText(input, QString());
}

void WorkListScreen::addNames(QStringList workTypes, QStringList tags) {
    for (const QString &name : std::as_const(workTypes))
        AddSupermarket(name);
    for (const QString &name : std::as_const(tags))
        AddTag(name);
}

// ---- files -------------------------------------------------------------------------------------

bool WorkListScreen::importWhenDue() {
    if (!needToImport || toolkit::Time::time() <= kImportAfter)
        return false;
    // Retried every frame, but a retry over the same files would fail the same way: it changes
    // nothing, so rows being tapped, names being added and the pickers' choice stay as they are.
    if (!m_failedFiles.empty() && std::all_of(m_failedFiles.begin(), m_failedFiles.end(),
                                              [](ListFile *file) { return file->unchangedSinceRead(); }))
        return false;
    if (ImportData())
        needToImport = false; // a failed import is tried again next frame
    return true;
}

void WorkListScreen::beginImport(const std::optional<QStringList> &preservedTags,
                                 const std::optional<QStringList> &preservedSM) {
    if (!preservedTags)
        ClearTagList();
    if (!preservedSM)
        ClearSMList();
    setStatus(QStringLiteral("tryToImport"));
}

bool WorkListScreen::endImport(std::initializer_list<ListFileReport::Read> reads, qsizetype itemsRead) {
    const QStringList failed = m_report.reportReads(reads);
    m_failedFiles.clear();
    if (!failed.isEmpty()) {
        QStringList unreadable;
        QStringList tooLarge;
        for (const ListFileReport::Read &read : reads) {
            m_failedFiles.push_back(read.file);
            if (read.file->readFailed)
                (read.file->lastError.tooLarge ? tooLarge : unreadable) << read.file->fileName();
        }
        QStringList parts;
        if (!unreadable.isEmpty())
            parts << QStringLiteral("Cannot read %1").arg(unreadable.join(QStringLiteral(", ")));
        if (!tooLarge.isEmpty())
            parts << QStringLiteral("%1 too large to open (over %2 MB or %3 items)")
                         .arg(tooLarge.join(QStringLiteral(", ")))
                         .arg(kMaxListFileBytes / (1024 * 1024))
                         .arg(kMaxListItems);
        setStatus(parts.join(QStringLiteral("; ")) +
                  (failed.size() > 1 ? QStringLiteral("; they will be kept aside at the next save")
                                     : QStringLiteral("; it will be kept aside at the next save")));
        return false;
    }
    setStatus(m_report.withNotice(QString::number(itemsRead)));
    return true;
}

void WorkListScreen::reimport(bool clearAll) {
    if (clearAll) {
        ClearSMList();
        ClearTagList();
        ImportData();
    } else {
        ImportData(TagsList, SMList);
    }
}

void WorkListScreen::exportFiles(std::initializer_list<ListFileReport::Write> writes) {
    setStatus(QStringLiteral("try to export"));
    const QStringList notSaved = m_report.writeAll(files(), writes, SMList, TagsList);
    if (!notSaved.isEmpty())
        setStatus(
            m_report.withNotice(QStringLiteral("Cannot save %1").arg(notSaved.join(QStringLiteral(", ")))));
    else
        setStatus(m_report.withNotice(QStringLiteral("exported")));
}

// ---- the second list ---------------------------------------------------------------------------

void WorkListScreen::appendSecondItem(const QString &templateName, const QString &product) {
    ItemList record;
    record.productName = product;
    QQuickItem *row = makeRow(templateName, listcintentvestrol);
    record.itemGO = row;
    setChildText(row, QStringLiteral("Product_Txt"), product);
    itemlistvestrol.push_back(std::move(record));
}

void WorkListScreen::clearSecondList() {
    for (ItemList &record : itemlistvestrol)
        record.CleanUp();
    itemlistvestrol.clear();
}

void WorkListScreen::layOutSecondList(double initialSeparation, double separation) {
    layoutRows(listcintentvestrol, itemlistvestrol, initialSeparation, separation, kNameRowStep, nullptr);
}

} // namespace workitems
