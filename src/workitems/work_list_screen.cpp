// What the two work list screens share: second list, pickers, status, import and the way back.
#include "workitems/work_list_screen.h"

#include <algorithm>
#include <utility>

#include "shell/item_text.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "workitems/name_lists.h"
#include "workitems/screen_helpers.h"

namespace workitems {
namespace {

constexpr double kImportAfter = 0.01; // seconds of app time (scaled) before the lists are read
// Files up to this size together are read in the frame of the import (about 40,000 items, 15 ms);
// longer ones a share per frame, each share taking a few milliseconds.
constexpr qint64 kReadInOneFrame = 2 << 20;
// Given to continueRead once per frame while a long import runs; it is half the limit above, so a
// frame in the middle of a long import asks for less than the largest import done in one go.
constexpr qint64 kSharePerFrame = 1 << 20; // bytes

// Shared by the screens with no dataManager set. It is built on first use and lives until the
// program ends, so the reference from files() stays valid.
const DataManager &fallbackFiles() {
    static const DataManager files;
    return files;
}

} // namespace

WorkListScreen::WorkListScreen(QObject *parent)
    : Behaviour(parent), itemlistvestrol(m_secondModel.records()), defSMList(defaultWorkTypes()),
      defTagList(defaultTags()) {}

// A read still going on is dropped with its list file: a reader never touches the lists it reads
// into once it is not asked for more, and the files of a subclass are gone by now.
WorkListScreen::~WorkListScreen() = default;

void WorkListScreen::Start() {
    m_secondModel.clear();
    listcintentvestrol = viewContent(namesView);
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

// m_status is current even in a bulk, so statusText() can be ahead of the text on screen. The
// bulk's end shows the last text set; those in between never appear.
void WorkListScreen::setStatus(const QString &text) {
    m_status = text;
    if (!m_bulk)
        shell::ItemText::set(debug, text);
}

// Uses may nest: the first sets m_bulk and owns the work at the end, an inner one finds m_bulk
// set, keeps m_outer false and does nothing here or in its destructor. The indexes are filled from
// the lists as they stand, because addName asks the index alone while in bulk.
WorkListScreen::Bulk::Bulk(WorkListScreen &screen) : m_screen(screen), m_outer(!screen.m_bulk) {
    if (!m_outer)
        return;
    m_screen.m_bulk = true;
    m_screen.m_smIndex = QSet<QString>(m_screen.SMList.begin(), m_screen.SMList.end());
    m_screen.m_tagIndex = QSet<QString>(m_screen.TagsList.begin(), m_screen.TagsList.end());
}

WorkListScreen::Bulk::~Bulk() {
    if (!m_outer)
        return;
    WorkListScreen &s = m_screen;
    // Lowered before the rest, so that a setStatus called from bulkEnded writes to the screen
    // directly instead of waiting for a bulk that is over.
    s.m_bulk = false;
    s.m_smIndex.clear();
    s.m_tagIndex.clear();
    // exchange reads the mark and resets it in one step: a picker whose names did not change is
    // left alone, and the next bulk starts unmarked.
    if (std::exchange(s.m_smPickerStale, false))
        syncPicker(s.SMDropdown, s.SMList);
    if (std::exchange(s.m_tagPickerStale, false))
        syncPicker(s.TagDropdown, s.TagsList);
    shell::ItemText::set(s.debug, s.m_status);
    s.bulkEnded();
}

// In a bulk the picker is only marked, so a thousand new names cost one syncPicker at the end
// instead of a thousand.
void WorkListScreen::namesChanged(QQuickItem *picker, const QStringList &list) {
    if (!m_bulk) {
        syncPicker(picker, list);
        return;
    }
    if (picker == SMDropdown)
        m_smPickerStale = true;
    else
        m_tagPickerStale = true;
}

// True when the name was new and added. In a bulk the list and its index must grow together: a
// name missing from the index would be let in again later in the same bulk.
bool WorkListScreen::addName(QStringList &list, QSet<QString> &index, QQuickItem *picker,
                             const QString &name) {
    if (m_bulk) {
        if (index.contains(name))
            return false;
        index.insert(name);
        list.append(name);
    } else if (!addUnique(list, name)) {
        return false;
    }
    namesChanged(picker, list);
    return true;
}

void WorkListScreen::backStart() {
    toolkit::SceneManager::LoadScene(1);
}

// ---- names -------------------------------------------------------------------------------------

void WorkListScreen::AddSupermarket(const QString &name) {
    if (!addName(SMList, m_smIndex, SMDropdown, name))
        setStatus(QStringLiteral("Work already exists"));
}

// Adding "a" twice here gives SMList two entries, while the index holds one. The index is still
// told, so that a later unique add of "a" in the same bulk is refused.
void WorkListScreen::AddSupermarket(const QStringList &namesWOchecking) {
    addPlain(SMList, namesWOchecking);
    if (m_bulk)
        m_smIndex.unite(QSet<QString>(namesWOchecking.begin(), namesWOchecking.end()));
    namesChanged(SMDropdown, SMList);
}

void WorkListScreen::AddTag(const QString &tag) {
    if (!addName(TagsList, m_tagIndex, TagDropdown, tag))
        setStatus(QStringLiteral("tag already exists"));
}

void WorkListScreen::AddTag(const QStringList &tags) {
    addPlain(TagsList, tags);
    if (m_bulk)
        m_tagIndex.unite(QSet<QString>(tags.begin(), tags.end()));
    namesChanged(TagDropdown, TagsList);
}

// The index has to be emptied with the list, or in a bulk the unique add of the blank entry could
// be refused. The blank entry goes in before the defaults and so stays at position 0.
void WorkListScreen::ClearSMList() {
    SMList.clear();
    m_smIndex.clear();
    namesChanged(SMDropdown, SMList);
    AddSupermarket(QString());
    AddSupermarket(defSMList);
}

void WorkListScreen::ClearTagList() {
    TagsList.clear();
    m_tagIndex.clear();
    namesChanged(TagDropdown, TagsList);
    AddTag(QString());
    AddTag(defTagList);
}

// The field is emptied whether the name was added or refused as a duplicate; a refused name has to
// be typed again.
void WorkListScreen::ButtonAddSMPressed() {
    QQuickItem *panel = toolkit::Objects::findBelow(SMDropdown, QStringLiteral("AddSM_Panel"));
    QQuickItem *input = toolkit::Objects::findBelow(panel, QStringLiteral("SM_Input"));
    AddSupermarket(singleLine(shell::ItemText::get(input)));
    shell::ItemText::set(input, QString());
}

void WorkListScreen::ButtonAddTagPressed() {
    QQuickItem *panel = toolkit::Objects::findBelow(TagDropdown, QStringLiteral("AddTag_Panel"));
    QQuickItem *input = toolkit::Objects::findBelow(panel, QStringLiteral("Tag_Input"));
    AddTag(singleLine(shell::ItemText::get(input)));
    shell::ItemText::set(input, QString());
}

void WorkListScreen::addNames(QStringList workTypes, QStringList tags) {
    for (const QString &name : std::as_const(workTypes))
        AddSupermarket(name);
    for (const QString &name : std::as_const(tags))
        AddTag(name);
}

// ---- files -------------------------------------------------------------------------------------

WorkListScreen::Reads WorkListScreen::startReads() {
    Reads reads;
    for (ListFile *file : importFiles())
        reads.files.push_back({file, {}, ReadResult::Missing, false});
    return reads;
}

// Does nothing when no import is pending. The signal comes after the reset, so a listener that
// asks importing() already gets false.
void WorkListScreen::cancelPendingImport() {
    if (!m_pending)
        return;
    for (Reads::File &file : m_pending->files)
        file.file->cancelRead(); // before the lists it reads into go
    m_pending.reset();
    emit importingChanged();
}

// Drops a half-done deferred read first, as the same ListFile objects are about to be read from
// the start. needToImport is not touched here: importWhenDue clears it from the result.
bool WorkListScreen::ImportData(std::optional<QStringList> preservedTags,
                                std::optional<QStringList> preservedSM) {
    cancelPendingImport();
    Reads reads = startReads();
    for (Reads::File &file : reads.files)
        file.result = file.file->read(files(), file.items, reads.workTypes, reads.tags);
    return showImport(reads, preservedTags, preservedSM);
}

// Works in steps across frames: wait for the start time, choose between reading at once and
// reading in shares, then advance the pending read by one share per call until its last file is
// done. False means that nothing new was shown in this frame.
bool WorkListScreen::importWhenDue() {
    if (!needToImport || toolkit::Time::time() <= kImportAfter)
        return false;
    if (!m_pending) {
        // Retried every frame, but a retry over the same files would fail the same way: it changes
        // nothing, so rows being tapped, names being added and the pickers' choice stay as they are.
        if (!m_failedFiles.empty() && std::all_of(m_failedFiles.begin(), m_failedFiles.end(),
                                                  [](ListFile *file) { return file->unchangedSinceRead(); }))
            return false;
        Reads reads = startReads();
        qint64 bytes = 0;
        for (const Reads::File &file : reads.files)
            bytes += ListFile::stampOf(file.file->path).size;
        // The limit is for the files together: two of 0.9 MiB make 1.8 MiB and are read now, while
        // two of 1.5 MiB make 3 MiB and go to shares. In the first case ImportData sets up its own
        // Reads and this one served to add up the sizes.
        if (bytes <= kReadInOneFrame) {
            if (ImportData())
                needToImport = false;
            return true;
        }
        // Moved to its lasting place before beginRead is given references to its lists, since they
        // must stay put while later frames read into them.
        m_pending = std::make_unique<Reads>(std::move(reads));
        m_pendingFile = 0;
        setStatus(QStringLiteral("tryToImport"));
        emit importingChanged();
    }
    // The index is valid: an import without files adds up to 0 bytes and never becomes pending,
    // and the frame that finishes the last file also takes m_pending away.
    Reads::File &file = m_pending->files[m_pendingFile];
    if (!file.started) {
        file.file->beginRead(file.items, m_pending->workTypes, m_pending->tags);
        file.started = true;
    }
    // One file at a time: when this one is done, the next begins in the following frame, so the
    // names of the files are collected in reading order.
    if (file.file->continueRead(kSharePerFrame)) {
        file.result = file.file->result();
        ++m_pendingFile;
    }
    if (m_pendingFile < m_pending->files.size())
        return false;
    // Taken out before showing, so importing() is false by then and a save made from showImport is
    // not refused by exportFiles. Moving the pointer leaves the lists themselves where they are.
    const std::unique_ptr<Reads> reads = std::move(m_pending);
    emit importingChanged();
    if (showImport(*reads, std::nullopt, std::nullopt))
        needToImport = false; // a failed import is tried again next frame
    return true;
}

// What counts is whether a list was passed, not what it holds: an empty list still means that the
// names are kept.
void WorkListScreen::beginImport(const std::optional<QStringList> &preservedTags,
                                 const std::optional<QStringList> &preservedSM) {
    if (!preservedTags)
        ClearTagList();
    if (!preservedSM)
        ClearSMList();
    setStatus(QStringLiteral("tryToImport"));
}

bool WorkListScreen::endImport(const Reads &reads, qsizetype itemsRead) {
    std::vector<ListFileReport::Read> report;
    for (const Reads::File &file : reads.files)
        report.push_back({file.file, file.result});
    const QStringList failed = m_report.reportReads(report);
    m_failedFiles.clear();
    if (!failed.isEmpty()) {
        QStringList unreadable;
        QStringList tooLarge;
        for (const Reads::File &file : reads.files) {
            // On a failure the readable files are remembered too, so a change to any of them lets
            // importWhenDue try again. After a success the list stays empty and blocks nothing.
            m_failedFiles.push_back(file.file);
            if (file.file->readFailed)
                (file.file->lastError.tooLarge ? tooLarge : unreadable) << file.file->fileName();
        }
        // The parts join into one line after the item count: with 120 items shown and one
        // unreadable file a.txt, the text is "120; Cannot read a.txt; it will be kept aside at the
        // next save".
        QStringList parts;
        if (!unreadable.isEmpty())
            parts << QStringLiteral("Cannot read %1").arg(unreadable.join(QStringLiteral(", ")));
        if (!tooLarge.isEmpty())
            parts << QStringLiteral("%1 too large to open (over %2 MB or %3 items)")
                         .arg(tooLarge.join(QStringLiteral(", ")))
                         .arg(kMaxListFileBytes / (1024 * 1024))
                         .arg(kMaxListItems);
        // The count of what could be read, as for any import, followed by what went wrong.
        setStatus(QString::number(itemsRead) + QStringLiteral("; ") + parts.join(QStringLiteral("; ")) +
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
        // Tags come first, then work types. Both are copied into the arguments, so changes to the
        // lists during the import do not reach the preserved names.
        ImportData(TagsList, SMList);
    }
}

// A refusal returns before writeAll, leaving files and report untouched; otherwise the outcome
// replaces "try to export".
void WorkListScreen::exportFiles(std::initializer_list<ListFileReport::Write> writes) {
    if (m_pending) {
        // The files are not all read yet: a save now would write over what they hold.
        toolkit::Log::warning(QStringLiteral("The work lists are still being read; the change is not saved"));
        setStatus(QStringLiteral("Not saved: the lists are still being read"));
        return;
    }
    setStatus(QStringLiteral("try to export"));
    const QStringList notSaved = m_report.writeAll(files(), writes, SMList, TagsList);
    if (!notSaved.isEmpty())
        setStatus(
            m_report.withNotice(QStringLiteral("Cannot save %1").arg(notSaved.join(QStringLiteral(", ")))));
    else
        setStatus(m_report.withNotice(QStringLiteral("exported")));
}

// ---- the second list ---------------------------------------------------------------------------

void WorkListScreen::keepNameOnly(ItemList &record) {
    // productName is left as it was. The row pointer must go, or removeSecondItem could match this
    // record to a row that belongs to another list.
    record.priority = Priority::Low;
    record.supermarket.clear();
    record.tag.clear();
    record.bought = false;
    record.itemGO = nullptr;
}

void WorkListScreen::appendSecondItem(const QString &product) {
    ItemList record;
    record.productName = product;
    m_secondModel.append(std::move(record));
}

bool WorkListScreen::removeSecondItem(const QQuickItem *row) {
    // A record out of view has no row, so its itemGO is null; a null row would match the first
    // such record and remove the wrong one.
    if (!row)
        return false;
    for (std::size_t i = 0; i < itemlistvestrol.size(); ++i) {
        if (itemlistvestrol[i].itemGO != row)
            continue;
        // Returns right after the removal, as the later records have moved down by one.
        m_secondModel.takeAt(i);
        return true;
    }
    return false;
}

void WorkListScreen::clearSecondList() {
    m_secondModel.clear();
}

void WorkListScreen::bindNameRow(int index, QQuickItem *row) {
    m_secondRows.bind(index, row);
    // Lays out just this row, after bind has tied it to its record.
    m_secondRows.applyLayout(namesView, secondListLayout(), row);
}

void WorkListScreen::releaseNameRow(QQuickItem *row) {
    m_secondRows.release(row);
}

// The property is read by name because the list view's C++ class is not public. Null when there is
// no view or it has no such property.
QQuickItem *WorkListScreen::viewContent(QQuickItem *view) {
    return view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
}

void WorkListScreen::showNow(QQuickItem *view) {
    // Called by name for the same reason as contentItem; within the view's own thread the call
    // runs before this returns.
    if (view)
        QMetaObject::invokeMethod(view, "forceLayout");
}

} // namespace workitems
