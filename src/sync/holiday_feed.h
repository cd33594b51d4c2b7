#pragma once

#include <functional>

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

namespace platform {
class HttpClient;
}

namespace davsync {

// A subscribed holiday calendar (an .ics file or URL, as public holiday calendars are published):
// its all-day events, repeating ones expanded with libical, become the month calendar's holidays
// beside or instead of the built-in rules (setting "Holiday_Source": 0 built-in, 1 subscribed,
// 2 both; built-in by default). The last good copy is kept as "Holidays.ics" in the data folder and
// fetched again once a week.
class HolidayFeed {
public:
    static inline const QString kUrl = QStringLiteral("Holiday_Url");
    static inline const QString kSource = QStringLiteral("Holiday_Source");
    static inline const QString kFetched = QStringLiteral("Holiday_Fetched"); // UTC, ISO 8601
    static constexpr qint64 kRefreshSecs = 7 * 24 * 3600;
    static constexpr qint64 kMaxBytes = 4 << 20;

    // Day -> label for every day an event covers from first to last (both included); for several
    // events on one day their labels joined by " / ". Empty for a text that is no iCalendar.
    static QHash<QDate, QString> Parse(const QByteArray &ics, QDate first, QDate last);

    // The stored copy and the source setting, handed to the month calendar's holiday rules.
    static void Load();
    // The source setting (0, 1, 2), stored and applied.
    static bool SetSource(int source);
    // Fetches the subscription (http(s) URL, file URL or path) when due (or always when forced);
    // done gets "" on success, else the reason. A copy that does not parse is not kept.
    static void Refresh(platform::HttpClient &http, bool force, std::function<void(const QString &)> done);

    static QString StoredPath();

private:
    static QString take(const QByteArray &ics);
};

} // namespace davsync
