#include "instance_guard.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSysInfo>
#include <QThread>
#include <QWindow>

#include "platform/folders.h"
#include "toolkit/log.h"

namespace app {

namespace {

const QString kObjectPath = QStringLiteral("/org/vextorn/Vextorn");
const QString kInterface = QStringLiteral("org.vextorn.Vextorn");
constexpr int kActivateTimeoutMs = 3000;
// How long a second start waits for the first to answer on D-Bus: it registers only once its
// window exists, some hundred milliseconds after its start (more on a loaded machine).
constexpr int kHandOverMs = 8000;
constexpr int kHandOverRetryMs = 150;

bool processAlive(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The program a process runs, "" when it cannot be told (another user's process, no /proc).
QString programOf(qint64 pid) {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
}

QString localHost() {
    return QSysInfo::machineHostName();
}

// The folder made owner-only from the first moment (mkpath would make it 0755 first).
void makeOwnerOnlyFolder(const QString &folder) {
    if (QFileInfo(folder).isDir())
        return;
    QDir().mkpath(QFileInfo(folder).absolutePath());
    ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
}

} // namespace

InstanceGuard::InstanceGuard(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_folder(QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath())),
      m_lock(m_folder + QStringLiteral("/vextorn.lock")) {
    // Bus names allow letters, digits and '_' per element: the folder goes in as a digest.
    const QByteArray digest =
        QCryptographicHash::hash(m_folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    m_service = QStringLiteral("org.vextorn.Vextorn.Folder_") + QString::fromLatin1(digest);

    makeOwnerOnlyFolder(m_folder);
    m_lock.setStaleLockTime(0); // held for the whole run: age says nothing
    // A stale lock is removed and the lock taken again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_lock.tryLock(0)) {
            m_state = State::First;
            return;
        }
        if (m_lock.error() != QLockFile::LockFailedError)
            break;
        classifyHeldLock();
        if (m_state != State::First)
            return; // held, by a live process here or by another machine
        toolkit::Log::info(QStringLiteral("Taking over %1/vextorn.lock: its owner is gone").arg(m_folder));
        if (!m_lock.removeStaleLockFile())
            break;
    }
    m_state = State::Unguarded;
    // A folder that cannot be written at all is found by the store's own check, which opens it
    // read-only with its banner; only a folder that takes files but not this lock needs a reason.
    if (platform::Folders::writeProblem(m_folder).isEmpty()) {
        m_readOnlyReason = QStringLiteral("its lock file %1/vextorn.lock cannot be written").arg(m_folder);
        toolkit::Log::warning(
            QStringLiteral("The data folder %1 is opened read-only: %2").arg(m_folder, m_readOnlyReason));
    }
}

// Decides what a lock held by someone else means: State::First here stands for "stale".
void InstanceGuard::classifyHeldLock() {
    qint64 pid = 0;
    QString host, program;
    if (!m_lock.getLockInfo(&pid, &host, &program)) {
        m_state = State::First; // empty, cut short or unreadable: nobody can be told to hold it
        return;
    }
    m_lockSince = QFileInfo(m_folder + QStringLiteral("/vextorn.lock")).lastModified();
    if (!host.isEmpty() && host != localHost()) {
        m_state = State::OtherMachine;
        m_runningPid = pid;
        m_lockHost = host;
        m_readOnlyReason = QStringLiteral("it is in use by Vextorn on %1 since %2")
                               .arg(host, m_lockSince.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        return;
    }
    const QString running = processAlive(pid) ? programOf(pid) : QString();
    // Gone, or its number now taken by another program.
    if (!processAlive(pid) || (!running.isEmpty() && !program.isEmpty() && running != program)) {
        m_state = State::First;
        return;
    }
    m_state = State::AlreadyRunning;
    m_runningPid = pid;
}

bool InstanceGuard::activateRunning(QString *why, int todoId) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *why = QStringLiteral("no session D-Bus");
        return false;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, kObjectPath, kInterface,
                                       todoId > 0 ? QStringLiteral("OpenTodo") : QStringLiteral("Activate"));
    if (todoId > 0)
        call << todoId;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kActivateTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        *why = reply.errorMessage();
        return false;
    }
    return true;
}

bool InstanceGuard::handOverToRunning(int todoId) {
    QString why;
    const bool bus = QDBusConnection::sessionBus().isConnected();
    QDeadlineTimer deadline(kHandOverMs);
    bool reached = activateRunning(&why, todoId);
    // Not registered yet: the first may still be starting.
    while (!reached && bus && processAlive(m_runningPid) && !deadline.hasExpired()) {
        QThread::msleep(kHandOverRetryMs);
        reached = activateRunning(&why, todoId);
    }
    if (reached) {
        std::printf("vextorn: already running on %s (process %lld); its window was brought to the front\n",
                    qPrintable(m_folder), m_runningPid);
        std::fflush(stdout);
        return true;
    }
    std::printf("vextorn: already running on %s (process %lld); its window could not be reached (%s): "
                "opening read-only\n",
                qPrintable(m_folder), m_runningPid, qPrintable(why));
    std::fflush(stdout);
    m_readOnlyReason =
        QStringLiteral("it is in use by Vextorn (process %1), which does not answer").arg(m_runningPid);
    return false;
}

void InstanceGuard::serve(QWindow *window) {
    m_window = window;
    if (m_state != State::First)
        return; // only the holder answers for the folder
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return; // a second start then opens read-only, saying it could not reach this window
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots) ||
        !bus.registerService(m_service))
        toolkit::Log::warning(QStringLiteral("Cannot answer on the session D-Bus as %1: %2")
                                  .arg(m_service, bus.lastError().message()));
}

void InstanceGuard::OpenTodo(int id) {
    Activate();
    if (id > 0)
        emit openTodoRequested(id);
}

void InstanceGuard::Activate() {
    if (!m_window)
        return;
    if (m_window->windowStates() & Qt::WindowMinimized)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        m_window->raise(); // the offscreen platform has no stacking and warns
    m_window->requestActivate();
    std::printf("vextorn: another start on %s brought this window to the front\n", qPrintable(m_folder));
    std::fflush(stdout);
}

bool InstanceGuard::takeOver() {
    if (!m_lock.removeStaleLockFile() || !m_lock.tryLock(0)) {
        toolkit::Log::error(QStringLiteral("Cannot take over %1/vextorn.lock").arg(m_folder));
        return false;
    }
    m_lock.unlock(); // free for the fresh start, which takes it as its own
    toolkit::Log::info(QStringLiteral("Took over %1 from Vextorn on %2").arg(m_folder, m_lockHost));
    return true;
}

void InstanceGuard::offerTakeOver(QQmlEngine &qml, QQuickWindow &window) {
    QQmlComponent component(&qml, QUrl(QStringLiteral("qrc:/app/qml/LockNotice.qml")));
    const QString text = QStringLiteral("The data folder is in use by Vextorn on %1 since %2")
                             .arg(m_lockHost, m_lockSince.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    QObject *object = component.createWithInitialProperties({{QStringLiteral("text"), text}});
    auto *notice = qobject_cast<QQuickItem *>(object);
    if (!notice) {
        delete object;
        toolkit::Log::warning(
            QStringLiteral("The lock notice cannot be shown: %1").arg(component.errorString()));
        return;
    }
    notice->setParent(&window);
    notice->setParentItem(window.contentItem());
    notice->setZ(1'000'001); // above the storage banner
    std::printf("vextorn: %s\n", qPrintable(text));
    std::fflush(stdout);
    connect(notice, SIGNAL(takeOverChosen()), this, SLOT(restartAsHolder()));
}

void InstanceGuard::restartAsHolder() {
    if (!takeOver())
        return;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) {
        toolkit::Log::error(QStringLiteral("Cannot start Vextorn afresh on %1").arg(m_folder));
        return;
    }
    std::printf("vextorn: took over %s; starting afresh\n", qPrintable(m_folder));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace app
