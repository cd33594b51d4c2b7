#pragma once

#include <memory>
#include <optional>

#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "dav_server.h"
#include "platform/platform.h"
#include "sync/caldav_client.h"
#include "sync/http_transport.h"
#include "sync/sync_engine.h"
#include "todo/file_io.h"
#include "todo/todo_data.h"
#include "todo/todo_notes.h"

namespace sync_test {

// A data folder of its own: one "device". Only one is in use at a time (the platform is global).
struct Device {
    QTemporaryDir dir;
};

// Devices syncing through a real server started for the test.
class SyncFixture {
public:
    explicit SyncFixture(DavServer::Kind kind) : server(kind) {}

    // Starts the server and makes its task list with MKCALENDAR.
    ::testing::AssertionResult startServer() {
        if (!server.start())
            return ::testing::AssertionFailure() << "server did not start: " << server.error().toStdString();
        use(a);
        davsync::CalDavClient client(davsync::HttpTransport(platform->http()), server.user(),
                                     server.password());
        std::optional<davsync::DavReply> made;
        client.mkcalendar(server.taskList(), QStringLiteral("Tasks"),
                          [&](const davsync::DavReply &r) { made = r; });
        wait([&] { return made.has_value(); });
        if (!made || made->status != 201)
            return ::testing::AssertionFailure() << "MKCALENDAR answered " << (made ? made->status : -1);
        return ::testing::AssertionSuccess();
    }

    void use(Device &d) {
        if (current == &d)
            return;
        platform.reset();
        platform = std::make_unique<platform::Platform>(platform::Folders::under(d.dir.path()), false);
        current = &d;
    }

    // One sync of device d; wrap, when given, stands between the engine and the server.
    davsync::SyncResult sync(Device &d, std::function<davsync::DavTransport(davsync::DavTransport)> wrap = {},
                             const QString &password = {}) {
        use(d);
        davsync::DavTransport t = davsync::HttpTransport(platform->http());
        if (wrap)
            t = wrap(t);
        davsync::SyncEngine engine(t);
        engine.setAccount(server.taskList(), server.user(),
                          password.isEmpty() ? server.password() : password);
        std::optional<davsync::SyncResult> result;
        EXPECT_TRUE(engine.run([&](const davsync::SyncResult &r) { result = r; }));
        wait([&] { return result.has_value(); });
        return result.value_or(davsync::SyncResult{false, QStringLiteral("no answer")});
    }

    // As the board adds one: time and creation, then the title; a note as the editor writes it.
    int add(Device &d, const QString &title, const QDateTime &when, bool memo = false,
            const QString &note = {}) {
        use(d);
        todo::TodoList list = todo::TodoData::LoadAll();
        todo::TodoData t(todo::TodoData::NewId(list));
        t.IsMemo = memo;
        t.UpdateTodoTime(when);
        t.UpdateCreate();
        t.UpdateTitle(title);
        if (!note.isEmpty())
            todo::FileIo::Write(todo::TodoNotes::_get_filename(t.id), note);
        return t.id;
    }

    std::optional<todo::TodoData> byTitle(Device &d, const QString &title) {
        use(d);
        for (const todo::TodoData &t : todo::TodoData::LoadAll())
            if (t._title == title)
                return t;
        return std::nullopt;
    }
    int count(Device &d) {
        use(d);
        return int(todo::TodoData::LoadAll().size());
    }

    // The other client (python3-caldav); its output, or nothing when it failed.
    std::optional<QString> otherClient(const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                QStringList{QStringLiteral(VEXTORN_SYNC_TEST_DIR "/other_client.py"), args.value(0),
                            server.taskList().toString(), server.user(), server.password()} +
                    args.mid(1));
        if (!p.waitForFinished(20'000) || p.exitCode() != 0) {
            ADD_FAILURE() << "other client: " << p.readAllStandardError().toStdString();
            return std::nullopt;
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    template <class F> static void wait(F done, int ms = 60'000) {
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        tick.start();
        if (!done())
            loop.exec();
    }

    DavServer server;
    Device a, b;
    std::unique_ptr<platform::Platform> platform;
    Device *current = nullptr;
};

} // namespace sync_test
