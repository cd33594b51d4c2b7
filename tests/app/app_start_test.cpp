// The real executable started as a user would: help without a display, one app per data folder,
// an unwritable data folder, the window's place kept between runs.
#include <memory>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "build_list.h"
#include "instance_guard.h"
#include "platform/preference_store.h"
#include "private_bus.h"
#include "support/qt_printers.h"
#include "toolkit/log.h"
#include "toolkit/scene_manager.h"

using platform::PreferenceStore;

namespace {

// Filled by run() after the process has ended. Both texts hold everything the process wrote, since
// nothing reads its pipes earlier.
struct AppRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The tests fill this by position, as in {args, unset, extra, asNobodyWhenRoot, fileSizeLimit,
// program}, and mostly stop after the first few fields. A new field therefore belongs at the end
// with a default of its own; one put in the middle would shift the values of the callers that list
// them all.
struct Start {
    QStringList args;
    QStringList unset;                    // environment variables to drop
    QList<QPair<QString, QString>> extra; // environment variables to set
    bool asNobodyWhenRoot = false;        // permission bits bind everyone but root
    rlim_t fileSizeLimit = RLIM_INFINITY; // bytes a file may grow to: a full disk, for root too
    QString program = QStringLiteral(VEXTORN_BINARY);
};

// Sets up p but does not start it. The environment is built in a fixed order: the inherited one,
// then the offscreen platform, then the names to drop, then the values to set. So a test can drop
// the offscreen platform again through unset, and a value in extra wins over all the rest.
void prepare(QProcess &p, const Start &s) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString &name : s.unset)
        env.remove(name);
    for (const auto &[name, value] : s.extra)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    // Asked here in the parent, before the fork. For an ordinary user the flag changes nothing, as
    // permission bits bind that user already and setuid would fail.
    const bool dropRoot = s.asNobodyWhenRoot && geteuid() == 0;
    const rlim_t limit = s.fileSizeLimit;
    // The modifier runs in the child between fork and exec, when the process is started. It copies
    // two plain values instead of keeping a reference to s, because callers may pass a temporary
    // Start that is gone by the time they call start().
    p.setChildProcessModifier([dropRoot, limit] {
        // The group has to go first: once the user is no longer root, setgid would be refused.
        // _exit leaves the forked child at once without running the parent's exit handlers or
        // flushing its buffers a second time, and 99 then shows up as an exit code no test
        // expects.
        if (dropRoot && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        // Both the ignored signal and the limit survive exec, so they hold for the started
        // program.
        if (limit != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN); // writes past the limit fail with EFBIG instead
            // The current values are read first so that the hard limit stays as it is and only the
            // soft one is lowered.
            rlimit r{};
            getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = limit;
            setrlimit(RLIMIT_FSIZE, &r);
        }
    });
}

// Blocks until the program ends, for at most 60 seconds. A run that takes longer fails the test
// through EXPECT, still returns what was read so far, and is killed when p is destroyed.
AppRun run(const Start &s) {
    QProcess p;
    prepare(p, s);
    p.start(s.program, s.args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Every file below folder (of those named, when names are given) with its size and time, to tell
// whether anything was written.
QStringList listing(const QString &folder, const QStringList &names = {}) {
    QStringList out;
    QDirIterator it(folder, names, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        // The time in milliseconds is part of each line so that a file rewritten with the same
        // number of bytes still makes a difference.
        out << QStringLiteral("%1 %2 %3")
                   .arg(f.filePath())
                   .arg(f.size())
                   .arg(f.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, so without the sort two listings of an unchanged folder
    // could compare unequal.
    out.sort();
    return out;
}

// Polls ready() about every 50 ms and returns false once a failed try comes after timeoutMs. The
// condition is tried before the clock is looked at, so it runs at least once even with a timeout
// of 0. The thread sleeps and no event loop runs here, so a condition that depends on process
// output must fetch it by itself.
template <class F> bool waitFor(F &&ready, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!ready()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

TEST(AppStart, HelpAndVersionNeedNoDisplay) {
    // QT_QPA_PLATFORM is in the list because prepare() sets it to offscreen; left in place, it
    // would give the program a platform that needs no display and the test would prove nothing.
    const QStringList noDisplay{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                QStringLiteral("QT_QPA_PLATFORM")};
    const AppRun help = run({{QStringLiteral("--help")}, noDisplay});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    // The expected names come from the scene list built in this process, so a newly registered
    // scene is looked for without an edit here. The ASSERT after it keeps the loop from passing on
    // an empty list.
    app::registerScenes();
    ASSERT_FALSE(toolkit::SceneManager::buildList().empty());
    for (const toolkit::SceneEntry &scene : toolkit::SceneManager::buildList())
        EXPECT_TRUE(help.out.contains(scene.name)) << scene.name.toStdString() << " missing from\n"
                                                   << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--data-dir")));

    const AppRun version = run({{QStringLiteral("--version")}, noDisplay});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out.trimmed(), QStringLiteral("vextorn " VEXTORN_VERSION));
}

TEST(AppStart, SecondStartOnOneFolderRaisesTheFirstAndWritesNothing) {
    reminders_testing::PrivateBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.problem().toStdString();
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QList<QPair<QString, QString>> onBus{{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()}};

    QProcess first;
    prepare(first, {{}, {}, onBus});
    // The huge frame count keeps this process running while the others start; the test ends it
    // with kill().
    first.start(QStringLiteral(VEXTORN_BINARY),
                {QStringLiteral("--data-dir"), data, QStringLiteral("--frames"), QStringLiteral("1000000")});
    ASSERT_TRUE(first.waitForStarted(10000));
    QDBusConnection probe = bus.connect(QStringLiteral("probe"));
    // Waits for the folder's name on the private bus, not just for the process or its lock file:
    // the second start can only raise the window of a first one that can be reached there. Only
    // the fixed prefix of the name is compared.
    const bool serving = waitFor(
        [&] {
            const QStringList names = probe.interface()->registeredServiceNames().value();
            return std::any_of(names.begin(), names.end(), [](const QString &n) {
                return n.startsWith(QLatin1String("org.vextorn.Vextorn.Folder_"));
            });
        },
        30000);
    ASSERT_TRUE(serving) << QString::fromUtf8(first.readAllStandardError()).toStdString();
    QThread::msleep(300); // let the first start settle its files
    const QStringList before = listing(data);

    const AppRun second = run(
        {{QStringLiteral("--data-dir"), data, QStringLiteral("--frames"), QStringLiteral("3")}, {}, onBus});
    EXPECT_EQ(second.exitCode, 0);
    // The process number in the message ties it to this very first process, so a reply about some
    // other holder would not pass.
    EXPECT_TRUE(second.out.contains(
        QStringLiteral("already running on %1 (process %2); its window was brought to the front")
            .arg(data)
            .arg(first.processId())))
        << second.out.toStdString();
    EXPECT_FALSE(second.out.contains(QStringLiteral("scene:"))) << "the second start ran no frame";
    EXPECT_EQ(listing(data), before);

    // readAllStandardOutput hands each byte out once and a line may arrive in pieces, so the
    // output is gathered across tries and searched as a whole. waitForReadyRead is what moves data
    // from the pipe, as no event loop runs in waitFor().
    QByteArray firstOut;
    EXPECT_TRUE(waitFor(
        [&] {
            first.waitForReadyRead(50);
            firstOut += first.readAllStandardOutput();
            return firstOut.contains("brought this window to the front");
        },
        10000))
        << firstOut.toStdString();
    first.kill(); // no clean exit: its lock stays behind, held by a process that is gone
    first.waitForFinished(10000);
    // Makes sure the next start really meets a leftover lock; had the lock gone with the process,
    // that start would show nothing about stale ones.
    ASSERT_TRUE(QFile::exists(data + QStringLiteral("/vextorn.lock")));

    // With the first gone the folder is free again.
    const AppRun again = run(
        {{QStringLiteral("--data-dir"), data, QStringLiteral("--frames"), QStringLiteral("3")}, {}, onBus});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("scene:")))
        << again.out.toStdString() << again.err.toStdString();
}

// Five ways a data folder cannot keep changes. The app still starts, shows what is stored, lays
// the banner over the scene, and never blames another app for it.
TEST(AppStart, UnwritableDataFolderShowsTheBanner) {
    QTemporaryDir dir;
    // QTemporaryDir makes its folder for the owner alone. Reading and entering are opened to
    // others so that the run under another user can reach the program and the data folders below.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    // A copy the other user can surely run (the build tree may sit in a folder closed to others).
    const QString program = dir.filePath(QStringLiteral("vextorn"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEXTORN_BINARY), program));
    // Qt's permission flags are hex digits for owner, user, group and other, so 0x7555 means full
    // rights for the owner and read and execute for the rest.
    QFile::setPermissions(program, QFileDevice::Permissions(0x7555));
    const QString shots = dir.filePath(QStringLiteral("shots"));
    QDir().mkpath(shots);
    // Open to everyone, because the run under another user writes its screenshot here and has this
    // folder as its HOME.
    QFile::setPermissions(shots, QFileDevice::Permissions(0x7777));

    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    const QString full = dir.filePath(QStringLiteral("full"));
    // Both stores are filled while their folders can still be written. The two values set here are
    // the 2 in the storedValues column below, so another setString means a change there too.
    for (const QString &folder : {readOnly, full}) {
        PreferenceStore prefs(folder + QStringLiteral("/prefs.sqlite"));
        ASSERT_TRUE(prefs.setString(QStringLiteral("Todo_MaxId"), QStringLiteral("1")));
        ASSERT_TRUE(
            prefs.setString(QStringLiteral("Todo_Title_id1"), QStringLiteral("Survey the north trench")));
    }
    for (const QString &sub : {QString(), QStringLiteral("/app"), QStringLiteral("/cache")}) {
        QDir().mkpath(readOnly + sub);
        // The owner loses the write bit as well: when the tests run as an ordinary user, prepare()
        // does not change the user, and the app runs as the owner of these folders.
        QFile::setPermissions(readOnly + sub,
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    }
    QFile::setPermissions(readOnly + QStringLiteral("/prefs.sqlite"), QFile::ReadOwner | QFile::ReadOther);
    const QString unreadable = dir.filePath(QStringLiteral("unreadable"));
    // Kept in a variable because the last check compares the file with it byte for byte.
    const QByteArray garbage(4096, 'x');
    QDir().mkpath(unreadable);
    {
        QFile f(unreadable + QStringLiteral("/prefs.sqlite"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    const QString plainFile = dir.filePath(QStringLiteral("plain-file"));
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a folder");
    }
    // storedValues is the number the app must report as shown; 0 skips that check, for folders
    // with no store that can be read.
    struct Case {
        const char *name;
        QString data;
        bool asNobody;
        int storedValues;
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };
    // Only the first case rests on permission bits, so only it has to leave root. A size limit, a
    // file in the place of a folder and a broken store stop root too. The limit of 1024 bytes
    // bears on writing alone, so the two values of the full disk case can still be read.
    const Case cases[] = {
        {"read-only folder", readOnly, true, 2},
        {"full disk", full, false, 2, 1024},
        {"not a folder", plainFile, false, 0},
        {"below a file", plainFile + QStringLiteral("/data"), false, 0},
        {"store not a database", unreadable, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes the file name with dashes for spaces: "read-only folder" gives
        // read-only-folder.png, and the cases do not overwrite each other's pictures.
        const QString shot = shots + QStringLiteral("/%1.png").arg(QString::fromLatin1(c.name).replace(
                                         QLatin1Char(' '), QLatin1Char('-')));
        // Without a bus address no session bus is named to the app, and HOME and XDG_RUNTIME_DIR
        // lead to a folder that every user can write, away from the real home of whoever runs the
        // tests.
        const AppRun r = run({{QStringLiteral("--data-dir"), c.data, QStringLiteral("--frames"),
                               QStringLiteral("30"), QStringLiteral("--screenshot"), shot},
                              {QStringLiteral("DBUS_SESSION_BUS_ADDRESS")},
                              {{QStringLiteral("HOME"), shots}, {QStringLiteral("XDG_RUNTIME_DIR"), shots}},
                              c.asNobody,
                              c.fileSizeLimit,
                              program});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("scene:"))) << r.err.toStdString();
        // The folder with the broken store can be written, so the app must name the store there
        // and not the folder. The other four cases share the folder message.
        const QString banner =
            c.data == unreadable
                ? QStringLiteral(
                      "The preference store %1/prefs.sqlite cannot be read: changes will not be kept")
                      .arg(c.data)
                : QStringLiteral("The data folder %1 cannot be written: changes will not be kept")
                      .arg(c.data);
        EXPECT_TRUE(r.err.contains(banner)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("another Vextorn uses this data folder")))
            << r.err.toStdString();
        if (c.storedValues > 0)
            EXPECT_TRUE(r.err.contains(QStringLiteral("its %1 values are shown").arg(c.storedValues)))
                << r.err.toStdString();
        if (c.fileSizeLimit != RLIM_INFINITY)
            continue; // nor can the screenshot be written
        // The banner's red strip across the top of the last frame.
        const QImage image(shot);
        ASSERT_FALSE(image.isNull());
        // The middle and the left end of the same row must have the same red value, which tells a
        // strip across the window from a small red patch. The bounds after it leave room for a
        // change of shade.
        EXPECT_EQ(image.pixelColor(image.width() / 2, 3).red(), image.pixelColor(4, 3).red());
        const QColor top = image.pixelColor(4, 3);
        EXPECT_GT(top.red(), 150);
        EXPECT_LT(top.green(), 80);
    }
    // Gives the owner the write bit back, without which QTemporaryDir could not remove the
    // folder's content for an ordinary user.
    for (const QString &sub : {QString(), QStringLiteral("/app"), QStringLiteral("/cache")})
        QFile::setPermissions(readOnly + sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(QFile::exists(readOnly + QStringLiteral("/vextorn.lock")));
    QFile f(unreadable + QStringLiteral("/prefs.sqlite"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage) << "a store that is not a database is left as it was";
}

// The helper cannot mark a reminder as shown where nothing can be written: it leaves them to the
// app and says why, rather than claiming another helper serves the folder.
TEST(AppStart, NotifierOnAnUnwritableFolderSaysWhy) {
    QTemporaryDir dir;
    // A plain file in the place of the folder fails for root and for ordinary users alike, so this
    // run needs no change of user.
    const QString plainFile = dir.filePath(QStringLiteral("plain-file"));
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a folder");
    }
    Start s{{QStringLiteral("--data-dir"), plainFile}, {QStringLiteral("DBUS_SESSION_BUS_ADDRESS")}};
    s.program = QStringLiteral(NOTIFIER_BINARY);
    const AppRun r = run(s);
    EXPECT_EQ(r.exitCode, 4) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("the data folder %1 cannot be written (it is not a folder)").arg(plainFile)))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("another helper"))) << r.err.toStdString();
}

// The window opens where the last run left it when that fits the screen, shrunk to fit when it
// does not, and at the fitting default when the stored text is not a place. The app runs on the
// same offscreen screen as this test.
TEST(AppStart, WindowPlaceIsKeptAndFitsTheScreen) {
    // The test needs a QGuiApplication of its own in this process, or there is no primary screen
    // to ask.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored windows of 400 px height must fit without shrinking: at a height of 500, fitH is
    // 452.
    ASSERT_GE(screen.height(), 500);
    const int fitW = screen.width() - 24, fitH = screen.height() - 48; // room for a frame
    struct Case {
        const char *name;
        QString stored;
        QRect expected;
    };
    // An expected corner of (0, 0) stands for "not compared"; the checks below then look at the
    // centre instead. Sizes are always compared. On a screen of 800 by 800, fitH is 752 and fitW
    // 776, so the default window is 420 by 752 and the too large one 776 by 752. A stored size of
    // 20 by 20 is not enlarged but replaced by the default.
    const Case cases[] = {
        {"first start", QString(), QRect(0, 0, 420, qMin(860, fitH))},
        {"kept", QStringLiteral("10,20,500,400"), QRect(10, 20, 500, 400)},
        {"too large", QStringLiteral("0,0,3000,2000"), QRect(0, 0, fitW, fitH)},
        {"off every screen", QStringLiteral("5000,5000,400,400"), QRect(0, 0, 400, 400)},
        {"not a place", QStringLiteral("wide"), QRect(0, 0, 420, qMin(860, fitH))},
        {"too small", QStringLiteral("10,10,20,20"), QRect(0, 0, 420, qMin(860, fitH))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString prefsFile = dir.filePath(QStringLiteral("prefs.sqlite"));
        // For a first start no store is made at all. Otherwise the block closes the store again
        // before the app opens the same file.
        if (!c.stored.isEmpty()) {
            PreferenceStore prefs(prefsFile);
            ASSERT_TRUE(prefs.setString(QStringLiteral("Window_Geometry"), c.stored));
        }
        const AppRun r = run(
            {{QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--frames"), QStringLiteral("3")}});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Opened only after the run has ended, so what is read is the place the app left. In the
        // first start case nobody else could have stored one.
        PreferenceStore prefs(prefsFile);
        const QString stored = prefs.getString(QStringLiteral("Window_Geometry"));
        const QStringList v = stored.split(QLatin1Char(','));
        ASSERT_EQ(v.size(), 4) << stored.toStdString();
        const QRect got(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
        EXPECT_EQ(got.size(), c.expected.size());
        if (c.expected.topLeft() != QPoint(0, 0)) {
            // The too large case is let out here: it has a stored place and ends at exactly the
            // fitting size, so its corner may be the stored one and not the centred one. A first
            // start is checked for its centre even when it fills the fitting size. The 3 px allow
            // for rounding.
            EXPECT_EQ(got.topLeft(), c.expected.topLeft());
        } else if (c.stored.isEmpty() || got.size() != QSize(fitW, fitH)) {
            // placed by the app: centred on the screen
            EXPECT_NEAR(got.center().x(), screen.center().x(), 3) << stored.toStdString();
            EXPECT_NEAR(got.center().y(), screen.center().y(), 3) << stored.toStdString();
        }
        EXPECT_TRUE(screen.contains(got)) << stored.toStdString();
    }
}

namespace {
// What a read-only start must leave as it was. (SQLite makes its -shm and -wal files to read a
// store another process may be writing.)
const QStringList kStoreAndLock{QStringLiteral("prefs.sqlite"), QStringLiteral("vextorn.lock")};

// Builds a lock file's content as three lines, each closed by a newline: process number, program
// name, host name. lockText(4242, "vextorn", "field-laptop.example") puts 4242 on the first line
// and the host on the last. The app has to parse this same layout.
QByteArray lockText(qint64 pid, const QString &program, const QString &host) {
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n';
}

// A process number that is surely free: one that just ended.
qint64 finishedPid() {
    QProcess p;
    p.start(QStringLiteral("/bin/true"), {});
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}

// Replaces the file's content and returns true only if it could be opened and took every byte.
// Empty bytes leave a file of length 0, which the "empty" lock case relies on. The folder must
// exist already.
bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
} // namespace

// A lock the app cannot verify never keeps the window from opening; only one it can (a live app
// here) or cannot judge (another machine's) keeps it from writing.
TEST(AppStart, EveryKindOfLockOpensAWindow) {
    // It has to outlive the loop below: if the 60 seconds ran out first, the last two cases would
    // meet a dead holder and the folder would be taken.
    QProcess live; // a live process of this machine, as the lock's holder
    live.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(live.waitForStarted());
    const QString here = QSysInfo::machineHostName();
    struct Case {
        const char *name;
        QByteArray lock;
        bool writable;
        QString says; // on stdout
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };
    // The live cases name the program "sleep" because that is what really runs under that number.
    // The number 4242 means nothing on this machine, since its lock names another host. The last
    // case repeats the one before with a limit of 0 bytes: the same answer must come when no file
    // can grow.
    const Case cases[] = {
        {"empty", {}, true, {}},
        {"garbage", "\x01\x02 not a lock \xff\n\n", true, {}},
        {"dead process here", lockText(finishedPid(), QStringLiteral("vextorn"), here), true, {}},
        {"other machine", lockText(4242, QStringLiteral("vextorn"), QStringLiteral("field-laptop.example")),
         false, QStringLiteral("The data folder is in use by Vextorn on field-laptop.example since ")},
        {"live process here, unreachable", lockText(live.processId(), QStringLiteral("sleep"), here), false,
         QStringLiteral("its window could not be reached")},
        {"live process here, full disk", lockText(live.processId(), QStringLiteral("sleep"), here), false,
         QStringLiteral("its window could not be reached"), 0},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString data =
            dir.filePath(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        {
            PreferenceStore prefs(data + QStringLiteral("/prefs.sqlite"));
            ASSERT_TRUE(prefs.setString(QStringLiteral("Todo_MaxId"), QStringLiteral("1")));
        }
        ASSERT_TRUE(writeBytes(data + QStringLiteral("/vextorn.lock"), c.lock));
        // Taken after the lock is in place, so the later comparison covers the foreign lock as
        // well as the store.
        const QStringList before = listing(data, kStoreAndLock);
        Start s{{QStringLiteral("--data-dir"), data, QStringLiteral("--frames"), QStringLiteral("20")},
                {QStringLiteral("DBUS_SESSION_BUS_ADDRESS")}};
        s.fileSizeLimit = c.fileSizeLimit;
        const AppRun r = run(s);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("scene:"))) << "a window ran its frames\n"
                                                              << r.out.toStdString() << r.err.toStdString();
        if (!c.says.isEmpty())
            EXPECT_TRUE(r.out.contains(c.says)) << r.out.toStdString();
        // Comparing the two truth values checks both directions: the notice must appear when the
        // folder is held and must be absent when it can be taken.
        EXPECT_EQ(r.err.contains(QStringLiteral("is opened read-only")), !c.writable) << r.err.toStdString();
        if (c.writable)
            EXPECT_FALSE(QFile::exists(data + QStringLiteral("/vextorn.lock")))
                << "taken, then released at quit";
        else
            EXPECT_EQ(listing(data, kStoreAndLock), before) << "nothing written, the other's lock kept";
    }
    live.kill();
    live.waitForFinished();
}

// No lock can be written (a full disk): the app opens read-only and says why.
TEST(AppStart, UnwritableLockOpensReadOnlyAndSaysWhy) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    {
        PreferenceStore prefs(data + QStringLiteral("/prefs.sqlite"));
        ASSERT_TRUE(prefs.setString(QStringLiteral("Todo_MaxId"), QStringLiteral("1")));
    }
    const QStringList before = listing(data, kStoreAndLock);
    Start s{{QStringLiteral("--data-dir"), data, QStringLiteral("--frames"), QStringLiteral("20")},
            {QStringLiteral("DBUS_SESSION_BUS_ADDRESS")}};
    // With a limit of 0 bytes any write that would make a file grow fails with EFBIG, whose system
    // text is the "File too large" expected in the message.
    s.fileSizeLimit = 0;
    const AppRun r = run(s);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("scene:")));
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("The data folder %1 cannot be written: changes will not be kept (File too large)")
            .arg(data)))
        << r.err.toStdString();
    // Not even an empty lock may stay behind, as it could when a file is created and the write
    // into it then fails.
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/vextorn.lock")));
    EXPECT_EQ(listing(data, kStoreAndLock), before);
    // No file beside the store but SQLite's own -shm and -wal files (no reminder schedule).
    QStringList names = QDir(data).entryList(QDir::Files | QDir::Hidden);
    names.removeIf([](const QString &n) { return n.startsWith(QStringLiteral("prefs.sqlite-")); });
    EXPECT_EQ(names, QStringList{QStringLiteral("prefs.sqlite")});
}

// Starts at the same moment as the first: each waits for the first to answer, none gives up.
TEST(AppStart, StartsDuringTheFirstOnesStartUpRaiseIt) {
    reminders_testing::PrivateBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.problem().toStdString();
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QList<QPair<QString, QString>> onBus{{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()}};
    QProcess first;
    prepare(first, {{}, {}, onBus});
    first.start(QStringLiteral(VEXTORN_BINARY),
                {QStringLiteral("--data-dir"), data, QStringLiteral("--frames"), QStringLiteral("1000000")});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Waits only for the lock file and not for the name on the bus, so the next processes can
    // start while the first holds the folder but may not answer yet.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(data + QStringLiteral("/vextorn.lock")); }, 10000));
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> seconds;
    // All six are started before any is waited for; waiting inside this loop would run them one
    // after another and lose the overlap.
    for (int i = 0; i < 6; ++i) {
        auto p = std::make_unique<QProcess>();
        prepare(*p, {{}, {}, onBus});
        p->start(QStringLiteral(VEXTORN_BINARY),
                 {QStringLiteral("--data-dir"), data, QStringLiteral("--frames"), QStringLiteral("3")});
        seconds.push_back(std::move(p));
    }
    for (auto &p : seconds) {
        ASSERT_TRUE(p->waitForFinished(30000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_TRUE(out.contains(QStringLiteral("its window was brought to the front"))) << out.toStdString();
    }
    first.kill();
    first.waitForFinished(10000);
}

// The data folder and every file of a first start are the owner's alone.
TEST(AppStart, FirstStartMakesOwnerOnlyFilesAndFolders) {
    QTemporaryDir dir;
    // Neither "fresh" nor "data" exists yet, so the app has to make the whole path and the modes
    // seen are its own choice.
    const QString data = dir.filePath(QStringLiteral("fresh/data"));
    const AppRun r = run({{QStringLiteral("--data-dir"), data, QStringLiteral("--scene"),
                           QStringLiteral("WorkItems"), QStringLiteral("--frames"), QStringLiteral("30")},
                          {QStringLiteral("DBUS_SESSION_BUS_ADDRESS")}});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Returns the nine permission bits. st starts zeroed, so a path that cannot be read gives 0
    // and fails both comparisons instead of passing by chance.
    const auto mode = [](const QString &path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(data), 0700u);
    int files = 0;
    QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        if (it.fileInfo().isDir()) {
            EXPECT_EQ(mode(path), 0700u);
        } else {
            EXPECT_EQ(mode(path), 0600u);
            ++files;
        }
    }
    EXPECT_GE(files, 1) << "the preference store at least";
}

// Another machine's lock, as a synced home folder brings it: read-only with its host and time,
// until the user takes it over; then the next start holds the folder.
TEST(InstanceGuard, AnotherMachinesLockIsShownAndCanBeTakenOver) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    ASSERT_TRUE(
        writeBytes(data + QStringLiteral("/vextorn.lock"),
                   lockText(4242, QStringLiteral("vextorn"), QStringLiteral("field-laptop.example"))));
    {
        // The block ends this guard before the next one is made on the same folder, as two runs in
        // turn would do.
        app::InstanceGuard guard(data);
        EXPECT_EQ(guard.state(), app::InstanceGuard::State::OtherMachine);
        EXPECT_EQ(guard.lockHost(), QStringLiteral("field-laptop.example"));
        EXPECT_EQ(guard.runningPid(), 4242);
        // The three lines of the lock hold no time, so the guard has to get it from somewhere
        // other than the text.
        EXPECT_TRUE(guard.lockSince().isValid());
        EXPECT_TRUE(guard.readOnlyReason().startsWith(
            QStringLiteral("it is in use by Vextorn on field-laptop.example since ")))
            << guard.readOnlyReason().toStdString();
        ASSERT_TRUE(guard.takeOver());
    }
    app::InstanceGuard next(data);
    EXPECT_EQ(next.state(), app::InstanceGuard::State::First);
    EXPECT_TRUE(next.readOnlyReason().isEmpty());
}
