/*
 * Tests moving to-dos through .ics files, both our own export and a file in another app's style.
 * The fixture opens a platform on one of two temporary folders, and the store's static calls work
 * on whichever is open, so use() must come before any to-do is added or loaded. One test exports
 * from the first folder and imports into the second; the other imports the same text twice,
 * without and then with events, and checks the counts, the list and the store.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QTemporaryDir>
#include <QTimeZone>

#include "platform/platform.h"
#include "support/qt_printers.h"
#include "sync/ics_file.h"
#include "sync/sync_state.h"
#include "todo/file_io.h"
#include "todo/todo_data.h"
#include "todo/todo_notes.h"

using davsync::IcsFile;

namespace {

// The result is in the machine's local time, so expectations about zoned times below compare in
// UTC instead.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// Two data folders, one in use at a time.
class IcsFileTest : public ::testing::Test {
protected:
    // The old platform is destroyed before the new one is built; a plain assignment would build
    // the new one while the old still exists.
    void use(QTemporaryDir &d) {
        platform.reset();
        platform = std::make_unique<platform::Platform>(platform::Folders::under(d.path()), false);
    }
    // The list is loaded afresh on each call so that NewId() sees the to-dos added before. The
    // Update calls store the new one, with no separate save, and later LoadAll() calls find it.
    todo::TodoData add(const QString &title, const QDateTime &when, bool memo = false) {
        todo::TodoList list = todo::TodoData::LoadAll();
        todo::TodoData t(todo::TodoData::NewId(list));
        t.IsMemo = memo;
        t.UpdateTodoTime(when);
        t.UpdateCreate();
        t.UpdateTitle(title);
        return t;
    }
    // Members are destroyed in reverse order, so the platform goes before the folders it uses are
    // removed.
    QTemporaryDir a, b;
    std::unique_ptr<platform::Platform> platform;
};

// Every mapped field of every to-do, through a file, into another data folder; a second import of
// the same file adds nothing.
TEST_F(IcsFileTest, ExportedFileImportsUnchanged) {
    use(a);
    todo::TodoData dentist = add(QStringLiteral("Dentist"), at(2030, 3, 14, 9, 30));
    ASSERT_TRUE(dentist.UpdateIsNotify(true));
    ASSERT_TRUE(dentist.UpdateRemindOffset(todo::TodoData::RemindOffset::Minutes15));
    // Newline, semicolon, comma and backslash all need escaping in iCalendar text, so this note
    // tests both directions.
    todo::FileIo::Write(todo::TodoNotes::_get_filename(dentist.id), QStringLiteral("card\nand ; , \\ text"));
    add(QStringLiteral("Ideas 家"), at(2030, 1, 2, 7, 15), true);
    todo::TodoData weekly = add(QStringLiteral("Bins"), at(2030, 1, 7, 19, 0));
    // 7 January 2030 is a Monday, so the first occurrence fits the rule.
    ASSERT_TRUE(weekly.UpdateRepeat(QStringLiteral("FREQ=WEEKLY;BYDAY=MO"), at(2030, 1, 7, 19, 0)));
    todo::TodoData done = add(QStringLiteral("Taxes"), at(2030, 4, 30, 12, 0));
    ASSERT_TRUE(done.UpdateIsDone(true));
    const todo::TodoList before = todo::TodoData::LoadAll();
    // The file lies in the first folder, which stays on disk while the second is in use.
    const QString path = a.filePath(QStringLiteral("out.ics"));
    ASSERT_TRUE(IcsFile::ExportToFile(before, path, nullptr));

    use(b);
    todo::TodoList list = todo::TodoData::LoadAll();
    IcsFile::ImportResult r = IcsFile::ImportFile(list, path, false);
    EXPECT_EQ(r.added, 4);
    const todo::TodoList after = todo::TodoData::LoadAll();
    ASSERT_EQ(after.size(), before.size());
    // Comparing by index also requires the import to keep the order of the export.
    for (std::size_t i = 0; i < after.size(); ++i) {
        const todo::TodoData &x = before[i], &y = after[i];
        SCOPED_TRACE(x._title.toStdString());
        EXPECT_EQ(y._title, x._title);
        EXPECT_EQ(y.todo_time, x.todo_time);
        EXPECT_EQ(y.lookup_time, x.lookup_time);
        EXPECT_EQ(y.IsMemo, x.IsMemo);
        EXPECT_EQ(y.IsNotify, x.IsNotify);
        EXPECT_EQ(y.IsDone, x.IsDone);
        EXPECT_EQ(y.repeat_rule, x.repeat_rule);
        EXPECT_EQ(y.repeat_start, x.repeat_start);
        EXPECT_EQ(y.remind_offset, x.remind_offset);
    }
    // The first to-do is Dentist. Its note comes back with a newline at the end that the text
    // written above did not have.
    EXPECT_EQ(todo::TodoNotes::GetTextFromId(after[0].id), QStringLiteral("card\nand ; , \\ text\n"));

    list = todo::TodoData::LoadAll();
    // The four to-dos are recognised as already present and counted as skipped, and the store
    // still holds four.
    r = IcsFile::ImportFile(list, path, false);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(r.skipped, 4);
    EXPECT_EQ(todo::TodoData::LoadAll().size(), 4u);
}

// A file another calendar app wrote: to-dos with their zones and properties, an event taken only on
// request, a component without UID skipped, an override of one occurrence not a to-do of its own.
TEST_F(IcsFileTest, FileOfAnotherApp) {
    const QByteArray file =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
        "TZOFFSETFROM:+0900\r\nTZOFFSETTO:+0900\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VTODO\r\nUID:t1\r\nSUMMARY:Call Ken\r\nDUE;TZID=Asia/Tokyo:20300601T090000\r\n"
        "PRIORITY:3\r\nEND:VTODO\r\n"
        "BEGIN:VTODO\r\nSUMMARY:no uid\r\nEND:VTODO\r\n"
        "BEGIN:VEVENT\r\nUID:e1\r\nSUMMARY:Standup\r\nDTSTART:20300602T010000Z\r\n"
        "RRULE:FREQ=DAILY\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:e1\r\nRECURRENCE-ID:20300603T010000Z\r\nSUMMARY:Standup moved\r\n"
        "DTSTART:20300603T020000Z\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    use(a);
    todo::TodoList list;
    IcsFile::ImportResult r = IcsFile::Import(list, file, false);
    EXPECT_EQ(r.added, 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]._title, QStringLiteral("Call Ken"));
    // 09:00 in Tokyo, nine hours ahead of UTC, is 00:00 UTC on the same day.
    EXPECT_EQ(list[0].todo_time.toUTC(), QDateTime(QDate(2030, 6, 1), QTime(0, 0), QTimeZone::utc()));
    // Its own text is kept for the server, PRIORITY included.
    EXPECT_TRUE(
        platform->prefs().getString(davsync::SyncState::Key("Base", list[0].id)).contains("PRIORITY:3"));

    r = IcsFile::Import(list, file, true);
    EXPECT_EQ(r.added, 1);
    // The component without UID and the moved occurrence add nothing to this count either; the one
    // skipped is t1.
    EXPECT_EQ(r.skipped, 1); // Call Ken is here already
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]._title, QStringLiteral("Standup"));
    EXPECT_EQ(list[1].todo_time.toUTC(), QDateTime(QDate(2030, 6, 2), QTime(1, 0), QTimeZone::utc()));
    // The import must have saved both to-dos, not just appended them to the list passed in.
    EXPECT_EQ(todo::TodoData::LoadAll().size(), 2u);

    QString why;
    EXPECT_TRUE(IcsFile::Parse("not a calendar", false, &why).empty());
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
