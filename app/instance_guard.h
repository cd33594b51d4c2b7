#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

class QWindow;

namespace app {

// One app per data folder: two processes on one preference store would each write from their own
// copy and lose about half of each other's changes. The first start holds "vextorn.lock" in the
// folder for its whole run and answers on the session D-Bus under a name made from the folder, so
// that a second start can bring its window to the front and leave without writing anything.
// vextorn-notifier takes locks of its own and is not affected.
class InstanceGuard : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vextorn.Vextorn")

public:
    enum class State {
        First,          // this process holds the folder
        AlreadyRunning, // a live process holds it
        Unguarded, // no lock can be made there (read-only, full or not a folder): nothing is written either
    };

    explicit InstanceGuard(const QString &dataFolder, QObject *parent = nullptr);

    State state() const { return m_state; }
    // The process holding the folder (AlreadyRunning), else 0.
    qint64 runningPid() const { return m_runningPid; }
    // The session bus name of the app on this folder.
    QString serviceName() const { return m_service; }

    // Asks the running app to show its window in front, on the to-do with this id when it is
    // above 0. False (why set) when it cannot be reached.
    bool activateRunning(QString *why, int todoId = 0);
    // Answers activation requests by bringing window to the front (the first start).
    void serve(QWindow *window);

signals:
    // A second start (or vextorn-notifier's "Open") asked for this to-do.
    void openTodoRequested(int id);

public slots:
    Q_SCRIPTABLE void Activate();
    Q_SCRIPTABLE void OpenTodo(int id);

private:
    QString m_folder;
    QString m_service;
    QLockFile m_lock;
    State m_state = State::Unguarded;
    qint64 m_runningPid = 0;
    QPointer<QWindow> m_window;
};

} // namespace app
