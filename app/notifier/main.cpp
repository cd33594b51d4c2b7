// vextorn-notifier: shows the app's scheduled notifications while the app is closed.
//
// Started by the app when it quits with notifications still to come (or by hand, or at login). It
// shows each due notification once through the desktop's notification service and ends when
// nothing is left to show and no reminder shown in the last kActionWindowMs still has its buttons
// on the desktop, when the app runs again (the app then shows them and answers their buttons), when
// another helper already serves the same data folder, or after repeated delivery failures (what is
// left stays pending for the next run).
//
// The buttons of a reminder while the app is closed: "Done" ticks the to-do in the app's
// preference store (a repeating one moves to its next occurrence and its reminder is armed in the
// schedule), "Snooze 10 min" puts its notifications back in the schedule for ten minutes later,
// "Open" starts the app on the to-do.
//
// Exit codes: 0 done or handed back to the app; 2 no session D-Bus; 3 the desktop kept refusing;
// 4 the data folder cannot be written (what is due could not be marked as shown, so it would be
// shown again and again: it is left for the app).

#include <cstdio>

#include <memory>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "platform/folders.h"
#include "platform/notifications/notification_service.h"
#include "platform/notifications/reminder_notification.h"
#include "platform/platform.h"
#include "todo/todo_reminders.h"
#include "toolkit/log.h"

using platform::NotificationService;
using toolkit::Log;

namespace {

constexpr int kTickMs = 1000;         // how often the schedule is looked at (a cheap SQLite read)
constexpr int kRetryDelayMs = 30'000; // after a failed delivery
constexpr int kMaxFailures = 10;      // failed deliveries in a row before giving up (about 5 minutes)

// The app beside this helper, else on PATH.
QString findApp() {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/vextorn");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("vextorn"));
}

// "Open": the app, started on the to-do; the helper then sees it running and leaves.
void startAppOn(const QString &folder, int id) {
    const QString program = findApp();
    if (program.isEmpty() ||
        !QProcess::startDetached(program, {QStringLiteral("--data-dir"), folder,
                                           QStringLiteral("--open-todo"), QString::number(id)})) {
        Log::warning(QStringLiteral("vextorn-notifier: the app cannot be started to open to-do %1").arg(id));
        return;
    }
    Log::info(QStringLiteral("vextorn-notifier: the app started on to-do %1").arg(id));
}

} // namespace

int main(int argc, char *argv[]) {
    platform::Folders::restrictNewFilesToOwner();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vextorn-notifier"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows Vextorn's reminders while the app is closed"));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("The app's data folder DIR."),
                                     QStringLiteral("DIR"));
    parser.addOption(dataDir);
    parser.process(app);

    const QString folder = platform::Folders::resolve(parser.value(dataDir)).persistentDataPath;
    if (const QString problem = platform::Folders::writeProblem(folder); !problem.isEmpty()) {
        Log::warning(
            QStringLiteral("vextorn-notifier: the data folder %1 cannot be written (%2); its reminders are "
                           "left for the app")
                .arg(folder, problem));
        return 4;
    }

    NotificationService::Options options;
    options.dataDir = folder;
    options.role = NotificationService::Role::Helper;
    options.pollIntervalMs = 0; // driven by the tick below
    options.retryDelayMs = kRetryDelayMs;
    NotificationService service(options);

    if (!service.holdsRoleLock()) {
        Log::info(QStringLiteral("vextorn-notifier: another helper serves %1").arg(folder));
        return 0;
    }
    if (!service.busConnected())
        return 2;

    // "Done" writes the app's preference store, opened only for that press: the app reads the store
    // when it starts, so nothing is held open that it would not see.
    const platform::Folders folders = platform::Folders::resolve(parser.value(dataDir));
    QObject::connect(&service, &NotificationService::actionInvoked, &app,
                     [&](int number, const QString &key, const QString &channel) {
                         if (channel != QLatin1String(platform::ReminderNotification::kChannelId))
                             return;
                         if (service.appIsRunning())
                             return; // the app answers it
                         using Outcome = todo::TodoReminders::Outcome;
                         if (todo::TodoReminders::OutcomeOf(key) == Outcome::Done) {
                             platform::Platform store(folders, false);
                             todo::TodoReminders::Handle(service, number, key);
                         } else if (todo::TodoReminders::Handle(service, number, key) == Outcome::Open) {
                             startAppOn(folder, number);
                         }
                     });

    const auto check = [&] {
        if (service.appIsRunning()) {
            Log::info(QStringLiteral("vextorn-notifier: the app is running and shows its notifications"));
            QCoreApplication::exit(0);
            return;
        }
        service.poll();
        if (service.inFlight() > 0)
            return;
        if (service.failureStreak() >= kMaxFailures) {
            Log::warning(
                QStringLiteral("vextorn-notifier: the desktop refused %1 times; %2 notifications are "
                               "left for the next run")
                    .arg(service.failureStreak())
                    .arg(service.unshownCount()));
            QCoreApplication::exit(3);
            return;
        }
        if (service.unshownCount() == 0 &&
            service.openWithActions(NotificationService::kActionWindowMs) == 0) {
            Log::info(QStringLiteral("vextorn-notifier: nothing left to show"));
            QCoreApplication::exit(0);
        }
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &app, check);
    tick.start(kTickMs);
    QTimer::singleShot(0, &app, check);
    return QCoreApplication::exec();
}
