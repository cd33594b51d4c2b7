#include <cstdio>
#include <utility>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "build_list.h"
#include "instance_guard.h"
#include "startup_marks.h"
#include "storage_banner.h"
#include "todo_open_probe.h"
#include "window_placement.h"
#include "platform/notifications/notification_service.h"
#include "platform/platform.h"
#include "shell/app_keys.h"
#include "shell/appearance.h"
#include "shell/palette.h"
#include "todo/main_board.h"
#include "todo/todo_data.h"
#include "toolkit/engine.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

Q_IMPORT_QML_PLUGIN(Vextorn_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_TodoPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_RemindersPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_WorkitemsPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_TrackingPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_ReportsPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_LocationPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_WeatherPlugin)

namespace {

// Qt's own warnings join the app's log (and so the on-screen log).
void forwardQtMessage(QtMsgType type, const QMessageLogContext &, const QString &message) {
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        toolkit::Log::info(message);
        break;
    case QtWarningMsg:
        toolkit::Log::warning(message);
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        toolkit::Log::error(message);
        break;
    }
}

// --verbose: information lines on stderr as well; by default only warnings and errors reach it
// (QT_LOGGING_RULES="vextorn.info.info=true" also turns them on).
const QCommandLineOption &verboseOption() {
    static const QCommandLineOption option(QStringLiteral("verbose"),
                                           QStringLiteral("Print information lines on stderr too."));
    return option;
}

void applyVerbose(const QCommandLineParser &parser) {
    if (parser.isSet(verboseOption()))
        toolkit::Log::setVerbose(true);
}

// --help and --version print and leave before any window: they need no display, so a missing one
// must not stop them (the offscreen platform stands in).
void allowInfoWithoutDisplay(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-?" || arg == "-v" ||
            arg == "--version") {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

// The scene names that --scene takes, for --help.
QString sceneListForHelp() {
    QStringList names;
    for (const toolkit::SceneEntry &entry : toolkit::SceneManager::buildList())
        names << entry.name;
    return QStringLiteral("\nScenes for --scene: %1").arg(names.join(QStringLiteral(", ")));
}

} // namespace

int main(int argc, char *argv[]) {
    platform::Folders::restrictNewFilesToOwner();
    app::StartupMarks marks;
    marks.mark("main");
    // While TZ is unset, glibc re-reads /etc/localtime (a stat) on every local-time conversion Qt
    // makes, some microseconds per date-time. Naming the same file keeps the zone and drops that.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    allowInfoWithoutDisplay(argc, argv);
    QGuiApplication app(argc, argv);
    marks.mark("qt");
    QGuiApplication::setApplicationName(QStringLiteral("vextorn"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vextorn"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VEXTORN_VERSION));
    QGuiApplication::setDesktopFileName(
        QStringLiteral("org.vextorn.Vextorn")); // the installed launcher entry

    QCommandLineParser parser;
    app::registerScenes();
    parser.setApplicationDescription(
        QStringLiteral("Vextorn: to-dos, work items, reports, location, weather and a sleep log") +
        sceneListForHelp());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep the app's data in DIR."), QStringLiteral("DIR"));
    const QCommandLineOption scene(QStringLiteral("scene"),
                                   QStringLiteral("Open scene NAME instead of the splash."),
                                   QStringLiteral("NAME"));
    const QCommandLineOption mode(QStringLiteral("platform-mode"),
                                  QStringLiteral("phone or desktop behaviour."), QStringLiteral("MODE"));
    const QCommandLineOption frames(QStringLiteral("frames"), QStringLiteral("Quit after N frames."),
                                    QStringLiteral("N"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write the last frame to FILE (PNG) before quitting."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption firstFrame(
        QStringLiteral("first-frame"),
        QStringLiteral(
            "Quit once the first frame is on screen, printing when each step of the start ended."));
    const QCommandLineOption timeTodo(
        QStringLiteral("time-todo"),
        QStringLiteral("Start on the start menu, click its to-do tile once it has settled, print how long "
                       "the to-do screen took to its first frame and quit."));
    // vextorn-notifier starts the app with it when "Open" is pressed on a reminder.
    const QCommandLineOption openTodo(QStringLiteral("open-todo"),
                                      QStringLiteral("Open the to-do screen on to-do ID."),
                                      QStringLiteral("ID"));
    parser.addOptions({dataDir, scene, mode, frames, screenshot, firstFrame, timeTodo, openTodo});
    parser.addOption(verboseOption());
    parser.process(app);
    applyVerbose(parser);

    qInstallMessageHandler(forwardQtMessage);

    const bool phone = parser.isSet(mode) ? parser.value(mode) == QLatin1String("phone")
                                          : QSysInfo::productType() == QLatin1String("android");
    const platform::Folders folders = platform::Folders::resolve(parser.value(dataDir));
    app::InstanceGuard instance(folders.persistentDataPath);
    // A second start raises the first (on the to-do asked for) and leaves, writing nothing.
    const int todoToOpen = parser.value(openTodo).toInt();
    if (instance.state() == app::InstanceGuard::State::AlreadyRunning &&
        instance.handOverToRunning(todoToOpen))
        return 0;
    // The to-dos' own keys, most of a large store, wait in the file until the to-dos are first read
    // or the first frame is on screen.
    platform::Platform platform(folders, phone, instance.readOnlyReason(), todo::TodoData::IdKeyPrefixes());
    marks.mark("store");
    if (platform.dataWritable() && instance.state() == app::InstanceGuard::State::First)
        folders.removeStaleTemporaries();
    // Shows due reminders while the app runs; at quit what is still to come goes to vextorn-notifier.
    // A folder opened read-only gets nothing written into it: its schedule stays the other app's,
    // and this one keeps an empty one of its own aside.
    QTemporaryDir asideSchedule;
    platform::NotificationService notifications(
        platform.dataWritable() ? platform.folders().persistentDataPath : asideSchedule.path());

    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (QGuiApplication::platformName() == QLatin1String("offscreen") &&
        qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    QQmlEngine qml;
    QQuickWindow window;
    window.setTitle(QStringLiteral("Vextorn"));
    app::placeWindow(window, platform.prefs());
    // The scheme the user chose (light, dark or the desktop's) colours the window and every screen.
    shell::Appearance::instance()->load();
    auto paintWindow = [&window] { window.setColor(shell::Palette::instance()->background()); };
    paintWindow();
    QObject::connect(shell::Palette::instance(), &shell::Palette::changed, &window, paintWindow);
    toolkit::Engine engine(&qml, &window);
    shell::AppKeys::install(&window, &qml); // Ctrl+Q and F1 on every screen
    if (!platform.dataWritable())
        app::showStorageBanner(qml, window, platform.dataProblemBanner());
    if (instance.state() == app::InstanceGuard::State::OtherMachine)
        instance.offerTakeOver(qml, window);
    instance.serve(&window);
    QObject::connect(&instance, &app::InstanceGuard::openTodoRequested, &app, &todo::Main::OpenTodo);
    // The buttons of a reminder: "Open" brings this window up on the to-do.
    QObject::connect(&notifications, &platform::NotificationService::actionInvoked, &app,
                     [&](int number, const QString &key, const QString &channel) {
                         if (todo::Main::OnReminderAction(notifications, number, key, channel) ==
                             todo::TodoReminders::Outcome::Open)
                             instance.OpenTodo(number);
                     });

    int first = 0;
    if (parser.isSet(scene)) {
        first = toolkit::SceneManager::indexOf(parser.value(scene));
        if (first < 0) {
            std::fprintf(stderr, "vextorn: no scene named %s\n", qPrintable(parser.value(scene)));
            return 2;
        }
    }
    if ((todoToOpen > 0 || parser.isSet(timeTodo)) && !parser.isSet(scene))
        first = toolkit::SceneManager::indexOf(QStringLiteral("Start"));
    window.show();
    marks.mark("window");
    if (!toolkit::SceneManager::loadNow(first))
        return 1;
    if (todoToOpen > 0)
        todo::Main::OpenTodo(todoToOpen);
    marks.mark("scene");
    if (parser.isSet(firstFrame)) {
        // frameSwapped may come from the render thread: queued to this one.
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &app,
            [&marks, printed = false]() mutable {
                if (std::exchange(printed, true))
                    return;
                marks.mark("frame");
                marks.print();
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }

    // Once the first frame is on screen, the rest of the store is read in the next idle moment (the
    // splash shows meanwhile; a screen that reads it sooner has the store read it first), then the
    // to-dos, which the to-do screen takes when it opens unless the store has changed meanwhile
    // (not when it has opened already: started with a to-do to open).
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [&app, &platform] {
            QTimer::singleShot(0, &app, [&app, &platform] {
                platform.prefs().loadPending();
                QTimer::singleShot(0, &app, [] {
                    if (const todo::Main *board = todo::Main::current(); !board || !board->started())
                        todo::TodoData::PreloadAll();
                });
            });
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));

    if (parser.isSet(timeTodo))
        new app::TodoOpenProbe(window, 1500);

    const long long frameLimit = parser.value(frames).toLongLong();
    const QString shotFile = parser.value(screenshot);
    if (frameLimit > 0) {
        engine.keepFullRate(true); // N frames take N / 60 seconds, at rest too
        QObject::connect(&engine, &toolkit::Engine::frameFinished, &app, [&](long long frame) {
            if (frame < frameLimit)
                return;
            if (!shotFile.isEmpty() && !window.grabWindow().save(shotFile, "PNG"))
                std::fprintf(stderr, "vextorn: cannot write %s\n", qPrintable(shotFile));
            std::printf("scene: %s\n", qPrintable(toolkit::SceneManager::activeSceneName()));
            // Which of the start scene's two screens is up: the start menu or the to-do screen.
            if (QQuickItem *todos = toolkit::Objects::findBelow(toolkit::SceneManager::activeSceneRoot(),
                                                                QStringLiteral("CanvasToDoList")))
                std::printf("to-do screen: %s\n",
                            toolkit::Objects::activeInHierarchy(todos) ? "shown" : "hidden");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    engine.runWithWindow();
    const int rc = QGuiApplication::exec();
    if (platform.dataWritable())
        app::rememberWindowPlace(window, platform.prefs());
    platform.prefs().save();
    notifications.handOverToHelper();
    return rc;
}
