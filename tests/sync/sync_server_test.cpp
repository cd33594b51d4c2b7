#include <gtest/gtest.h>

#include <QDir>
#include <QTimeZone>

#include "support/qt_printers.h"
#include "sync_fixture.h"
#include "sync/ical_todo.h"
#include "sync/sync_state.h"
#include "todo/todo_notes.h"

using davsync::SyncResult;
using sync_test::DavServer;
using sync_test::SyncFixture;

namespace {

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

class OnServer : public ::testing::TestWithParam<DavServer::Kind> {
protected:
    void SetUp() override {
        davsync::SyncState::InstallDeleteHook();
        f = std::make_unique<SyncFixture>(GetParam());
        ASSERT_TRUE(f->startServer());
    }
    void TearDown() override { f.reset(); }
    void expectOk(const SyncResult &r) { EXPECT_TRUE(r.ok) << r.error.toStdString(); }
    std::unique_ptr<SyncFixture> f;
};

std::string kindName(const ::testing::TestParamInfo<DavServer::Kind> &info) {
    return info.param == DavServer::Kind::Radicale ? "Radicale" : "Xandikos";
}

} // namespace

// From the server's address alone to the task list made for the test.
TEST_P(OnServer, DiscoveryFindsTheTaskList) {
    f->use(f->a);
    davsync::CalDavClient client(davsync::HttpTransport(f->platform->http()), f->server.user(),
                                 f->server.password());
    std::optional<std::vector<davsync::CalendarInfo>> found;
    QString error;
    client.discover(f->server.root(), [&](const auto &cals, const QString &e) {
        found = cals;
        error = e;
    });
    SyncFixture::wait([&] { return found.has_value(); });
    ASSERT_TRUE(found);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString() << " " << found->size();
    bool tasks = false;
    for (const auto &c : *found)
        tasks |= c.url.path() == f->server.taskList().path() && c.todos && c.name == QStringLiteral("Tasks");
    EXPECT_TRUE(tasks);
}

// Two devices on one task list: an add, edits on each side, a tick, a delete each way; the note
// file does not grow on the way and a memo keeps its times.
TEST_P(OnServer, TwoDevicesStayTheSame) {
    const int dentist =
        f->add(f->a, QStringLiteral("Dentist"), at(2030, 3, 14, 9, 30), false, "bring the card\nline 2");
    f->add(f->a, QStringLiteral("Ideas"), at(2030, 1, 2, 7, 15), true);
    for (int i = 0; i < 101; ++i) // more than one fetch batch
        f->add(f->a, QStringLiteral("bulk %1").arg(i), at(2030, 5, 1 + i % 28, 8));
    expectOk(f->sync(f->a));
    const SyncResult first = f->sync(f->b);
    expectOk(first);
    EXPECT_EQ(first.pulled, 103);
    EXPECT_EQ(f->count(f->b), 103);
    auto d = f->byTitle(f->b, QStringLiteral("Dentist"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->todo_time, at(2030, 3, 14, 9, 30));
    EXPECT_EQ(todo::TodoNotes::GetTextFromId(d->id), QStringLiteral("bring the card\nline 2\n"));
    EXPECT_EQ(todo::TodoData::MaxId(), 103);
    auto memo = f->byTitle(f->b, QStringLiteral("Ideas"));
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->IsMemo);
    EXPECT_EQ(memo->todo_time, at(2030, 1, 2, 7, 15));

    // Edit and tick on b; nothing waits on a, so a takes both.
    todo::TodoData onB = *d;
    ASSERT_TRUE(onB.UpdateTitle(QStringLiteral("Dentist at 10")));
    ASSERT_TRUE(onB.UpdateIsDone(true));
    EXPECT_EQ(davsync::SyncEngine::WaitingChanges(), 1);
    const SyncResult fromB = f->sync(f->b);
    expectOk(fromB);
    EXPECT_EQ(fromB.pushed, 1);
    EXPECT_EQ(davsync::SyncEngine::WaitingChanges(), 0);
    const SyncResult toA = f->sync(f->a);
    expectOk(toA);
    EXPECT_EQ(toA.pulled, 1);
    EXPECT_EQ(toA.pushed, 0);
    auto onA = f->byTitle(f->a, QStringLiteral("Dentist at 10"));
    ASSERT_TRUE(onA);
    EXPECT_EQ(onA->id, dentist);
    EXPECT_TRUE(onA->IsDone);
    EXPECT_EQ(todo::TodoNotes::GetTextFromId(dentist), QStringLiteral("bring the card\nline 2\n"));

    // A sync with nothing changed moves nothing.
    const SyncResult idle = f->sync(f->a);
    expectOk(idle);
    EXPECT_EQ(idle.pulled + idle.pushed + idle.deletedHere + idle.deletedThere, 0);

    // Delete on a: gone on b, with its note file.
    f->use(f->a);
    todo::TodoList list = todo::TodoData::LoadAll();
    ASSERT_TRUE(todo::TodoData::DeleteDataById(list, dentist));
    EXPECT_EQ(davsync::SyncEngine::WaitingChanges(), 1);
    EXPECT_EQ(f->sync(f->a).deletedThere, 1);
    const int bId = d->id;
    const SyncResult del = f->sync(f->b);
    EXPECT_EQ(del.deletedHere, 1);
    EXPECT_FALSE(f->byTitle(f->b, QStringLiteral("Dentist at 10")));
    EXPECT_EQ(todo::TodoNotes::GetTextFromId(bId), QString());
    EXPECT_TRUE(f->platform->prefs().getString(davsync::SyncState::Key("Href", bId)).isEmpty());

    // And the other way.
    auto ideas = f->byTitle(f->b, QStringLiteral("Ideas"));
    list = todo::TodoData::LoadAll();
    ASSERT_TRUE(todo::TodoData::DeleteDataById(list, ideas->id));
    expectOk(f->sync(f->b));
    EXPECT_EQ(f->sync(f->a).deletedHere, 1);
    EXPECT_FALSE(f->byTitle(f->a, QStringLiteral("Ideas")));
    EXPECT_EQ(f->count(f->a), 101);
    EXPECT_EQ(f->count(f->b), 101);
}

INSTANTIATE_TEST_SUITE_P(Servers, OnServer,
                         ::testing::Values(DavServer::Kind::Radicale, DavServer::Kind::Xandikos), kindName);

class OnRadicale : public ::testing::Test {
protected:
    void SetUp() override {
        davsync::SyncState::InstallDeleteHook();
        ASSERT_TRUE(f.startServer());
    }
    SyncFixture f{DavServer::Kind::Radicale};
};

// Changed on both sides: both versions end up on both devices; deleted on one side and changed on
// the other: kept.
TEST_F(OnRadicale, ConflictsKeepBoth) {
    const int id = f.add(f.a, QStringLiteral("Paint"), at(2030, 6, 1, 8));
    ASSERT_TRUE(f.sync(f.a).ok);
    ASSERT_TRUE(f.sync(f.b).ok);
    auto onB = f.byTitle(f.b, QStringLiteral("Paint"));
    ASSERT_TRUE(onB->UpdateTitle(QStringLiteral("Paint blue")));
    f.use(f.a);
    todo::TodoData onA = todo::TodoData::LoadAll().front();
    ASSERT_EQ(onA.id, id);
    ASSERT_TRUE(onA.UpdateTitle(QStringLiteral("Paint red")));

    ASSERT_TRUE(f.sync(f.b).ok);
    const SyncResult r = f.sync(f.a);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.conflicts, 1);
    ASSERT_TRUE(f.sync(f.b).ok);
    for (sync_test::Device *d : {&f.a, &f.b}) {
        EXPECT_TRUE(f.byTitle(*d, QStringLiteral("Paint red")));
        EXPECT_TRUE(f.byTitle(*d, QStringLiteral("Paint blue (conflict)")));
        EXPECT_EQ(f.count(*d), 2);
    }

    // The same edit on both sides is no conflict.
    for (sync_test::Device *d : {&f.a, &f.b})
        ASSERT_TRUE(f.byTitle(*d, QStringLiteral("Paint red"))->UpdateTitle(QStringLiteral("Paint it")));
    ASSERT_TRUE(f.sync(f.a).ok);
    EXPECT_EQ(f.sync(f.b).conflicts, 0);
    EXPECT_EQ(f.count(f.b), 2);

    // Deleted on b, changed on a: it stays on both.
    f.use(f.b);
    todo::TodoList list = todo::TodoData::LoadAll();
    ASSERT_TRUE(todo::TodoData::DeleteDataById(list, f.byTitle(f.b, QStringLiteral("Paint it"))->id));
    ASSERT_TRUE(f.byTitle(f.a, QStringLiteral("Paint it"))->UpdateTitle(QStringLiteral("Paint it twice")));
    ASSERT_TRUE(f.sync(f.a).ok);
    ASSERT_TRUE(f.sync(f.b).ok);
    EXPECT_TRUE(f.byTitle(f.b, QStringLiteral("Paint it twice")));
    ASSERT_TRUE(f.sync(f.a).ok);
    EXPECT_TRUE(f.byTitle(f.a, QStringLiteral("Paint it twice")));
}

// Another client (python3-caldav) edits a to-do and adds one of its own: the edits come here, and
// what it set that this app has no field for survives an edit made here.
TEST_F(OnRadicale, AnotherClientsEditsAndPropertiesSurvive) {
    f.add(f.a, QStringLiteral("Mow"), at(2030, 7, 1, 18));
    ASSERT_TRUE(f.sync(f.a).ok);
    f.use(f.a);
    const QString uid = f.platform->prefs().getString(davsync::SyncState::Key("Uid", 1));
    ASSERT_FALSE(uid.isEmpty());
    ASSERT_TRUE(f.otherClient({"edit", uid, "Mow the lawn"}));
    ASSERT_TRUE(f.otherClient({"add", "phone-1", "Call the plumber"}));

    const SyncResult r = f.sync(f.a);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.pulled, 2);
    auto mow = f.byTitle(f.a, QStringLiteral("Mow the lawn"));
    ASSERT_TRUE(mow);
    auto plumber = f.byTitle(f.a, QStringLiteral("Call the plumber"));
    ASSERT_TRUE(plumber);
    EXPECT_EQ(plumber->todo_time.toUTC(), QDateTime(QDate(2030, 1, 2), QTime(3, 0), QTimeZone::utc()));

    ASSERT_TRUE(mow->UpdateTitle(QStringLiteral("Mow the lawn, front only")));
    ASSERT_TRUE(plumber->UpdateIsDone(true));
    ASSERT_EQ(f.sync(f.a).pushed, 2);
    const auto mowText = f.otherClient({"show", uid});
    ASSERT_TRUE(mowText);
    EXPECT_TRUE(mowText->contains(QStringLiteral("SUMMARY:Mow the lawn\\, front only")))
        << mowText->toStdString();
    EXPECT_TRUE(mowText->contains(QStringLiteral("GARDEN")));
    const auto plumberText = f.otherClient({"show", "phone-1"});
    ASSERT_TRUE(plumberText);
    for (const char *kept : {"PRIORITY:1", "CATEGORIES:WORK", "STATUS:COMPLETED"})
        EXPECT_TRUE(plumberText->contains(QLatin1String(kept))) << kept << plumberText->toStdString();
}

// A wrong password is said in plain words and changes nothing here.
TEST_F(OnRadicale, WrongPasswordIsSaid) {
    f.add(f.a, QStringLiteral("Secret"), at(2030, 1, 1, 8));
    const SyncResult r = f.sync(f.a, {}, QStringLiteral("wrong"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Wrong user name or password"));
    f.use(f.a);
    EXPECT_EQ(davsync::SyncEngine::WaitingChanges(), 1);
    EXPECT_TRUE(f.sync(f.a).ok);
    EXPECT_EQ(davsync::SyncEngine::WaitingChanges(), 0);
}

// The server stops midway through an upload: what went out stays sent, the rest waits, and the next
// sync sends the rest, each to-do once.
TEST_F(OnRadicale, ServerStoppedMidwayLosesNothing) {
    for (int i = 0; i < 30; ++i)
        f.add(f.a, QStringLiteral("t%1").arg(i), at(2030, 3, 1 + i, 8));
    int puts = 0;
    auto stopAfterTen = [&](davsync::DavTransport inner) -> davsync::DavTransport {
        return [&, inner](const davsync::DavRequest &r, std::function<void(const davsync::DavReply &)> done) {
            if (r.verb == "PUT" && ++puts == 11)
                f.server.stop();
            inner(r, std::move(done));
        };
    };
    const SyncResult cut = f.sync(f.a, stopAfterTen);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.error, QStringLiteral("Offline: the server does not answer"));
    // Those under way when it stopped may have gone out too.
    EXPECT_GE(cut.pushed, 10);
    EXPECT_LT(cut.pushed, 30);
    EXPECT_EQ(davsync::SyncEngine::WaitingChanges(), 30 - cut.pushed);

    ASSERT_TRUE(f.server.start());
    const SyncResult rest = f.sync(f.a);
    ASSERT_TRUE(rest.ok) << rest.error.toStdString();
    EXPECT_EQ(rest.pushed, 30 - cut.pushed);
    EXPECT_EQ(davsync::SyncEngine::WaitingChanges(), 0);
    const SyncResult other = f.sync(f.b);
    EXPECT_EQ(other.pulled, 30);
    EXPECT_EQ(f.count(f.b), 30);
}

// A resource the server hands out that is no usable VTODO is skipped with a log line; the others
// come through.
TEST_F(OnRadicale, MalformedResourceIsSkipped) {
    f.add(f.a, QStringLiteral("fine"), at(2030, 1, 1, 8));
    f.add(f.a, QStringLiteral("broken"), at(2030, 1, 2, 8));
    ASSERT_TRUE(f.sync(f.a).ok);
    auto breakOne = [](davsync::DavTransport inner) -> davsync::DavTransport {
        return [inner](const davsync::DavRequest &r, std::function<void(const davsync::DavReply &)> done) {
            inner(r, [done](davsync::DavReply reply) {
                // The broken one's UID goes missing on the way.
                const int at = reply.body.indexOf("SUMMARY:broken");
                if (at > 0) {
                    const int start = reply.body.lastIndexOf("BEGIN:VTODO", at);
                    const int uid = reply.body.indexOf("UID:", start);
                    if (uid > 0 && uid < reply.body.indexOf("END:VTODO", start))
                        reply.body.replace(uid, 4, "X-NOUID:");
                }
                done(reply);
            });
        };
    };
    const SyncResult r = f.sync(f.b, breakOne);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(r.pulled, 1);
    EXPECT_TRUE(f.byTitle(f.b, QStringLiteral("fine")));
    EXPECT_FALSE(f.byTitle(f.b, QStringLiteral("broken")));
}
