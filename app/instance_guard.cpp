#include "instance_guard.h"

#include <cstdio>

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include "toolkit/log.h"

namespace app {

namespace {

const QString kObjectPath = QStringLiteral("/org/vextorn/Vextorn");
const QString kInterface = QStringLiteral("org.vextorn.Vextorn");
constexpr int kActivateTimeoutMs = 3000;

} // namespace

InstanceGuard::InstanceGuard(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_folder(QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath())),
      m_lock(m_folder + QStringLiteral("/vextorn.lock")) {
    // Bus names allow letters, digits and '_' per element: the folder goes in as a digest.
    const QByteArray digest =
        QCryptographicHash::hash(m_folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    m_service = QStringLiteral("org.vextorn.Vextorn.Folder_") + QString::fromLatin1(digest);

    QDir().mkpath(m_folder);
    m_lock.setStaleLockTime(0); // held for the whole run: only a dead owner makes it stale
    if (m_lock.tryLock(0)) {
        m_state = State::First;
        return;
    }
    if (m_lock.error() == QLockFile::LockFailedError) {
        QString host, appName;
        m_lock.getLockInfo(&m_runningPid, &host, &appName);
        m_state = State::AlreadyRunning;
        return;
    }
    m_state = State::Unguarded;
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

void InstanceGuard::serve(QWindow *window) {
    m_window = window;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return; // a second start then says it could not reach this window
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

} // namespace app
