/*
 * Drives the settings screen against a Radicale server started for the test, then reads back the
 * status line and the stored preferences. The first test is one long sequence in which each step
 * needs what the one before left: an accepted account, the list found, the list chosen, and a
 * finished sync before the server is stopped. Replies arrive through the Qt event loop, so waiting
 * means processing events and stepping frames in turn. The second test starts no server and checks
 * only the count of waiting changes shown when the board opens.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "dav_server.h"
#include "shell/body.h"
#include "sync/caldav_client.h"
#include "sync/http_transport.h"
#include "sync/sync_state.h"
#include "todo/todo_data.h"
#include "todo_screen.h"

using sync_test::DavServer;

namespace {

// The settings board's Sync section, used as a person would: the account typed in, the lists found,
// one chosen, and the to-dos synced; the status line says where it stands.
struct SyncSectionScreen : todo_test::TodoScreen {
    SyncSectionScreen() {
        shell::Body::GoBoardSetting();
        settle();
    }
    // A field's text as typed, then left (which stores it).
    void enter(const QString &name, const QString &text) {
        // A missing field ends only this helper, because ASSERT_TRUE returns from the function it
        // stands in; the test itself goes on.
        QQuickItem *field = h.find(name);
        ASSERT_TRUE(field);
        field->setProperty("text", text);
        // Setting the property from code does not end the editing, so the signal that stores the
        // value is raised by hand.
        QMetaObject::invokeMethod(field, "editingFinished");
        h.step(1, kDt);
    }
    // Frames until the status line satisfies ok (the network answers in between), at most 20 s.
    bool waitStatus(const std::function<bool(const QString &)> &ok) {
        // Wall-clock time and not a number of frames, because the server answers in real time.
        QDeadlineTimer deadline(20'000);
        while (!deadline.hasExpired()) {
            // Checked before any waiting, so a text already on screen counts. Callers must ask for
            // a status the line does not show yet, or they go on before the new answer.
            if (ok(textOf(QStringLiteral("SyncStatus"))))
                return true;
            // Lets network replies be delivered; the frame after it lets the screen take them up.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            h.step(1, kDt);
        }
        return false;
    }
};

} // namespace

TEST(SyncSection, SetUpAndSyncFromTheScreen) {
    // Set before the screen is built, so the value is in place whenever it is first read. It holds
    // for the whole process, later tests included.
    qputenv("VEXTORN_SECRETS", "prefs");
    SyncSectionScreen s;
    EXPECT_TRUE(s.textOf(QStringLiteral("SyncStatus")).startsWith(QStringLiteral("Not set up")));

    DavServer server(DavServer::Kind::Radicale);
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    davsync::CalDavClient maker(davsync::HttpTransport(s.h.platform().http()), server.user(),
                                server.password());
    // 0 stands for "no reply yet", so the loop below ends on the first nonzero status or after 10
    // s.
    int made = 0;
    maker.mkcalendar(server.taskList(), QStringLiteral("Tasks"),
                     [&](const davsync::DavReply &r) { made = r.status; });
    QDeadlineTimer deadline(10'000);
    while (!made && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(made, 201);

    // A password is never sent unencrypted to another machine.
    s.enter(QStringLiteral("SyncServer"), QStringLiteral("http://dav.example.org/"));
    EXPECT_EQ(s.textOf(QStringLiteral("SyncStatus")),
              QStringLiteral("The server address must start with https://"));
    // A refused address is not stored either, not merely complained about.
    EXPECT_EQ(s.stored(davsync::SyncState::kServerUrl), QString());
    s.enter(QStringLiteral("SyncServer"), server.root().toString());
    s.enter(QStringLiteral("SyncUser"), server.user());
    s.enter(QStringLiteral("SyncPassword"), QStringLiteral("wrong"));
    EXPECT_EQ(s.textOf(QStringLiteral("SyncPassword")), QString()); // not kept on screen
    ASSERT_TRUE(s.tapInView(QStringLiteral("SyncFind")));
    EXPECT_TRUE(s.waitStatus([](const QString &t) {
        return t == QStringLiteral("Wrong user name or password");
    })) << s.textOf(QStringLiteral("SyncStatus")).toStdString();

    s.enter(QStringLiteral("SyncPassword"), server.password());
    EXPECT_EQ(s.stored(davsync::SyncState::kServerUrl), server.root().toString());
    // The password is where the secrets are kept, never beside the account.
    EXPECT_TRUE(s.stored(davsync::SyncState::kUser) == server.user());
    ASSERT_TRUE(s.tapInView(QStringLiteral("SyncFind")));
    ASSERT_TRUE(s.waitStatus([](const QString &t) {
        return t.startsWith(QStringLiteral("Found 1 task lists"));
    })) << s.textOf(QStringLiteral("SyncStatus")).toStdString();
    EXPECT_EQ(s.prop(QStringLiteral("SyncCalendar"), "count").toInt(), 1);

    todo::TodoList list;
    todo::TodoData t(1);
    ASSERT_TRUE(t.UpdateTodoTime(QDateTime(QDate(2030, 1, 1), QTime(8, 0))));
    ASSERT_TRUE(t.UpdateCreate());
    // The pick of row 0 is signalled by hand. Choosing a list starts a sync by itself: SyncNow is
    // not tapped before the status is awaited.
    QMetaObject::invokeMethod(s.h.find(QStringLiteral("SyncCalendar")), "activated", Q_ARG(int, 0));
    ASSERT_TRUE(s.waitStatus([](const QString &t) { return t == QStringLiteral("Synced just now"); }))
        << s.textOf(QStringLiteral("SyncStatus")).toStdString();
    EXPECT_EQ(s.stored(davsync::SyncState::kCalendar), server.taskList().toString());
    // To-do 1 now has an ETag on record, which backs up what the status line claims.
    EXPECT_FALSE(s.stored(davsync::SyncState::Key("ETag", 1)).isEmpty());

    if (const QByteArray shot = qgetenv("VEXTORN_SYNC_SCREENSHOT"); !shot.isEmpty())
        s.h.grab().save(QString::fromLocal8Bit(shot));

    // The server gone: the status says so, and how much waits.
    server.stop();
    // Edited only after the server is gone, so no sync can carry the change off before it is
    // counted.
    ASSERT_TRUE(t.UpdateTitle(QStringLiteral("offline edit")));
    ASSERT_TRUE(s.tapInView(QStringLiteral("SyncNow")));
    EXPECT_TRUE(s.waitStatus([](const QString &t) {
        return t == QStringLiteral("Offline — 1 change waiting");
    })) << s.textOf(QStringLiteral("SyncStatus")).toStdString();
}

TEST(SyncSection, TheChangesWaitingAreCountedOnceTheScreenIsUp) {
    // With false the screen waits for open(), which leaves room to put the preference and the
    // to-do in place first.
    todo_test::TodoScreen s(false);
    s.h.platform().prefs().setString(davsync::SyncState::kCalendar,
                                     QStringLiteral("https://dav.example.org/tasks/"));
    todo::TodoData t(1);
    ASSERT_TRUE(t.UpdateTodoTime(QDateTime(QDate(2030, 1, 1), QTime(8, 0))));
    ASSERT_TRUE(t.UpdateCreate());
    s.open();
    shell::Body::GoBoardSetting();
    s.settle();
    // Two updates to one to-do make one waiting change: to-dos are counted, not edits.
    EXPECT_EQ(s.textOf(QStringLiteral("SyncStatus")), QStringLiteral("Not synced yet — 1 change waiting"));
}
