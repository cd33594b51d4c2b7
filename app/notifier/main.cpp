// vextorn-notifier: shows the app's scheduled notifications while the app is closed.
//
// Started by the app when it quits with notifications still to come (or by hand, or at login). It
// shows each due notification once through the desktop's notification service and ends when
// nothing is left, when the app runs again (the app then shows them), when another helper already
// serves the same data folder, or after repeated delivery failures (what is left stays pending for
// the next run).
//
// Exit codes: 0 done or handed back to the app; 2 no session D-Bus; 3 the desktop kept refusing;
// 4 the data folder cannot be written (what is due could not be marked as shown, so it would be
// shown again and again: it is left for the app).

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include "platform/folders.h"
#include "platform/notifications/notification_service.h"
#include "toolkit/log.h"

using platform::NotificationService;
using toolkit::Log;

namespace {

constexpr int kTickMs = 1000;         // how often the schedule is looked at (a cheap SQLite read)
constexpr int kRetryDelayMs = 30'000; // after a failed delivery
constexpr int kMaxFailures = 10;      // failed deliveries in a row before giving up (about 5 minutes)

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
        if (service.unshownCount() == 0) {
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
