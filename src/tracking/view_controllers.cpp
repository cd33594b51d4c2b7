// The sleep log's record editor, its statistics and the tracking screen's own actions.
#include "tracking/view_controllers.h"

#include "shell/item_text.h"
#include "shell/util.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "tracking/date_time_selector_controller.h"
#include "tracking/object_factory.h"
#include "tracking/preference_text.h"
#include "tracking/record_manager.h"
#include "tracking/records_manager.h"
#include "tracking/row_controllers.h"
#include "tracking/time_record_utility.h"

namespace tracking {
namespace {

// Logs the name of a missing object and still returns null, so one absent object does not keep a
// view from opening; callers check the pointer before they use it directly.
QQuickItem *below(QQuickItem *root, const char *name) {
    QQuickItem *found = toolkit::Objects::findBelow(root, QLatin1String(name));
    if (!found)
        toolkit::Log::error(
            QStringLiteral("Sleep log: no object \"%1\" in the view").arg(QLatin1String(name)));
    return found;
}

constexpr int kStartScene = 1; // the start menu in the build list

} // namespace

// ---- DetailViewController ----

void DetailViewController::Awake() {
    title = below(item(), "Title");
    deletButton = below(item(), "DeleteButton");
    hintInput = below(item(), "HintInput");
    startDateTimeSelector =
        toolkit::getComponent<DateTimeSelectorController>(below(item(), "StartDateTimeSelector"));
    endDateTimeSelector =
        toolkit::getComponent<DateTimeSelectorController>(below(item(), "EndDateTimeSelector"));
}

void DetailViewController::configure(const std::optional<Record> &tr) {
    // Without a record the view stays as it was, and if it never had one, onSave and onDelete do
    // nothing.
    if (!tr)
        return;
    record = tr;
    if (title)
        title->setProperty("text", tr->isNewRecord() ? QStringLiteral("Neuer Eintrag")
                                                     : QStringLiteral("Bearbeiten"));
    toolkit::Objects::setActive(deletButton, !tr->isNewRecord());
    if (hintInput)
        hintInput->setProperty("text", QString::fromStdString(tr->hint));
    // The start is set before the end, so an end that cannot be read still leaves the start in its
    // selector.
    guarded("opening a record", [&] {
        if (startDateTimeSelector)
            startDateTimeSelector->setDateTime(tr->getStartDateTime());
        if (endDateTimeSelector)
            endDateTimeSelector->setDateTime(tr->getEndDateTime());
    });
}

void DetailViewController::onSave() {
    if (!record || !startDateTimeSelector || !endDateTimeSelector)
        return;
    // The edit is made on a copy, so a failed write leaves record as it was before the edit.
    Record edited = *record;
    if (hintInput)
        edited.hint = shell::ItemText::get(hintInput).toStdString();
    edited.SetStartDate(startDateTimeSelector->dateTime());
    edited.SetEndDate(endDateTimeSelector->dateTime());
    // On a failure the view stays open with the user's edit.
    // A new record is stored by save alone (an update after it would change nothing but would be
    // a second commit that can fail after the first has stored the record).
    const bool saved = storeChange("saving a record", [&] {
        if (edited.id == 0)
            RecordsManager::save(edited);
        else
            RecordManager::update(edited);
    });
    if (!saved)
        return;
    // For a new record this also takes over the id given by save, so saving again from the same
    // view updates the stored record instead of appending a second one.
    record = edited;
    ObjectFactory::createDayList();
}

void DetailViewController::onDelete() {
    // Only a stored record can be deleted: id 0 would match every record without id.
    if (!record || record->isNewRecord())
        return;
    if (storeChange("deleting a record", [&] { RecordsManager::Delete(*record); }))
        ObjectFactory::createDayList();
}

void DetailViewController::onBack() {
    ObjectFactory::createDayList();
}

// ---- StatisticsController ----

void StatisticsController::Awake() {
    longestSleep = toolkit::getComponent<RecordController>(below(item(), "longestSleep"));
    // The figures are read again each time the view is shown, as the history may have changed
    // meanwhile. Using this as the context ends the connection together with the controller.
    connect(item(), &QQuickItem::visibleChanged, this, [this] {
        if (item()->isVisible() && started())
            refresh();
    });
}

void StatisticsController::refresh() {
    // Cleared before the read, so a failure cannot leave the flag of an earlier refresh standing.
    m_hasLongest = false;
    m_historyUnreadable = !guarded("reading the longest sleep", [this] {
        const std::optional<Record> longest = RecordManager::getLongestSleepRecord();
        m_hasLongest = longest.has_value();
        // The row is only for display here: false keeps a tap from opening the detail view.
        if (longest && longestSleep)
            longestSleep->configure(*longest, false);
    });

    // Totals of the last ChartDays days, today last.
    const QDate today = Clock::now().date();
    // One slot for each day, starting at zero, so days without sleep still appear and an
    // unreadable history gives an empty chart.
    std::vector<double> hours(ChartDays, 0.0);
    if (!m_historyUnreadable)
        guarded("reading the sleep of the last days", [&] {
            for (const DayElement &day : RecordsManager::GetDayElements()) {
                // 0 is today and 1 is yesterday; today goes into the last slot and yesterday into
                // the one before it. A day in the future is negative and is passed over without
                // ending the loop, since the days to be counted come after it.
                const qint64 back = day.date.date().daysTo(today);
                if (back >= ChartDays)
                    break; // days come latest first
                if (back >= 0)
                    hours[std::size_t(ChartDays - 1 - back)] += day.GetTotalSleepTime() / 3'600'000.0;
            }
        });
    // refresh runs repeatedly on the same object, so the old bars and labels have to go before new
    // ones are added.
    m_chartHours.clear();
    m_chartLabels.clear();
    double sum = 0;
    int daysWithSleep = 0;
    for (int i = 0; i < ChartDays; ++i) {
        m_chartHours.push_back(hours[std::size_t(i)]);
        // The labels are days of the month, oldest first, so across a month's end they can run 30,
        // 31, 1.
        m_chartLabels.push_back(QString::number(today.addDays(i - (ChartDays - 1)).day()));
        // Only days with sleep enter the average: 8 h and 6 h among otherwise empty days give 7 h,
        // shown as "07:00:00". With no such day the text stays empty and nothing is divided by
        // zero.
        if (hours[std::size_t(i)] > 0) {
            sum += hours[std::size_t(i)];
            ++daysWithSleep;
        }
    }
    m_chartAverage =
        daysWithSleep ? TimeRecordUtility::MiliSecToDuration(sum / daysWithSleep * 3'600'000.0) : QString();
    emit statisticsChanged();
}

void StatisticsController::onBack() {
    // The queued call captures the view rather than this, and the view is also its context, so Qt
    // drops the call if the view is destroyed earlier. Hiding it first makes it disappear at once.
    QQuickItem *view = item();
    toolkit::Objects::setActive(view, false);
    // Destroyed after the button's handler has returned.
    QMetaObject::invokeMethod(
        view, [view] { toolkit::Objects::destroy(view); }, Qt::QueuedConnection);
}

// ---- TrackingViewController ----

void TrackingViewController::Awake() {
    // Lets the static ShowNotice reach the screen; the controller that woke last receives the
    // notices.
    s_current = this;
    awakeGroup = below(item(), "AwakeGroup");
    sleepGroup = below(item(), "SleepGroup");
}

void TrackingViewController::Start() {
    updateGroups();
    ObjectFactory::createDayList();
}

void TrackingViewController::Update() {
    // Leaving the scene comes first, and the return skips the notice and the groups for this
    // frame.
    if (shell::Util::BackButton()) {
        onBackToStart();
        return;
    }
    if (!m_notice.isEmpty()) {
        m_noticeLeft -= toolkit::Time::unscaledDeltaTime();
        if (m_noticeLeft <= 0)
            dismissNotice();
    }
    updateGroups();
}

// Reads the store on every frame and derives three states from it: running shows the sleep group,
// idle shows the awake group, unreadable shows neither. The fields are kept only to detect a
// change.
void TrackingViewController::updateGroups() {
    bool running = false, unreadable = false;
    QString since;
    try {
        const Record active = RecordManager::getActiveTimeRecord();
        m_readFailure.succeeded();
        running = active.isTracking();
        if (running)
            since = TimeRecordUtility::DateTimeToTimeString(active.getStartDateTime());
    } catch (const std::exception &e) {
        m_readFailure.failed("reading the running sleep", e);
        // The exception may come after running was set, so it is taken back; otherwise the sleep
        // group would show for an unreadable record.
        running = false;
        unreadable = true;
    }
    bool counterUnreadable = false;
    // A separate try keeps trouble with the counter from changing what was found out about the
    // running sleep. A damaged counter arrives here as false from isNextIdReadable, not as an
    // exception.
    try {
        counterUnreadable = !RecordsManager::isNextIdReadable();
    } catch (const std::exception &) {
        // No store: nothing to offer.
    }
    // Neither group while the running sleep is unknown: the scene offers to discard it instead.
    toolkit::Objects::setActive(awakeGroup, !running && !unreadable);
    toolkit::Objects::setActive(sleepGroup, running);
    // The signal is sent only on a difference, as this runs every frame. The start text is
    // compared too, because starting again while a sleep runs changes the time but not the running
    // state.
    if (running != m_sleeping || since != m_since || unreadable != m_activeUnreadable ||
        counterUnreadable != m_counterUnreadable) {
        m_sleeping = running;
        m_since = since;
        m_activeUnreadable = unreadable;
        m_counterUnreadable = counterUnreadable;
        emit sleepingChanged();
    }
}

// Without a screen the notice is dropped. A second notice replaces the first and starts the full
// display time again.
void TrackingViewController::ShowNotice(const QString &title, const QString &detail) {
    TrackingViewController *screen = s_current;
    if (!screen)
        return;
    screen->m_notice = title;
    screen->m_noticeDetail = detail;
    screen->m_noticeLeft = NoticeSeconds;
    emit screen->noticeChanged();
}

void TrackingViewController::dismissNotice() {
    // Lets callers dismiss without asking whether a notice is shown, and sends no signal when
    // nothing changes.
    if (m_notice.isEmpty() && m_noticeDetail.isEmpty())
        return;
    m_notice.clear();
    m_noticeDetail.clear();
    emit noticeChanged();
}

void TrackingViewController::onSleeping() {
    storeChange("starting a sleep", [] { RecordManager::startRecording(); });
    // Runs whether or not the write succeeded, so the groups show what the store really holds
    // without waiting for the next frame.
    updateGroups();
}

void TrackingViewController::onAwakeUp() {
    storeChange("ending a sleep", [] { RecordManager::endRecording(); });
    updateGroups();
}

void TrackingViewController::onDiscardActiveRecord() {
    // Only what cannot be read is discarded: a running sleep that reads again stays.
    try {
        // Called only to see whether it throws. Exceptions other than RecordError leave the method
        // here, before anything is discarded.
        RecordManager::getActiveTimeRecord();
        updateGroups();
        return;
    } catch (const RecordError &) {
    }
    const bool discarded = storeChange("discarding the running sleep", [] {
        // The text must be read before the reset overwrites it, and it is logged only after the
        // reset, so a failed reset does not report a discard that never happened.
        const std::string damaged =
            readPreference(RecordManager::ActiveRecordKey, RecordManager::EmptyActiveRecord);
        RecordManager::resetActiveTimeRecord();
        // The text is gone from the store; the log keeps it for whoever wants to mend it by hand.
        toolkit::Log::warning(
            QStringLiteral("Sleep log: discarded the running sleep that could not be read: %1")
                .arg(QString::fromStdString(damaged)));
    });
    if (discarded)
        dismissNotice();
    updateGroups();
}

void TrackingViewController::onNew() {
    ObjectFactory::createDetailView(Record::NewTimeRecord());
}

void TrackingViewController::onShowDayOverview() {
    ObjectFactory::createDayList();
}

void TrackingViewController::onShowStatistics() {
    ObjectFactory::createStatisticsView();
}

void TrackingViewController::onRepairCounter() {
    const bool repaired = storeChange("repairing the record counter", [] {
        // Read before the repair replaces it, since the warning quotes the old text. If the
        // counter can be read again by now, nothing is written or logged, but the notice is still
        // dismissed.
        const std::string damaged = readPreference(RecordsManager::UniqueIdKey, "1");
        if (RecordsManager::repairNextId())
            toolkit::Log::warning(QStringLiteral("Sleep log: the record counter \"%1\" could not be read; it "
                                                 "now continues after the highest stored id")
                                      .arg(QString::fromStdString(damaged)));
    });
    if (repaired)
        dismissNotice();
    updateGroups();
}

void TrackingViewController::onResetHistoryClicked() {
    // Neither group depends on the history, so no update of the groups follows.
    storeChange("erasing the history", [] { RecordsManager::resetHistory(); });
}

void TrackingViewController::onBackToStart() {
    toolkit::SceneManager::LoadScene(kStartScene);
}

// ---- DurationController ----

void DurationController::Update() {
    try {
        const Record active = RecordManager::getActiveTimeRecord();
        // While no sleep runs, the label keeps its last text. During a sleep the open record is
        // measured up to now, which makes the text count up from frame to frame.
        if (active.isTracking())
            item()->setProperty("text", TimeRecordUtility::DurationAsString(active));
        m_readFailure.succeeded();
    } catch (const std::exception &e) {
        m_readFailure.failed("showing the running sleep", e);
    }
}

} // namespace tracking
