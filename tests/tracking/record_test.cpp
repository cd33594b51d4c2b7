/*
 * Checks how sleep records are turned into text, kept in a key-value store and read back. The
 * plain tests pass fixed times and texts to the record and JSON functions, while the store tests
 * set the fixture's clock, run an operation and compare the raw texts left under history,
 * activeRecord and UniqueId. A running sleep sits under activeRecord with id 0, and ending it
 * moves it into history under the number held by UniqueId. Expected texts are compared exactly, so
 * a changed member order, spacing or rounding fails here. Unreadable input has to raise
 * RecordError.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QLocale>

#include <nlohmann/json.hpp>

#include "support/qt_printers.h"
#include "support/scene_harness.h"
#include "tracking/record_manager.h"
#include "tracking/records_manager.h"
#include "tracking/time_record_utility.h"
#include "tracking_fixture.h"

using namespace tracking;
using tracking_test::at;
using tracking_test::mil;
using tracking_test::rec;
using tracking_test::StoreTest;

namespace {

// Ten thousand of these make a millisecond, so 1000 ticks are 0.1 ms and 1234 ticks are 0.1234 ms
// in the cases below.
constexpr std::int64_t kTick = 1; // 100 ns

// The two times lie 29,730,000 ms apart, which is 8 h 15 min 30 s. Several tests compare against
// this exact text, so its member order and lack of spaces are part of the expectation.
const char *kExampleJson = R"({"id":1,"startMil":"63751444200000","endMil":"63751473930000","hint":""})";

} // namespace

// Zero is midnight of 1 January of year 1, and the last accepted millisecond is the end of year
// 9999. The number of decimals depends on the size of the value: 63751444200000 already uses 14
// digits, so 0.1234 ms is cut to .1, while 5 ticks alone still come out in full as 0.0005.
TEST(TimeText, WritesMillisecondsSinceTheClocksZero) {
    struct Case {
        DateTime time;
        const char *text;
    } cases[] = {
        {at(2021, 3, 15, 22, 30), "63751444200000"},
        {at(2021, 3, 16, 6, 45, 30), "63751473930000"},
        {at(1, 1, 1), "0"},
        {at(1, 1, 1, 0, 0, 0, 1), "1"},
        {at(9999, 12, 31, 23, 59, 59, 999), "315537897599999"},
        // A fraction of a millisecond: 15 significant digits leave one decimal here.
        {at(2021, 3, 15, 22, 30).plus({1000 * kTick}), "63751444200000.1"},
        {at(2021, 3, 15, 22, 30).plus({1234 * kTick}), "63751444200000.1"},
        {DateTime{5 * kTick}, "0.0005"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Record::toDateTimeMil(c.time), c.text) << c.text;
}

// Reading yields whole milliseconds: .4 falls back to the base time, while .5 moves one
// millisecond up, so 63751444199999,5 lands exactly on the base. Surrounding spaces and exponent
// notation are accepted too, which means 6.37514442E13 is the same time as the plain digits.
TEST(TimeText, ReadsEitherDecimalSeparatorAndRoundsHalvesAwayFromZero) {
    const DateTime base = at(2021, 3, 15, 22, 30);
    struct Case {
        const char *text;
        DateTime expected;
    } cases[] = {
        {"63751444200000", base},
        {"63751444200000.4", base},
        {"63751444200000.5", base.plus({TimeSpan::TicksPerMillisecond})},
        {"63751444200000,5", base.plus({TimeSpan::TicksPerMillisecond})},
        {"63751444199999,5", base},
        {" 63751444200000 ", base},
        {"6.37514442E13", base},
        {"0.5", DateTime{TimeSpan::TicksPerMillisecond}},
        {"315537897599999", at(9999, 12, 31, 23, 59, 59, 999)},
    };
    // Comparing ticks instead of the texts shows that the fraction is really gone after reading.
    for (const auto &c : cases)
        EXPECT_EQ(Record::toDateTime(c.text).ticks, c.expected.ticks) << c.text;
}

// The texts fail for different reasons: nothing to read, trailing characters, words that a
// floating-point parser may accept, and values outside the clock's range. -0.6 would round to -1,
// below zero, and 315537897600000 is one millisecond past the end of year 9999.
TEST(TimeText, TextsThatAreNoTimeFail) {
    for (const char *text :
         {"", " ", "abc", "12x", "1.2.3", "nan", "inf", "-1", "-0.6", "315537897600000", "1e300"})
        EXPECT_THROW(Record::toDateTime(text), RecordError) << '"' << text << '"';
    // An empty start is "not tracking"; asking for its time is a failure, not the clock's zero.
    EXPECT_THROW(Record().getStartDateTime(), RecordError);
}

TEST(TimeText, WritesTheDevicesDecimalSeparatorAndReadsItBack) {
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back. The default is shared by the whole process, and a German one left behind would
    // change the decimal separator in later tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const DateTime t = at(2021, 3, 15, 22, 30).plus({1000 * kTick});
    const std::string text = Record::toDateTimeMil(t);
    QLocale::setDefault(previous);
    EXPECT_EQ(text, "63751444200000,1");
    // The previous locale is active again at this point, so the comma has to be understood
    // whatever the default is. The 0.1 ms that was written is rounded away.
    EXPECT_EQ(Record::toDateTime(text), at(2021, 3, 15, 22, 30)); // read back to whole milliseconds
}

// Fixes the compact form: members in the order id, startMil, endMil, hint, no spaces, and unset
// times as empty strings instead of null or a missing member.
TEST(RecordJson, ExampleRecordAndEmptyFormsAreExact) {
    const Record r = rec(1, at(2021, 3, 15, 22, 30), at(2021, 3, 16, 6, 45, 30));
    EXPECT_EQ(toJson(r), kExampleJson);
    EXPECT_EQ(toJson(Record{}), R"({"id":0,"startMil":"","endMil":"","hint":""})");
    EXPECT_EQ(toJson(Records{}), R"({"records":[]})");
    EXPECT_EQ(toJson(Records{{r, Record(2, "1", "2", "x")}}),
              std::string(R"({"records":[)") + kExampleJson +
                  R"(,{"id":2,"startMil":"1","endMil":"2","hint":"x"}]})");
}

// Covers what is easily lost on the way: quotes, a backslash, a line break and non-ASCII
// characters in the hint, a negative id and the largest 32-bit id.
TEST(RecordJson, RoundTripKeepsEveryField) {
    const Records history{{Record(7, "63751444200000", "63751473930000", "Träume \"laut\"\n\\ ☾"),
                           Record(-3, "", "", ""), Record(INT32_MAX, "1", "", "")}};
    const Records back = recordsFromJson(toJson(history));
    // Has to stop the test on a wrong size, because the loop indexes three records.
    ASSERT_EQ(back.records.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.records[i].id, history.records[i].id);
        EXPECT_EQ(back.records[i].startMil, history.records[i].startMil);
        EXPECT_EQ(back.records[i].endMil, history.records[i].endMil);
        EXPECT_EQ(back.records[i].hint, history.records[i].hint);
    }
}

// The writer escapes as nlohmann's own serialiser does, member order included.
TEST(RecordJson, WriterMatchesAnOrderedJsonDump) {
    // The nul is added as a separate char because a string built from a literal would end at it.
    // The hint then holds short escapes such as \t and \b, control characters without one, and
    // characters of two, three and four UTF-8 bytes.
    const Records history{
        {Record(3, "63751444200000.1", "",
                std::string("tab\tquote\"back\\nl\ncr\rbs\bff\fnul") + '\0' + "\x01\x1f del\x7f é ☾ 𝄞"),
         Record(-7, "x", "y", "")}};
    // ordered_json keeps members in the order they were added. The default json type sorts them by
    // name and would put endMil before id, so its dump could not be compared as text.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Record &r : history.records)
        list.push_back({{"id", r.id}, {"startMil", r.startMil}, {"endMil", r.endMil}, {"hint", r.hint}});
    EXPECT_EQ(toJson(history), nlohmann::ordered_json({{"records", list}}).dump());
    EXPECT_EQ(recordsFromJson(toJson(history)), history);
}

// A member that is null counts as missing, and an unknown member is skipped together with all it
// contains.
TEST(RecordJson, ReadsMissingMembersAsDefaultsAndIgnoresUnknownOnes) {
    EXPECT_EQ(recordFromJson("{}"), Record{});
    EXPECT_EQ(recordFromJson(R"( { "hint" : "h", "extra": [1, {"a": null}], "id": 4, "startMil": null } )"),
              Record(4, "", "", "h"));
    EXPECT_TRUE(recordsFromJson("{}").records.empty());
    EXPECT_TRUE(recordsFromJson(R"({"records":null})").records.empty());
    // The inner records under v must not be taken for the real list, and the empty object in the
    // list still gives a record with default values. -2147483648 is the lowest id that fits.
    EXPECT_EQ(recordsFromJson(R"({"v":{"records":[1]},"records":[{"id":-2147483648,"x":{"y":[{}]}},{}]})"),
              (Records{{Record(INT32_MIN, "", "", ""), Record{}}}));
}

// A member of the wrong type is an error, unlike a missing one. The numbers 1.5 and 2147483648 are
// refused as ids because they are no 32-bit integers, and a JSON string that contains "{}" is not
// taken for an object. Text cut off after a complete part fails as well.
TEST(RecordJson, TextOfAnotherShapeFails) {
    for (const char *text :
         {"", "   ", "not json", "{", R"({"id":1,)", "[]", "null", "42", R"("{}")", R"({"id":"1"})",
          R"({"id":1.5})", R"({"id":2147483648})", R"({"startMil":5})", R"({"hint":{}})"})
        EXPECT_THROW(recordFromJson(text), RecordError) << text;
    for (const char *text : {"", "[]", R"({"records":{}})", R"({"records":[1]})",
                             R"({"records":[{"id":true}]})", R"({"records":[{}],)", R"({"records":"[]"})"})
        EXPECT_THROW(recordsFromJson(text), RecordError) << text;
}

// Walks one whole sleep through an empty store: idle, started, ended, idle again.
TEST_F(StoreTest, FirstRunIsIdleWithAnEmptyHistoryAndHandsOutIdOne) {
    EXPECT_EQ(RecordManager::getActiveTimeRecord(), Record{});
    EXPECT_FALSE(RecordManager::getActiveTimeRecord().isTracking());
    EXPECT_TRUE(RecordsManager::GetHistory().records.empty());
    EXPECT_FALSE(RecordManager::getLongestSleepRecord());

    RecordManager::endRecording(); // idle: changes nothing
    // The reads above answered with defaults and must not have written those defaults back.
    EXPECT_EQ(prefs().count(), 0);

    now = at(2021, 3, 15, 22, 30);
    RecordManager::startRecording();
    // The running record keeps id 0. A number is taken when the sleep ends, so starting leaves
    // UniqueId alone.
    EXPECT_EQ(stored("activeRecord"), R"({"id":0,"startMil":"63751444200000","endMil":"","hint":""})");
    EXPECT_TRUE(RecordManager::getActiveTimeRecord().isTracking());
    now = at(2021, 3, 16, 6, 45, 30);
    RecordManager::endRecording();

    EXPECT_EQ(stored("history"), QStringLiteral(R"({"records":[%1]})").arg(QLatin1String(kExampleJson)));
    // UniqueId holds the number to hand out next: the sleep received 1, and 2 is waiting.
    EXPECT_EQ(stored("UniqueId"), "2");
    // Ending writes the empty record back under the key and does not remove the key.
    EXPECT_EQ(stored("activeRecord"), R"({"id":0,"startMil":"","endMil":"","hint":""})");
    EXPECT_FALSE(RecordManager::getActiveTimeRecord().isTracking());
}

TEST_F(StoreTest, StartingTwiceKeepsOneRunningRecordWithTheLaterStart) {
    // The stored hint shows that starting replaces the start time alone and that ending carries
    // the hint into the history.
    store("activeRecord", R"({"id":0,"startMil":"","endMil":"","hint":"keep"})");
    now = at(2021, 3, 15, 22, 0);
    RecordManager::startRecording();
    now = at(2021, 3, 15, 23, 0);
    RecordManager::startRecording();
    EXPECT_EQ(RecordManager::getActiveTimeRecord(), Record(0, mil(at(2021, 3, 15, 23, 0)), "", "keep"));
    now = at(2021, 3, 16, 7, 0);
    RecordManager::endRecording();
    const Records h = RecordsManager::GetHistory();
    ASSERT_EQ(h.records.size(), 1u);
    EXPECT_EQ(h.records[0], Record(1, mil(at(2021, 3, 15, 23, 0)), mil(now), "keep"));
}

// The millisecond value is the full length, but the texts show hours modulo 24: 26 hours give
// 93,600,000 ms and "02h". Parts are cut toward zero, so 999 ms show as zero seconds. For
// -7,800,000 ms, or -130 minutes, the parts are -2 hours and -10 minutes.
TEST_F(StoreTest, DurationsAndTheirTexts) {
    struct Case {
        DateTime start, end;
        double ms;
        const char *asString;
        const char *asDuration;
    } cases[] = {
        {at(2021, 3, 15, 22, 30), at(2021, 3, 16, 6, 45, 30), 29'730'000, "08h 15min 30sec", "08:15:30"},
        {at(2021, 3, 15, 10, 0), at(2021, 3, 16, 12, 0), 26 * 3'600'000.0, "02h 00min 00sec", "02:00:00"},
        {at(2021, 3, 15, 10, 0), at(2021, 3, 16, 11, 0), 25 * 3'600'000.0, "01h 00min 00sec", "01:00:00"},
        {at(2021, 3, 15, 0, 0), at(2021, 3, 15, 7, 5, 9), 25'509'000, "07h 05min 09sec", "07:05:09"},
        {at(2021, 3, 15, 0, 0), at(2021, 3, 15, 0, 0, 0, 999), 999, "00h 00min 00sec", "00:00:00"},
        // An end before the start: every part keeps the sign.
        {at(2021, 3, 15, 1, 0, 5), at(2021, 3, 15, 1, 0, 0), -5'000, "00h 00min -5sec", "00:00:-5"},
        {at(2021, 3, 15, 3, 0), at(2021, 3, 15, 0, 50), -7'800'000, "-2h -10min 00sec", "-2:-10:00"},
    };
    for (const auto &c : cases) {
        const Record r(1, mil(c.start), mil(c.end), "");
        EXPECT_DOUBLE_EQ(TimeRecordUtility::DurationInMiliSec(r), c.ms) << c.asString;
        EXPECT_EQ(TimeRecordUtility::DurationAsString(r), c.asString);
        EXPECT_EQ(TimeRecordUtility::MiliSecToDuration(c.ms), c.asDuration);
    }
    // 100 hours are four days and 4 hours, and 59,999 ms are cut to 59 seconds and not rounded up
    // to a minute.
    EXPECT_EQ(TimeRecordUtility::MiliSecToDuration(100.0 * 3'600'000 + 59'999), "04:00:59");
}

// An empty end means the clock is used in its place: 22:00 to 23:20:05 is 4805 seconds.
TEST_F(StoreTest, ARunningRecordCountsUpToNow) {
    now = at(2021, 3, 15, 23, 20, 5);
    const Record running(0, mil(at(2021, 3, 15, 22, 0)), "", "");
    EXPECT_DOUBLE_EQ(TimeRecordUtility::DurationInMiliSec(running), 4'805'000);
    EXPECT_EQ(TimeRecordUtility::DurationAsString(running), "01h 20min 05sec");
}

// Padding fills up to two characters with a zero. Longer numbers stay whole, and -5 already has
// two characters, which is why negative durations look as they do. Year 7 is written as a bare 7.
TEST(TimeRecordTexts, DatesAndTimesArePaddedExceptTheYear) {
    EXPECT_EQ(TimeRecordUtility::DateTimeToString(at(2021, 3, 5, 7, 4)), "05.03.2021 07:04");
    EXPECT_EQ(TimeRecordUtility::DateTimeToDateString(at(2021, 12, 31, 23, 59)), "31.12.2021");
    EXPECT_EQ(TimeRecordUtility::DateTimeToTimeString(at(2021, 12, 31, 23, 59)), "23:59");
    EXPECT_EQ(TimeRecordUtility::DateTimeToString(at(7, 1, 1)), "01.01.7 00:00");
    EXPECT_EQ(TimeRecordUtility::pad(123), "123");
    EXPECT_EQ(TimeRecordUtility::pad(-5), "-5");
}

TEST_F(StoreTest, LogTimeRecordWritesFourLines) {
    // Has to exist before the call, since it collects what is logged while it lives.
    testing_support::LogRecorder log;
    TimeRecordUtility::logTimeRecord(rec(1, at(2021, 3, 15, 22, 30), at(2021, 3, 16, 6, 45, 30)));
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].message, "08h 15min 30sec");
    EXPECT_EQ(log.lines()[1].message, "15.03.2021 22:30");
    EXPECT_EQ(log.lines()[2].message, "16.03.2021 06:45");
    EXPECT_EQ(log.lines()[3].message, QLatin1String(kExampleJson));
}

// The order is descending, so an earlier start compares as greater. Starts are compared as times
// and not as texts: "100" equals "100.0", and a start that cannot be read throws instead of being
// given a place.
TEST(RecordOrder, CompareToPutsTheLatestStartFirst) {
    const Record early(1, "100", "", ""), late(2, "200,5", "", "");
    EXPECT_EQ(early.CompareTo(late), 1);
    EXPECT_EQ(late.CompareTo(early), -1);
    EXPECT_EQ(early.CompareTo(Record(3, "100.0", "", "")), 0);
    EXPECT_THROW(early.CompareTo(Record(4, "x", "", "")), RecordError);
}

// Records are matched by id. An unknown id is not an error, and update must not turn into an
// insert: the stored text has to stay the same to the character.
TEST_F(StoreTest, DeleteAndUpdateOfUnknownIdsChangeNothing) {
    const Records history{
        {rec(1, at(2021, 3, 1, 23), at(2021, 3, 2, 7)), rec(2, at(2021, 3, 2, 23), at(2021, 3, 3, 7))}};
    RecordsManager::updateHistory(history);
    const QString before = stored("history");

    RecordsManager::Delete(Record(99, "", "", ""));
    EXPECT_EQ(stored("history"), before);
    RecordManager::update(rec(98, at(2000, 1, 1), at(2000, 1, 2)));
    EXPECT_EQ(stored("history"), before);

    // Known ids: update replaces the record in place, delete removes it.
    const Record edited = rec(1, at(2021, 3, 1, 22), at(2021, 3, 2, 6), "edited");
    RecordManager::update(edited);
    EXPECT_EQ(RecordsManager::GetHistory(), (Records{{edited, history.records[1]}}));
    EXPECT_EQ(RecordManager::getById(1), edited);
    RecordsManager::Delete(edited);
    EXPECT_EQ(RecordsManager::GetHistory(), (Records{{history.records[1]}}));
    EXPECT_FALSE(RecordManager::getById(1));
}

// A record that already has an id is appended under it without a search for an existing one, so
// saving twice leaves two copies with id 5.
TEST_F(StoreTest, SaveOfAStoredIdAppendsAgainAndUpdateReplacesEveryCopy) {
    Record r = rec(5, at(2021, 3, 1, 23), at(2021, 3, 2, 7));
    RecordsManager::save(r);
    RecordsManager::save(r);
    RecordsManager::updateHistory(Record(0, "1", "2", "")); // appended as it is, no id given
    EXPECT_EQ(RecordsManager::GetHistory().records.size(), 3u);
    EXPECT_EQ(RecordsManager::GetHistory().records[2].id, 0);
    // None of the three calls needed a new number, so the counter was never created.
    EXPECT_FALSE(prefs().hasKey("UniqueId"));
    r.hint = "both";
    RecordManager::update(r);
    const Records h = RecordsManager::GetHistory();
    EXPECT_EQ(h.records[0], r);
    EXPECT_EQ(h.records[1], r);
    // The reverse history begins with the record appended last, the one with id 0.
    EXPECT_EQ(RecordsManager::GetReverseHistory().records[0].id, 0);
}

// Erasing the history keeps the counter, so an id is not handed out a second time for a different
// sleep.
TEST_F(StoreTest, IdsContinueAcrossResetHistory) {
    Record first = rec(0, at(2021, 3, 1, 23), at(2021, 3, 2, 7));
    Record second = rec(0, at(2021, 3, 2, 23), at(2021, 3, 3, 7));
    RecordsManager::save(first);
    RecordsManager::save(second);
    EXPECT_EQ(first.id, 1); // the saved record receives its id
    EXPECT_EQ(second.id, 2);
    RecordsManager::resetHistory();
    EXPECT_EQ(stored("history"), R"({"records":[]})");
    EXPECT_EQ(stored("UniqueId"), "3");
    Record third = rec(0, at(2021, 3, 3, 23), at(2021, 3, 4, 7));
    RecordsManager::save(third);
    ASSERT_EQ(RecordsManager::GetHistory().records.size(), 1u);
    EXPECT_EQ(RecordsManager::GetHistory().records[0].id, 3);
}

// The lengths are 7, 8 and 8 hours. A later record has to be strictly longer to take over, so id 2
// wins over id 3.
TEST_F(StoreTest, LongestSleepKeepsTheEarlierRecordOnTies) {
    RecordsManager::updateHistory(
        Records{{rec(1, at(2021, 3, 1, 23), at(2021, 3, 2, 6)), rec(2, at(2021, 3, 2, 23), at(2021, 3, 3, 7)),
                 rec(3, at(2021, 3, 3, 22), at(2021, 3, 4, 6))}});
    ASSERT_TRUE(RecordManager::getLongestSleepRecord());
    EXPECT_EQ(RecordManager::getLongestSleepRecord()->id, 2);
    EXPECT_EQ(RecordManager::getTimeSpan(*RecordManager::getLongestSleepRecord()).ticks,
              8 * TimeSpan::TicksPerHour);
}

// Every operation that reads a damaged stored text fails and writes nothing, so neither the history
// nor the running sleep nor the id counter is replaced.
TEST_F(StoreTest, DamagedStoredTextIsNeverOverwritten) {
    // The operations are kept by name so that each damaged store below can list the ones that have
    // to fail on it.
    const std::map<std::string, std::function<void()>> ops = {
        {"save",
         [] {
             Record r(0, "1", "2", "");
             RecordsManager::save(r);
         }},
        {"endRecording", [] { RecordManager::endRecording(); }},
        {"startRecording", [] { RecordManager::startRecording(); }},
        {"update", [] { RecordManager::update(Record(1, "1", "2", "")); }},
        {"delete", [] { RecordsManager::Delete(Record(1, "", "", "")); }},
        {"updateHistory", [] { RecordsManager::updateHistory(Record(0, "1", "2", "")); }},
        {"GetDayElements", [] { RecordsManager::GetDayElements(); }},
        {"getLongestSleepRecord", [] { RecordManager::getLongestSleepRecord(); }},
        {"getById", [] { RecordManager::getById(1); }},
    };
    // startRecording is absent because it does not read the history, so a sleep can start even
    // when the history is damaged.
    const std::vector<std::string> historyReaders = {
        "save",           "endRecording",          "update", "delete", "updateHistory",
        "GetDayElements", "getLongestSleepRecord", "getById"};
    const QString running = R"({"id":0,"startMil":"63751444200000","endMil":"","hint":""})";
    const QString history =
        R"({"records":[{"id":1,"startMil":"63751444200000","endMil":"63751473930000","hint":""}]})";
    struct Case {
        QString history, active, uniqueId;
        std::vector<std::string> failing;
    } cases[] = {
        {R"({"records":[{"id":1,"startMil":"6375144420)", running, "7", historyReaders},
        {R"({"records":{"id":1}})", running, "7", historyReaders},
        {R"({"records":[{"id":"1"}]})", running, "7", historyReaders},
        {history, R"({"id":0,"startMil":)", "7", {"startRecording", "endRecording"}},
        {history, R"({"id":0,"startMil":63751444200000})", "7", {"startRecording", "endRecording"}},
        {history, running, "seven", {"save", "endRecording"}},
        {history, running, "", {"save", "endRecording"}},
    };
    // A damaged counter stops save and endRecording, which need a new id, but not updateHistory,
    // which gives none.
    for (const Case &c : cases) {
        for (const std::string &name : c.failing) {
            // All three texts are written anew for each operation, so one operation cannot
            // influence the next.
            store("history", c.history);
            store("activeRecord", c.active);
            store("UniqueId", c.uniqueId);
            EXPECT_THROW(ops.at(name)(), RecordError)
                << name << " with " << c.history.toStdString() << " / " << c.active.toStdString() << " / "
                << c.uniqueId.toStdString();
            EXPECT_EQ(stored("history"), c.history) << name;
            // endRecording must not clear the running sleep before the history and the id are
            // known to be usable, or the sleep would be lost on failure.
            EXPECT_EQ(stored("activeRecord"), c.active) << name;
            EXPECT_EQ(stored("UniqueId"), c.uniqueId) << name;
        }
    }
}

// Times are stored without being checked, so the error appears when they are read. One bad record
// fails the whole result instead of being left out of it.
TEST_F(StoreTest, AHistoryRecordWithAnUnreadableTimeFailsTheGrouping) {
    RecordsManager::updateHistory(
        Records{{Record(1, "63751444200000", "63751473930000", ""), Record(2, "gestern", "x", "")}});
    EXPECT_THROW(RecordsManager::GetDayElements(), RecordError);
    EXPECT_THROW(RecordManager::getLongestSleepRecord(), RecordError);
}

// A new record has length zero: both ends are taken from the clock.
TEST_F(StoreTest, NewTimeRecordStartsAndEndsNow) {
    now = at(2021, 3, 15, 22, 30);
    const Record r = Record::NewTimeRecord();
    EXPECT_TRUE(r.isNewRecord());
    EXPECT_EQ(r.getStartDateTime(), now);
    EXPECT_EQ(r.getEndDateTime(), now);
    EXPECT_EQ(r.hint, "");
    EXPECT_EQ(RecordManager::CurrentDateTimeToMilSecs(), "63751444200000");
}

// A counter that cannot be read continues after the highest id of the history; a readable one,
// or a history that cannot be read, is left alone.
TEST_F(StoreTest, ACounterThatCannotBeReadIsRepairedFromTheHistory) {
    // The highest id comes first in the list, so taking the last record's id instead would give 2
    // and not 5.
    const QString twoRecords =
        QString::fromStdString(toJson(Records{{Record(4, "1", "2", ""), Record(1, "3", "4", "")}}));
    // 2147483647 counts as unreadable because no number follows it, and without a history the
    // repair starts again at 1. A counter that is not stored is the normal first-run state, so the
    // repair does not create one.
    struct Case {
        QString counter; // "<none>": not stored
        QString history; // "<none>": not stored
        bool repaired;
        QString after;
    } cases[] = {
        {"seven", twoRecords, true, "5"},        {"", twoRecords, true, "5"},
        {"-3", R"({"records":[]})", true, "1"},  {"2147483647", "<none>", true, "1"},
        {"9", twoRecords, false, "9"}, // readable: kept, even below the highest id
        {"<none>", twoRecords, false, "<none>"},
    };
    for (const Case &c : cases) {
        prefs().deleteAll();
        if (c.counter != "<none>")
            store("UniqueId", c.counter);
        if (c.history != "<none>")
            store("history", c.history);
        EXPECT_EQ(RecordsManager::isNextIdReadable(), !c.repaired) << c.counter.toStdString();
        EXPECT_EQ(RecordsManager::repairNextId(), c.repaired) << c.counter.toStdString();
        EXPECT_EQ(prefs().hasKey("UniqueId") ? stored("UniqueId") : QStringLiteral("<none>"), c.after)
            << c.counter.toStdString();
        EXPECT_TRUE(RecordsManager::isNextIdReadable());
    }
    // With both texts damaged there is no highest id to continue from, so the repair fails and the
    // counter text stays.
    store("UniqueId", "x");
    store("history", R"({"records":[{"id":)");
    EXPECT_THROW(RecordsManager::repairNextId(), RecordError);
    EXPECT_EQ(stored("UniqueId"), "x");
    // The next id would be 2147483647, which is itself treated as unreadable, so the repair
    // refuses to write it.
    store("history", QString::fromStdString(toJson(Records{{Record(INT32_MAX - 1, "1", "2", "")}})));
    EXPECT_THROW(RecordsManager::repairNextId(), RecordError);
    EXPECT_EQ(stored("UniqueId"), "x");
}
