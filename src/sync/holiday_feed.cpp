#include "sync/holiday_feed.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <libical/ical.h>

#include "platform/http_client.h"
#include "platform/platform.h"
#include "sync/ical_util.h"
#include "todo/holiday.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace davsync {
namespace {

QHash<QDate, QString> &table() {
    static QHash<QDate, QString> t;
    return t;
}

// Both ends are included and the span is cut to first and last: 30 December to 2 January with
// first on 1 January marks 1 and 2 January. A label already listed for a day is not added twice,
// so A, B, A gives "A / B".
void mark(QHash<QDate, QString> &out, QDate from, QDate to, const QString &label, QDate first, QDate last) {
    for (QDate d = std::max(from, first); d <= to && d <= last; d = d.addDays(1)) {
        QString &at = out[d];
        if (at.isEmpty())
            at = label;
        else if (!at.split(QStringLiteral(" / ")).contains(label))
            at += QStringLiteral(" / ") + label;
    }
}

QDate dateOf(const icaltimetype &t) {
    return QDate(t.year, t.month, t.day);
}

} // namespace

QHash<QDate, QString> HolidayFeed::Parse(const QByteArray &ics, QDate first, QDate last) {
    QHash<QDate, QString> out;
    ical::Component root(icalparser_parse_string(ics.constData()));
    if (!root)
        return out;
    for (icalcomponent *e = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(e);
        if (icaltime_is_null_time(start))
            continue;
        const QString label = QString::fromUtf8(icalcomponent_get_summary(e));
        // An all-day event ends before its DTEND day; without one it is its start day.
        const icaltimetype end = icalcomponent_get_dtend(e);
        int days = 1;
        // DTSTART 1 January with DTEND 3 January gives 2 days, the 1st and the 2nd. The max keeps
        // an event whose DTEND equals its start at one day; a timed event counts for its start day
        // alone.
        if (!icaltime_is_null_time(end) && start.is_date)
            days = std::max(1, int(dateOf(start).daysTo(dateOf(end))));
        icalproperty *rrule = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
        if (!rrule) {
            mark(out, dateOf(start), dateOf(start).addDays(days - 1), label, first, last);
            continue;
        }
        icalrecur_iterator *it = icalrecur_iterator_new(icalproperty_get_rrule(rrule), start);
        if (!it)
            continue;
        // At most a few thousand occurrences: a daily rule without end stops at last.
        for (int n = 0; n < 5000; ++n) {
            // Occurrences come in time order, so the first one after last ends the walk.
            const icaltimetype o = icalrecur_iterator_next(it);
            if (icaltime_is_null_time(o) || dateOf(o) > last)
                break;
            mark(out, dateOf(o), dateOf(o).addDays(days - 1), label, first, last);
        }
        icalrecur_iterator_free(it);
    }
    // libical keeps its last error in global state, so errors from this text are cleared before
    // other code looks at it.
    icalerror_clear_errno();
    return out;
}

QString HolidayFeed::StoredPath() {
    auto *p = platform::Platform::instance();
    return p ? p->folders().persistentDataPath + QStringLiteral("/Holidays.ics") : QString();
}

QString HolidayFeed::take(const QByteArray &ics) {
    const QDate today = QDate::currentDate();
    // In 2025 the window runs from 1 January 2023 to 31 December 2030. An empty result leaves the
    // previous table in place.
    QHash<QDate, QString> parsed = Parse(ics, QDate(today.year() - 2, 1, 1), QDate(today.year() + 5, 12, 31));
    if (parsed.isEmpty())
        return QStringLiteral("no holidays in this calendar");
    table() = std::move(parsed);
    return QString();
}

void HolidayFeed::Load() {
    auto *p = platform::Platform::instance();
    if (!p)
        return;
    // The callback looks in table() when it is called, so a later take() shows without installing
    // it again.
    todo::Holiday::Subscribed = [](const QDate &d) { return table().value(d); };
    const int source = p->prefs().getString(kSource).toInt();
    // A missing or non-numeric setting reads as 0, and a number outside 0 to 2 falls back to
    // built-in.
    todo::Holiday::source =
        source >= 0 && source <= 2 ? todo::Holiday::Source(source) : todo::Holiday::Source::BuiltIn;
    QFile f(StoredPath());
    if (f.open(QIODevice::ReadOnly) && f.size() <= kMaxBytes) {
        const QString why = take(f.readAll());
        if (!why.isEmpty())
            Log::warning(QStringLiteral("Holidays: the stored calendar is not used: %1").arg(why));
    }
}

bool HolidayFeed::SetSource(int source) {
    auto *p = platform::Platform::instance();
    if (!p || source < 0 || source > 2 || !p->prefs().setString(kSource, QString::number(source)))
        return false;
    todo::Holiday::source = todo::Holiday::Source(source);
    return true;
}

void HolidayFeed::Refresh(platform::HttpClient &http, bool force, std::function<void(const QString &)> done) {
    auto *p = platform::Platform::instance();
    if (!p)
        return done(QStringLiteral("no data folder"));
    const QString where = p->prefs().getString(kUrl).trimmed();
    if (where.isEmpty())
        return done(QStringLiteral("no holiday calendar is subscribed"));
    const QDateTime fetched = QDateTime::fromString(p->prefs().getString(kFetched), Qt::ISODate);
    if (!force && fetched.isValid() && fetched.secsTo(QDateTime::currentDateTimeUtc()) < kRefreshSecs)
        return done(QString());
    // Shared by the web and the file branch. Parsing comes before saving, so a text without
    // holidays cannot replace the stored copy, and the fetch time is written last, so a failed
    // save does not count as a fetch.
    auto keep = [done](const QByteArray &ics) {
        auto *p = platform::Platform::instance();
        if (!p)
            return done(QStringLiteral("no data folder"));
        if (const QString why = take(ics); !why.isEmpty())
            return done(why);
        // QSaveFile replaces the old file at commit(), so a write that fails halfway leaves the
        // previous copy intact.
        QSaveFile out(StoredPath());
        if (!out.open(QIODevice::WriteOnly) || out.write(ics) != ics.size() || !out.commit())
            return done(QStringLiteral("the calendar could not be saved: ") + out.errorString());
        p->prefs().setString(kFetched, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        done(QString());
    };
    const QUrl url = QUrl::fromUserInput(where);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
        url.scheme() == QLatin1String("webcal")) {
        // webcal marks a subscription rather than a protocol of its own, so the fetch uses https.
        QUrl get = url;
        if (get.scheme() == QLatin1String("webcal"))
            get.setScheme(QStringLiteral("https"));
        platform::HttpLimits limits;
        limits.maxBytes = kMaxBytes;
        http.get(get, limits, [keep, done](const platform::HttpResponse &r) {
            if (!r.ok())
                return done(r.networkError
                                ? QStringLiteral("the calendar's server does not answer")
                                : QStringLiteral("the calendar's server answered %1").arg(r.status));
            keep(r.body);
        });
        return;
    }
    QFile f(url.isLocalFile() ? url.toLocalFile() : where);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxBytes)
        return done(QStringLiteral("the file cannot be read"));
    keep(f.readAll());
}

} // namespace davsync
