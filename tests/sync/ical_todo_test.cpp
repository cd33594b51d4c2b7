#include <gtest/gtest.h>

#include <QTimeZone>

#include "support/qt_printers.h"
#include "sync/ical_todo.h"

using davsync::IcalTodo;
using davsync::TodoFields;

namespace {

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

TodoFields fields(const QString &title, const QDateTime &when, bool memo = false, bool notify = false,
                  const QString &note = {}) {
    TodoFields f;
    f.uid = QStringLiteral("uid-1@test");
    f.title = title;
    f.note = note;
    f.todoTime = when;
    f.lookupTime = local(2026, 1, 2, 3, 4, 5);
    f.isMemo = memo;
    f.isNotify = notify;
    return f;
}

void expectSame(const TodoFields &a, const TodoFields &b) {
    EXPECT_EQ(a.uid, b.uid);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.note, b.note);
    EXPECT_EQ(a.isMemo, b.isMemo);
    EXPECT_EQ(a.isNotify, b.isNotify);
    EXPECT_EQ(a.todoTime, b.todoTime);
    EXPECT_EQ(a.lookupTime, b.lookupTime);
    EXPECT_EQ(a.isDone, b.isDone);
    EXPECT_EQ(a.doneTime, b.doneTime);
    EXPECT_EQ(IcalTodo::NormalRule(a.repeatRule), IcalTodo::NormalRule(b.repeatRule));
    EXPECT_EQ(a.repeatStart, b.repeatStart);
    EXPECT_EQ(a.remindOffset, b.remindOffset);
}

// A resource another client wrote: its own properties, a second component and an alarm.
const QByteArray kForeign = "BEGIN:VCALENDAR\r\n"
                            "VERSION:2.0\r\n"
                            "PRODID:-//Other//Client//EN\r\n"
                            "BEGIN:VTIMEZONE\r\n"
                            "TZID:Europe/Berlin\r\n"
                            "BEGIN:STANDARD\r\n"
                            "DTSTART:19701025T030000\r\n"
                            "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                            "TZOFFSETFROM:+0200\r\n"
                            "TZOFFSETTO:+0100\r\n"
                            "END:STANDARD\r\n"
                            "BEGIN:DAYLIGHT\r\n"
                            "DTSTART:19700329T020000\r\n"
                            "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                            "TZOFFSETFROM:+0100\r\n"
                            "TZOFFSETTO:+0200\r\n"
                            "END:DAYLIGHT\r\n"
                            "END:VTIMEZONE\r\n"
                            "BEGIN:VTODO\r\n"
                            "UID:foreign-7\r\n"
                            "DTSTAMP:20260101T000000Z\r\n"
                            "SUMMARY:Buy paint\r\n"
                            "DUE;TZID=Europe/Berlin:20260704T150000\r\n"
                            "CATEGORIES:HOME,SHOPPING\r\n"
                            "PRIORITY:2\r\n"
                            "ATTACH:https://example.org/colour.png\r\n"
                            "X-OTHER-APP-FLAG:kept\r\n"
                            "BEGIN:VALARM\r\n"
                            "ACTION:AUDIO\r\n"
                            "TRIGGER:-PT15M\r\n"
                            "END:VALARM\r\n"
                            "END:VTODO\r\n"
                            "END:VCALENDAR\r\n";

} // namespace

// Every mapped field comes back as it went, for the kinds of to-do the store holds.
TEST(IcalTodo, MappedFieldsRoundTrip) {
    const std::vector<TodoFields> cases = {
        fields(QStringLiteral("Dentist"), local(2026, 3, 14, 9, 30)),
        fields(QStringLiteral("Reminder set"), local(2026, 12, 31, 23, 59, 59), false, true),
        fields(QStringLiteral("Memo: 家の鍵"), local(2026, 2, 28, 8, 0), true, false,
               QStringLiteral("line one\nline two, with ; and , and \\\n\nالعربية")),
        fields(QString(), QDateTime()), // never titled, no time
        fields(QStringLiteral("Leap day"), local(2028, 2, 29, 0, 0)),
    };
    std::vector<TodoFields> more;
    TodoFields done = fields(QStringLiteral("Ticked"), local(2026, 4, 1, 10, 0));
    done.isDone = true;
    done.doneTime = local(2026, 4, 1, 11, 12, 13);
    more.push_back(done);
    // Repeats, each with its first occurrence; one across a daylight-saving change (floating time).
    for (const char *rule : {"FREQ=WEEKLY;BYDAY=MO,TH;COUNT=10", "FREQ=MONTHLY;BYDAY=-1FR",
                             "FREQ=DAILY;UNTIL=20261231", "FREQ=YEARLY;INTERVAL=2"}) {
        TodoFields r = fields(QString::fromLatin1(rule), local(2026, 3, 26, 9, 0));
        r.repeatRule = QString::fromLatin1(rule);
        r.repeatStart = local(2026, 3, 2, 9, 0);
        more.push_back(r);
    }
    for (int offset : {5, 15, 30, 60, -1}) {
        TodoFields r = fields(QStringLiteral("offset %1").arg(offset), local(2026, 6, 1, 7, 45), false, true);
        r.remindOffset = offset;
        more.push_back(r);
    }
    std::vector<TodoFields> all = cases;
    all.insert(all.end(), more.begin(), more.end());
    for (const TodoFields &f : all) {
        SCOPED_TRACE(f.title.toStdString());
        QString why;
        const auto back = IcalTodo::Read(IcalTodo::Write(f), &why);
        ASSERT_TRUE(back) << why.toStdString();
        expectSame(*back, f);
        EXPECT_TRUE(back->sameContent(f));
        EXPECT_EQ(back->fingerprint(), f.fingerprint());
    }
}

// A memo is a date in iCalendar (its meaning); the exact time rides in an X- property.
TEST(IcalTodo, MemoIsADateWithItsTimeKept) {
    const QByteArray text = IcalTodo::Write(fields(QStringLiteral("m"), local(2026, 5, 6, 7, 8, 9), true));
    EXPECT_TRUE(text.contains("DUE;VALUE=DATE:20260506")) << text.constData();
    EXPECT_TRUE(text.contains("X-VEXTORN-MEMO:TRUE"));
    EXPECT_FALSE(text.contains("BEGIN:VALARM")); // a memo has no reminder
}

// Other clients' properties and components survive an edit of the mapped ones; their alarm stands
// for the reminder and is left as it is.
TEST(IcalTodo, UnknownPropertiesSurviveAnEdit) {
    auto read = IcalTodo::Read(kForeign);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, QStringLiteral("Buy paint"));
    // 15:00 in Berlin (summer, UTC+2) is 13:00 UTC, whatever this machine's zone.
    EXPECT_EQ(read->todoTime.toUTC(), QDateTime(QDate(2026, 7, 4), QTime(13, 0), QTimeZone::utc()))
        << read->todoTime.toUTC().toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(read->isNotify);

    TodoFields edited = *read;
    edited.title = QStringLiteral("Buy blue paint");
    const QByteArray out = IcalTodo::Write(edited, kForeign);
    // libical writes a list of categories as one property per value, which means the same.
    for (const char *kept :
         {"CATEGORIES:HOME", "CATEGORIES:SHOPPING", "PRIORITY:2", "ATTACH:https://example.org/colour.png",
          "X-OTHER-APP-FLAG:kept", "ACTION:AUDIO", "TRIGGER:-PT15M", "DUE;TZID=Europe/Berlin:20260704T150000",
          "TZID:Europe/Berlin"})
        EXPECT_TRUE(out.contains(kept)) << kept << "\n" << out.constData();
    EXPECT_TRUE(out.contains("SUMMARY:Buy blue paint"));
    EXPECT_TRUE(out.contains("LAST-MODIFIED:"));

    // Turning the reminder off removes the alarms; a changed time replaces DUE.
    edited.isNotify = false;
    edited.todoTime = edited.todoTime.addSecs(3600);
    const QByteArray out2 = IcalTodo::Write(edited, out);
    EXPECT_FALSE(out2.contains("BEGIN:VALARM"));
    auto back = IcalTodo::Read(out2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->todoTime, edited.todoTime);
    EXPECT_TRUE(out2.contains("CATEGORIES:SHOPPING"));
}

// Another client's done mark and its 15-minute alarm read as the store's done and offset; unticking
// here gives the text NEEDS-ACTION and no completion time.
TEST(IcalTodo, DoneAndAlarmOffsetOfAnotherClient) {
    QByteArray text = kForeign;
    text.replace("PRIORITY:2\r\n", "PRIORITY:2\r\nSTATUS:COMPLETED\r\nCOMPLETED:20260705T080000Z\r\n");
    auto read = IcalTodo::Read(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isDone);
    EXPECT_EQ(read->doneTime.toUTC(), QDateTime(QDate(2026, 7, 5), QTime(8, 0), QTimeZone::utc()));
    EXPECT_EQ(read->remindOffset, 15);
    TodoFields open = *read;
    open.isDone = false;
    const QByteArray out = IcalTodo::Write(open, text);
    EXPECT_TRUE(out.contains("STATUS:NEEDS-ACTION"));
    EXPECT_FALSE(out.contains("COMPLETED:"));
    EXPECT_TRUE(out.contains("TRIGGER:-PT15M")); // the offset did not change: their alarm stays
}

// Writing the fields a text already holds changes nothing in it.
TEST(IcalTodo, UnchangedFieldsLeaveTheTextAlone) {
    const QByteArray once =
        IcalTodo::Write(fields(QStringLiteral("a"), local(2026, 1, 1, 8, 0), false, true, "n"));
    EXPECT_EQ(IcalTodo::Write(*IcalTodo::Read(once), once), once);
}

TEST(IcalTodo, BadTextsAreRefusedWithAReason) {
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"not iCalendar", "hello"},
        {"no VTODO",
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
        {"no UID",
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nSUMMARY:x\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"},
    };
    for (const auto &[name, text] : cases) {
        QString why;
        EXPECT_FALSE(IcalTodo::Read(text, &why)) << name;
        EXPECT_FALSE(why.isEmpty()) << name;
    }
}

// An event read on request: its start is the to-do's time.
TEST(IcalTodo, EventsOnlyOnRequest) {
    const QByteArray event =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:ev-1\r\nSUMMARY:Meeting\r\n"
        "DTSTART:20260310T100000Z\r\nDTEND:20260310T110000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    EXPECT_FALSE(IcalTodo::Read(event));
    auto f = IcalTodo::Read(event, nullptr, IcalTodo::Accept::TodosAndEvents);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title, QStringLiteral("Meeting"));
    EXPECT_EQ(f->todoTime.toUTC(), QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::utc()));
}
