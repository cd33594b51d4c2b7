#pragma once

#include <memory>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "sync/caldav_client.h"
#include "sync/sync_engine.h"

namespace davsync {

// The "Sync" section of the to-do settings ("SyncSection"): the account (server URL, user name,
// password in the keyring, else the store), discovery and the choice of one task list (or a new
// one), "Sync now", the status line, and the .ics export and import.
//
// Syncs run at start (a few seconds in), a few seconds after a to-do is stored, every 15 minutes
// and on "Sync now"; each is asynchronous. After a sync that changed to-dos here the main board
// reloads them.
class SyncSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString serverUrl READ serverUrl NOTIFY accountChanged)
    Q_PROPERTY(QString user READ user NOTIFY accountChanged)
    Q_PROPERTY(bool passwordStored READ passwordStored NOTIFY accountChanged)
    Q_PROPERTY(QString calendarName READ calendarName NOTIFY accountChanged)
    Q_PROPERTY(QStringList calendars READ calendars NOTIFY calendarsChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY statusChanged)
    Q_PROPERTY(QString secretsWhere READ secretsWhere CONSTANT)
    // The subscribed holiday calendar (URL or file) and where the calendar's holidays come from
    // (0 built-in, 1 subscribed, 2 both).
    Q_PROPERTY(QString holidayUrl READ holidayUrl NOTIFY holidaysChanged)
    Q_PROPERTY(int holidaySource READ holidaySource NOTIFY holidaysChanged)
    QML_ELEMENT

public:
    explicit SyncSettings(QObject *parent = nullptr);
    ~SyncSettings() override;

    static constexpr int kStartDelayMs = 3000;       // after start
    static constexpr int kChangeDelayMs = 4000;      // after a to-do is stored
    static constexpr int kPeriodMs = 15 * 60 * 1000; // every 15 minutes
    static inline const QString kCalendarName = QStringLiteral("Sync_CalendarName");

    QString serverUrl() const;
    QString user() const;
    bool passwordStored() const { return m_passwordStored; }
    QString calendarName() const;
    QStringList calendars() const;
    QString status() const;
    bool busy() const;
    QString secretsWhere() const;

    Q_INVOKABLE void SetServerUrl(const QString &url);
    Q_INVOKABLE void SetUser(const QString &user);
    // Stored at once in the keyring (else the store); "" removes it. Never logged.
    Q_INVOKABLE void SetPassword(const QString &password);
    // Looks for the account's task lists; calendars lists their names.
    Q_INVOKABLE void Discover();
    // Syncs with calendars()[index] from now on. A different list than before starts afresh: every
    // to-do here goes to it as new, and what it holds comes here.
    Q_INVOKABLE void ChooseCalendar(int index);
    // A new task list in the account's calendar home (MKCALENDAR), then chosen.
    Q_INVOKABLE void MakeCalendar(const QString &name);
    Q_INVOKABLE void SyncNow();
    // All to-dos as one .ics; the to-dos of a file (events as timed to-dos when asked).
    Q_INVOKABLE void ExportTo(const QUrl &file);
    Q_INVOKABLE void ImportFrom(const QUrl &file, bool events);
    QString holidayUrl() const;
    int holidaySource() const;
    // A new subscription is fetched at once; the weekly refresh keeps it current.
    Q_INVOKABLE void SetHolidayUrl(const QString &url);
    Q_INVOKABLE void SetHolidaySource(int source);
    Q_INVOKABLE void RefreshHolidays();

signals:
    void accountChanged();
    void calendarsChanged();
    void statusChanged();
    void holidaysChanged();

private:
    void withPassword(std::function<void(const QString &)> then);
    void chooseCalendar(const QUrl &url, const QString &name);
    void startSync();
    void finished(const SyncResult &r);
    void todosChanged();
    void setMessage(const QString &text);
    void refreshHolidays(bool force);

    std::unique_ptr<SyncEngine> m_engine;
    std::unique_ptr<CalDavClient> m_client;
    std::vector<CalendarInfo> m_found;
    QUrl m_home;
    QTimer m_period, m_soon, m_clock;
    bool m_passwordStored = false;
    bool m_discovering = false;
    bool m_again = false; // a change came while syncing: one more sync after this one
    QString m_message;    // the last refusal or note, shown instead of the time since the sync
    int m_waiting = 0;
    QString m_progress;
};

} // namespace davsync
