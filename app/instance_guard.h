#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

class QQmlEngine;
class QQuickWindow;
class QWindow;

namespace app {

// One app per data folder: two processes on one preference store would each write from their own
// copy and lose about half of each other's changes. The first start holds "vextorn.lock" in the
// folder for its whole run and answers on the session D-Bus under a name made from the folder, so
// that a second start can bring its window to the front and leave without writing anything.
//
// A lock the app cannot verify never locks the user out: an empty or unreadable lock, or one of a
// process of this machine that is gone, is stale and taken over; a lock written on another machine
// (a synced or network home folder) opens the window read-only with the choice to take it over.
// Where no lock can be written at all, the app opens read-only too. vextorn-notifier takes locks of
// its own and is not affected.
class InstanceGuard : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vextorn.Vextorn")

public:
    enum class State {
        First,          // this process holds the folder
        AlreadyRunning, // a live process of this machine holds it
        OtherMachine,   // a process on another machine holds it, or did: this one cannot tell
        Unguarded,      // no lock can be made there (read-only, full or not a folder)
    };

    explicit InstanceGuard(const QString &dataFolder, QObject *parent = nullptr);

    State state() const { return m_state; }
    // The process holding the folder (AlreadyRunning, OtherMachine), else 0.
    qint64 runningPid() const { return m_runningPid; }
    // The machine named in the lock (OtherMachine) and when the lock was written.
    QString lockHost() const { return m_lockHost; }
    QDateTime lockSince() const { return m_lockSince; }
    // The session bus name of the app on this folder.
    QString serviceName() const { return m_service; }
    // Why this process must not write to the folder, "" when it may: the lock of another machine,
    // a running app that cannot be reached, a lock that cannot be written.
    QString readOnlyReason() const { return m_readOnlyReason; }

    // AlreadyRunning: asks the running app to show its window in front, retrying for a few seconds
    // while it may still be starting (it answers on D-Bus only once its window exists), and says
    // so on stdout. True when it answered and this process should leave; false (read-only reason
    // set) when it cannot be reached.
    // With a to-do id above 0 the running app opens that to-do.
    bool handOverToRunning(int todoId = 0);
    // Asks the running app to show its window in front, once, on the to-do with this id when it is
    // above 0. False (why set) when it cannot be reached.
    bool activateRunning(QString *why, int todoId = 0);
    // Answers activation requests by bringing window to the front (the first start).
    void serve(QWindow *window);

    // OtherMachine: lays the notice over the window with its two choices, "Open read-only" (the
    // notice stays, folded to a line) and "Take over" (the lock becomes this machine's and the app
    // starts afresh on it).
    void offerTakeOver(QQmlEngine &qml, QQuickWindow &window);
    // Replaces the other machine's lock with this process's. False when it cannot be written.
    bool takeOver();

signals:
    // A second start (or vextorn-notifier's "Open") asked for this to-do.
    void openTodoRequested(int id);

public slots:
    Q_SCRIPTABLE void Activate();
    Q_SCRIPTABLE void OpenTodo(int id);

private slots:
    void restartAsHolder();

private:
    void classifyHeldLock();
    QString m_folder;
    QString m_service;
    QLockFile m_lock;
    State m_state = State::Unguarded;
    qint64 m_runningPid = 0;
    QString m_lockHost;
    QDateTime m_lockSince;
    QString m_readOnlyReason;
    QPointer<QWindow> m_window;
};

} // namespace app
