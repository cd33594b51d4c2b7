/*
 * Compares the JSON that to-dos are written as with literal text, then reads that text back into
 * records. Member order, spacing and escaping are all part of the comparison, so a change in any
 * of them fails here. The later tests cover the list and key/value wrappers, and input that must
 * give a warning instead of a value.
 */
#include <gtest/gtest.h>

#include "support/scene_harness.h"
#include "todo/file_io.h"
#include "todo/serialization.h"
#include "todo/todo_data.h"
#include "todo/todo_notes.h"
#include "todo_fixture.h"

using todo::Serialization;
using todo::TodoData;

namespace {

class SerializationTest : public todo_test::TodoFixture {};

// A space becomes a plus, so a real plus has to become %2B or the two could not be told apart.
// Letters, digits and -._~ pass through; the other characters tried here go out as their UTF-8
// bytes in upper-case hex, so ü gives %C3%BC and 日 gives three bytes.
TEST(EscapeUrlTest, Cases) {
    struct Case {
        const char *text; // UTF-8
        const char *expected;
    };
    const Case cases[] = {
        {"", ""},
        {"Buy milk", "Buy+milk"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a+b", "a%2Bb"},
        {"100%", "100%25"},
        {"/?&=#:@", "%2F%3F%26%3D%23%3A%40"},
        {"line\nnext", "line%0Anext"},
        {"ü日", "%C3%BC%E6%97%A5"},
        {"\"'<>", "%22%27%3C%3E"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TodoData::EscapeURL(QString::fromUtf8(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST_F(SerializationTest, RecordHasItsMembersInOrderAndReadsBack) {
    TodoData t = create(3, at(2024, 3, 15, 8, 0));
    t.UpdateTitle(QStringLiteral("Buy milk & eggs"));
    // This comes after UpdateTitle because a title update moves the look-up time to the current
    // time. Switching the reminder on afterwards leaves it alone.
    t.UpdateLookupTime(at(2024, 3, 10, 12, 34, 56));
    // Accepted because the due time, 15 March 08:00, lies after the fixture's frozen time of 14
    // March 09:30.
    ASSERT_TRUE(t.UpdateIsNotify(true));
    ASSERT_TRUE(todo::FileIo::Write(todo::TodoNotes::_get_filename(3), QStringLiteral("line 1\nline 2 ü")));

    const std::string expected =
        R"({"id":3,"todoTimeStr":"2024-03-15 08:00:00","lookupTimeStr":"2024-03-10 12:34:56",)"
        R"("notificationTimeStr":"0001-01-01 00:00:00","todoText":"line+1%0Aline+2+%C3%BC%0A",)"
        R"("titleStr":"Buy+milk+%26+eggs","IsNotify":true,"IsMemo":false})";
    EXPECT_EQ(todo::ToJson(t), expected);

    const auto back = todo::FromJson<TodoData>(expected);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->id, 3);
    EXPECT_EQ(back->todoTimeStr, t.todoTimeStr);
    EXPECT_EQ(back->lookupTimeStr, t.lookupTimeStr);
    EXPECT_EQ(back->notificationTimeStr, t.notificationTimeStr);
    EXPECT_EQ(back->todoText, t.todoText);
    EXPECT_EQ(back->titleStr, t.titleStr);
    EXPECT_EQ(back->IsNotify, true);
    EXPECT_EQ(back->IsMemo, false);
    EXPECT_EQ(nlohmann::ordered_json(*back).dump(), expected);
}

TEST_F(SerializationTest, UploadListIsCompactInLoadOrder) {
    // Created as 2 then 1 but listed below as 1 then 2: the order comes from the id, not from
    // creation.
    create(2, at(2024, 5, 1, 8, 0), true);
    TodoData first = create(1, at(2024, 4, 30, 18, 15));
    first.UpdateTitle("a b");

    Serialization<TodoData> upload(TodoData::LoadAll());
    const std::string json = todo::ToJson(upload);
    EXPECT_EQ(json, R"({"type":"list","target":[)"
                    R"({"id":1,"todoTimeStr":"2024-04-30 18:15:00","lookupTimeStr":"2024-03-14 09:30:00",)"
                    R"("notificationTimeStr":"0001-01-01 00:00:00","todoText":"","titleStr":"a+b",)"
                    R"("IsNotify":false,"IsMemo":false},)"
                    R"({"id":2,"todoTimeStr":"2024-05-01 08:00:00","lookupTimeStr":"2024-03-14 09:30:00",)"
                    R"("notificationTimeStr":"0001-01-01 00:00:00","todoText":"","titleStr":"",)"
                    R"("IsNotify":false,"IsMemo":true}]})");

    const auto back = todo::FromJson<Serialization<TodoData>>(json);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->type, "list");
    const auto list = back->ToList();
    ASSERT_EQ(list.size(), 2u);
    // Reading does not undo the escaping: the title "a b" arrives as a+b.
    EXPECT_EQ(list[0].titleStr, "a+b");
    EXPECT_TRUE(list[1].IsMemo);

    Serialization<TodoData> none;
    EXPECT_EQ(todo::ToJson(none), R"({"type":"list","target":[]})");
}

TEST(KeyValueSerializationTest, PairsUpToTheShorterList) {
    Serialization<int, std::string> dict(std::map<int, std::string>{{2, "b"}, {1, "a"}});
    EXPECT_EQ(todo::ToJson(dict), R"({"keys":[1,2],"values":["a","b"]})");

    // Keys and values pair by position. Key 3 has no value and is dropped; in the next text the
    // value y has no key and goes the same way.
    const auto back =
        todo::FromJson<Serialization<int, std::string>>(R"({"keys":[1,2,3],"values":["a","b"]})");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->target, (std::map<int, std::string>{{1, "a"}, {2, "b"}}));
    const auto fewerKeys =
        todo::FromJson<Serialization<int, std::string>>(R"({"keys":[7],"values":["x","y"]})");
    ASSERT_TRUE(fewerKeys.has_value());
    EXPECT_EQ(fewerKeys->target, (std::map<int, std::string>{{7, "x"}}));
}

TEST(JsonMapperTest, TextOfTheWrongShapeIsReportedAsNothing) {
    testing_support::LogRecorder log;
    // Broken syntax, a string where id needs a number, and an object where target needs an array:
    // each gives one warning, hence the count of 3.
    EXPECT_FALSE(todo::FromJson<TodoData>("{not json").has_value());
    EXPECT_FALSE(todo::FromJson<TodoData>(R"({"id":"three"})").has_value());
    EXPECT_FALSE(todo::FromJson<Serialization<TodoData>>(R"({"type":"list","target":{}})").has_value());
    EXPECT_EQ(log.count("Cannot read JSON"), 3);
}

// A number read into the record's int id must be a whole number that fits: anything else is
// refused with a warning, never converted (which would be undefined behaviour).
TEST(JsonMapperTest, AnIdOutsideTheRangeOfIntIsRefused) {
    // 7.0 is whole and passes, and a missing id leaves 0. Both ends of int are tried with the
    // value just beyond them. 18446744073709551615 fits only an unsigned 64-bit integer and would
    // commonly come out as -1 if it were simply cast.
    const struct {
        const char *json;
        std::optional<int> id; // nothing: refused
    } cases[] = {
        {R"({"id":7})", 7},
        {R"({"id":7.0})", 7},
        {R"({"id":2147483647})", 2147483647},
        {R"({"id":-2147483648})", -2147483648},
        {R"({})", 0},
        {R"({"id":1e300})", std::nullopt},
        {R"({"id":-1e300})", std::nullopt},
        {R"({"id":2.5})", std::nullopt},
        {R"({"id":2147483648})", std::nullopt},
        {R"({"id":-2147483649})", std::nullopt},
        {R"({"id":18446744073709551615})", std::nullopt},
        {R"({"id":true})", std::nullopt},
    };
    for (const auto &c : cases) {
        testing_support::LogRecorder log;
        const auto record = todo::FromJson<TodoData>(c.json);
        ASSERT_EQ(record.has_value(), c.id.has_value()) << c.json;
        if (record)
            EXPECT_EQ(record->id, *c.id) << c.json;
        else
            EXPECT_TRUE(log.contains("Cannot read JSON")) << c.json;
    }
    // In a list, one bad record refuses the whole list.
    EXPECT_FALSE(
        todo::FromJson<Serialization<TodoData>>(R"({"type":"list","target":[{"id":1},{"id":1e300}]})")
            .has_value());
}

} // namespace
