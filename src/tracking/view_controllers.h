#pragma once

#include <optional>

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>

#include "toolkit/behaviour.h"
#include "tracking/failure_log.h"
#include "tracking/record.h"

namespace tracking {

class DateTimeSelectorController;
class RecordController;

// Edits one record: its note and its start and end through two date-time selectors. A new record
// (id 0) is titled "Neuer Eintrag" and has no delete button; a stored one is titled "Bearbeiten".
class DetailViewController : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using toolkit::Behaviour::Behaviour;

    // Ignored without a record.
    void configure(const std::optional<Record> &tr);
    std::optional<Record> GetTimeRecord() const { return record; }

    // Stores the edited record (a new one receives the next id), then opens the day list.
    Q_INVOKABLE void onSave();
    // Removes the stored record, then opens the day list.
    Q_INVOKABLE void onDelete();
    Q_INVOKABLE void onBack();

protected:
    void Awake() override;

private:
    std::optional<Record> record;
    QPointer<QQuickItem> title;                                 // "Title"
    QPointer<QQuickItem> deletButton;                           // "DeleteButton"
    QPointer<QQuickItem> hintInput;                             // "HintInput"
    QPointer<DateTimeSelectorController> startDateTimeSelector; // on "StartDateTimeSelector"
    QPointer<DateTimeSelectorController> endDateTimeSelector;   // on "EndDateTimeSelector"
};

// The statistics: the longest sleep of the history as a record row, and the total sleep of each of
// the last 14 days (ending today) for the bar chart. Read each time the view becomes active.
class StatisticsController : public toolkit::Behaviour {
    Q_OBJECT
    // Hours of sleep per day, oldest day first (14 values).
    Q_PROPERTY(QVariantList chartHours READ chartHours NOTIFY statisticsChanged)
    // The day of the month under each bar.
    Q_PROPERTY(QStringList chartLabels READ chartLabels NOTIFY statisticsChanged)
    // The average over the days of the chart that have sleep, as "08:15:30"; "" when none has.
    Q_PROPERTY(QString chartAverage READ chartAverage NOTIFY statisticsChanged)
    Q_PROPERTY(bool hasLongestSleep READ hasLongestSleep NOTIFY statisticsChanged)
    // The stored history could not be read: nothing is shown of it, and it is kept as it is.
    Q_PROPERTY(bool historyUnreadable READ historyUnreadable NOTIFY statisticsChanged)
    Q_PROPERTY(QString historyUnreadableText READ historyUnreadableText CONSTANT)
    QML_ELEMENT

public:
    static constexpr int ChartDays = 14;

    using toolkit::Behaviour::Behaviour;

    QVariantList chartHours() const { return m_chartHours; }
    QStringList chartLabels() const { return m_chartLabels; }
    QString chartAverage() const { return m_chartAverage; }
    bool hasLongestSleep() const { return m_hasLongest; }
    bool historyUnreadable() const { return m_historyUnreadable; }
    static QString historyUnreadableText() { return HistoryUnreadableText; }

    // Closes the statistics view.
    Q_INVOKABLE void onBack();

signals:
    void statisticsChanged();

protected:
    void Awake() override;
    void Start() override { refresh(); }

private:
    void refresh();
    QPointer<RecordController> longestSleep; // on "longestSleep"
    QVariantList m_chartHours;
    QStringList m_chartLabels;
    QString m_chartAverage;
    bool m_hasLongest = false;
    bool m_historyUnreadable = false;
};

// The tracking screen: shows "AwakeGroup" while no sleep runs and "SleepGroup" while one does, and
// carries the screen's actions. It opens the day list when it starts.
//
// A running sleep whose stored text cannot be read shows neither group: the screen says so
// (activeRecordUnreadable) and offers to discard it. A change that was not stored shows a notice
// ("Not saved" and why) for NoticeSeconds.
class TrackingViewController : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool sleeping READ sleeping NOTIFY sleepingChanged)
    // "22:30" of the running sleep's start; "" while awake.
    Q_PROPERTY(QString sleepingSince READ sleepingSince NOTIFY sleepingChanged)
    Q_PROPERTY(bool activeRecordUnreadable READ activeRecordUnreadable NOTIFY sleepingChanged)
    Q_PROPERTY(QString activeRecordUnreadableText READ activeRecordUnreadableText CONSTANT)
    // The stored record counter cannot be read: no record can be stored until it is repaired.
    Q_PROPERTY(bool counterUnreadable READ counterUnreadable NOTIFY sleepingChanged)
    Q_PROPERTY(QString counterUnreadableText READ counterUnreadableText CONSTANT)
    // "" while there is nothing to tell.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeDetail READ noticeDetail NOTIFY noticeChanged)
    QML_ELEMENT

public:
    static constexpr double NoticeSeconds = 4; // unscaled seconds

    using toolkit::Behaviour::Behaviour;

    bool sleeping() const { return m_sleeping; }
    QString sleepingSince() const { return m_since; }
    bool activeRecordUnreadable() const { return m_activeUnreadable; }
    static QString activeRecordUnreadableText() { return ActiveUnreadableText; }
    bool counterUnreadable() const { return m_counterUnreadable; }
    static QString counterUnreadableText() { return CounterUnreadableText; }
    QString notice() const { return m_notice; }
    QString noticeDetail() const { return m_noticeDetail; }

    // On the tracking screen of the current scene; nothing when there is none.
    static void ShowNotice(const QString &title, const QString &detail);
    // Stores the empty running sleep over one that cannot be read (the scene asks the user first).
    Q_INVOKABLE void onDiscardActiveRecord();
    // Sets a counter that cannot be read to continue after the highest stored id (the scene asks
    // the user first).
    Q_INVOKABLE void onRepairCounter();
    Q_INVOKABLE void dismissNotice();

    Q_INVOKABLE void onSleeping();
    Q_INVOKABLE void onAwakeUp();
    Q_INVOKABLE void onNew();
    Q_INVOKABLE void onShowDayOverview();
    Q_INVOKABLE void onShowStatistics();
    // Erases the history at once (the scene asks the user first).
    Q_INVOKABLE void onResetHistoryClicked();
    // Back to the start menu (scene 1).
    Q_INVOKABLE void onBackToStart();

signals:
    void sleepingChanged();
    void noticeChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void updateGroups();
    QPointer<QQuickItem> awakeGroup; // "AwakeGroup"
    QPointer<QQuickItem> sleepGroup; // "SleepGroup"
    bool m_sleeping = false;
    bool m_activeUnreadable = false;
    bool m_counterUnreadable = false;
    QString m_since;
    QString m_notice;
    QString m_noticeDetail;
    double m_noticeLeft = 0; // unscaled seconds
    FailureLatch m_readFailure;
    static inline QPointer<TrackingViewController> s_current;
};

// A label that shows how long the running sleep has lasted ("01h 20min 05sec"), every frame while
// a sleep runs; while none runs it leaves its text alone.
class DurationController : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using toolkit::Behaviour::Behaviour;

protected:
    void Update() override;

private:
    FailureLatch m_readFailure;
};

} // namespace tracking
