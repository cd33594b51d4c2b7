// Reminder scheduling: a to-do's reminder as two local notifications, withdrawn and re-armed.
#include "reminders/android_samp.h"

#include "platform/notifications/native_classes.h"
#include "platform/notifications/notification_service.h"
#include "platform/notifications/reminder_notification.h"
#include "reminders/hoge_script.h"
#include "reminders/local_notification.h"
#include "toolkit/log.h"

using platform::NotificationService;
using toolkit::Log;

namespace reminders {

namespace {

// Looks the service up on each call instead of keeping it, and hands a null on after the warning,
// so a caller must test the result before using it.
NotificationService *service() {
    NotificationService *s = NotificationService::instance();
    if (!s)
        Log::warning(QStringLiteral("Reminders: no notification service is running"));
    return s;
}

// The local push plug-in, made afresh for each use as on the phone; null without it.
std::unique_ptr<platform::NativeObject> notifier() {
    auto plugin = platform::NativeClasses::create(QString::fromLatin1(AndroidSamp::kNotifierClass));
    if (!plugin)
        Log::warning(QStringLiteral("Reminders: plug-in %1 is not available")
                         .arg(QLatin1String(AndroidSamp::kNotifierClass)));
    return plugin;
}

} // namespace

// Goes through the invokable wrapper, so start-up and a call from QML end in the same
// RegisterChannel().
void AndroidSamp::Start() {
    CreatenotificationChanel();
}

void AndroidSamp::CreatenotificationChanel() {
    RegisterChannel();
}

void AndroidSamp::RegisterChannel() {
    if (NotificationService *s = service())
        s->registerChannel({QString::fromLatin1(kChannelId), QString::fromLatin1(kChannelName),
                            QString::fromLatin1(kChannelDescription), platform::Importance::High});
}

// Converts to UTC, counts milliseconds and then divides: 1500 ms after the epoch gives 1, 1500 ms
// before it gives -1. The 0 for an invalid date-time is also the epoch's own value, so a caller
// that must tell them apart checks isValid() first, as LocalCallSet does.
qint64 AndroidSamp::FromDateTime(const QDateTime &dateTime) {
    if (!dateTime.isValid()) {
        Log::warning(QStringLiteral("Reminders: an invalid date-time has no Unix time"));
        return 0;
    }
    // Integer division cuts toward zero, also before 1970.
    return UNIX_EPOCH.msecsTo(dateTime.toUTC()) / 1000;
}

// Uses FromDateTime so that the clock is cut to whole seconds by the same rule as the time it is
// compared with.
qint64 AndroidSamp::Now() {
    return FromDateTime(QDateTime::fromMSecsSinceEpoch(NotificationService::currentTimeMs(), Qt::UTC));
}

// Both sides are cut before subtracting: a target of 100.0 s at clock time 98.9 s gives 100 - 98 =
// 2. A time already past gives a negative result.
qint64 AndroidSamp::SecondsFromNow(const QDateTime &dt) {
    return FromDateTime(dt) - Now();
}

// Undoes FromDateTime except for the dropped fraction; the result shows local time, not UTC.
QDateTime AndroidSamp::FromUnixTime(qint64 unixTime) {
    return UNIX_EPOCH.addSecs(unixTime).toLocalTime();
}

void AndroidSamp::LocalCallSet(int id, const QDateTime &call_time, const QString &name, const QString &title,
                               const QString &label, const QString &type) {
    Q_UNUSED(title);
    Q_UNUSED(type);
    // Withdrawing comes before the validity check, so an invalid call_time still clears the
    // earlier reminder of id.
    LocalCallReset(id);
    if (!call_time.isValid()) {
        Log::warning(QStringLiteral("Reminders: reminder %1 has no valid time; nothing scheduled").arg(id));
        return;
    }
    // 64-bit: a to-do more than 68 years ahead must not wrap into the past.
    const qint64 secs = SecondsFromNow(call_time);
    Log::info(QStringLiteral("SetUpLocalSet id:") + QString::number(id) + QStringLiteral(" label") + label +
              QStringLiteral(" ") + QString::number(secs));
    // Both notifications carry the same id, so LocalCallReset needs just that one number to
    // withdraw the pair.
    SendvestrolNotification(id, {}, name, label, secs);
    SendvestrolNotification(id, {}, QStringLiteral("Vextorn"), label, secs);
}

bool AndroidSamp::LocalCallReset(int id) {
    Log::info(QStringLiteral("localCallReset ") + QString::number(id));
    // The plug-in object lives only for this if statement; without a plug-in nothing is withdrawn,
    // and the result does not show it.
    if (auto plugin = notifier())
        plugin->callStatic(QStringLiteral("resetNotification"), {id});
    return true;
}

// Turns the relative time into a firing time on the service's own clock: 5 at nowMs() 1000000
// becomes 1005000. It does not withdraw earlier notifications of id; LocalCallSet does that
// beforehand.
void AndroidSamp::SendvestrolNotification(int id, const QDateTime &time1, const QString &title,
                                          const QString &label, qint64 time) {
    Q_UNUSED(time1);
    NotificationService *s = service();
    if (!s)
        return;
    // With the buttons Done, Snooze and Open.
    s->schedule(
        platform::ReminderNotification::Make(id, title, label, s->nowMs() + platform::secondsToMs(time)));
}

void AndroidSamp::DebugSet(int id) {
    // Adds 5 s to the same clock that Now() reads, so on a manual clock the difference is also 5.
    const QDateTime inFive = QDateTime::fromMSecsSinceEpoch(NotificationService::currentTimeMs()).addSecs(5);
    LocalCallSet(id, inFive, QStringLiteral("Test Name") + QString::number(id), {},
                 QStringLiteral("Test Label") + QString::number(id), {});
}

void AndroidSamp::DebugReset(int id) {
    LocalCallReset(id);
}

void AndroidSamp::SetNotify(int id) {
    // An id of 0 keeps the current number: SetNotify(7) and then SetNotify(0) sends number 7
    // twice.
    if (id != 0) {
        count = id;
        emit countChanged();
    }
    Log::info(QStringLiteral("TestNotify") + QString::number(count));
    const QString n = QString::number(count);
    if (auto plugin = notifier())
        plugin->callStatic(QStringLiteral("sendNotification"),
                           {count, QStringLiteral("Test Name ") + n, QStringLiteral("Test Title ") + n,
                            QStringLiteral("Test Label ") + n, 5});
}

void AndroidSamp::SampleCall() {
    // Counts up before sending, so a fresh object starts with "Test Name 1"; a number set by
    // SetNotify is continued from there.
    ++count;
    emit countChanged();
    const QString n = QString::number(count);
    if (auto plugin = notifier())
        plugin->callStatic(QStringLiteral("sendNotification"),
                           {QStringLiteral("Test Name ") + n, QStringLiteral("Test Title ") + n,
                            QStringLiteral("Test Label ") + n, 5});
}

// Alternates between two tests: the first call runs the three sample plug-in calls, the second
// sends a local notification, the third starts over.
void AndroidSamp::DebugAction() {
    if (state == 0) {
        Log::info(QStringLiteral("AndroidSamp"));
        HogeScript::CallFuncA(QStringLiteral("callA"));
        Log::info(HogeScript::CallFuncB(QStringLiteral("callB")).value_or(QStringLiteral("(none)")));
        HogeScript::CallFuncC(QStringLiteral("callC"));
        state = 1;
    } else {
        state = 0;
        LocalNotification::SetNotification();
    }
    emit stateChanged();
}

} // namespace reminders
