#pragma once

#include <memory>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace sync_test {

// A real CalDAV server on loopback, on a free port, with its data in a temporary folder:
// Radicale (HTTP Basic, user "ann" with password "secret") or Xandikos (no login, principal /user/).
// Stopped (and its folder removed) with the object; stop() and start() again keep its data and port.
class DavServer {
public:
    enum class Kind { Radicale, Xandikos };
    explicit DavServer(Kind kind);
    ~DavServer();

    // False (with the server's output in error()) when it did not answer within 10 s.
    bool start();
    void stop();

    Kind kind() const { return m_kind; }
    QUrl root() const;
    // The task list the tests use (made by the test with MKCALENDAR on Radicale; Xandikos makes
    // its own at start).
    QUrl taskList() const;
    QString user() const { return m_kind == Kind::Radicale ? QStringLiteral("ann") : QString(); }
    QString password() const { return m_kind == Kind::Radicale ? QStringLiteral("secret") : QString(); }
    QString error() const { return m_error; }
    QString folder() const { return m_dir.path(); }

private:
    bool launch();
    void writeConfig();

    Kind m_kind;
    QTemporaryDir m_dir;
    int m_port = 0;
    bool m_started = false; // it ran once: its port is known to the clients
    std::unique_ptr<QProcess> m_process;
    QString m_error;
};

} // namespace sync_test
