#include <gtest/gtest.h>

#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "tracking/record.h"

using namespace tracking;

namespace {

// What a JSON tree makes of a text: the history, or nothing when the text is not a history.
std::optional<Record> recordFromTree(const nlohmann::json &j) {
    if (!j.is_object())
        return std::nullopt;
    Record r;
    for (const auto &[key, value] : j.items()) {
        if (key == "id") {
            if (value.is_null())
                r.id = 0;
            else if (!value.is_number_integer())
                return std::nullopt;
            else if (value.is_number_unsigned() ? value.get<std::uint64_t>() > INT32_MAX
                                                : value.get<std::int64_t>() < INT32_MIN)
                return std::nullopt;
            else
                r.id = value.get<std::int32_t>();
        } else if (key == "startMil" || key == "endMil" || key == "hint") {
            if (!value.is_null() && !value.is_string())
                return std::nullopt;
            (key == "startMil" ? r.startMil
             : key == "endMil" ? r.endMil
                               : r.hint) = value.is_null() ? std::string() : value.get<std::string>();
        }
    }
    return r;
}

std::optional<Records> historyFromTree(std::string_view text) {
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    Records h;
    const auto it = j.find("records");
    if (it == j.end() || it->is_null())
        return h;
    if (!it->is_array())
        return std::nullopt;
    for (const auto &e : *it) {
        auto r = recordFromTree(e);
        if (!r)
            return std::nullopt;
        h.records.push_back(*r);
    }
    return h;
}

std::optional<Records> historyFromReader(std::string_view text) {
    try {
        return recordsFromJson(text);
    } catch (const RecordError &) {
        return std::nullopt;
    }
}

const std::string kSeeds[] = {
    R"({"records":[{"id":1,"startMil":"63751444200000","endMil":"63751473930000","hint":""},)"
    R"({"id":2,"startMil":"63751444200000.5","endMil":"6.3751473930000E13","hint":"a\"b\\c\/d\u00e9\ud834\udd1e\n"}]})",
    R"( { "x" : [ true, false, null, -0.5e+3, {"y": [[]], "z": {}} ], "records" : [ { "hint" : "é☾", "id" : -12 } ] } )",
    R"({"records":[{"id":0,"startMil":null,"endMil":"","hint":"x","extra":{"records":[1,2]}}],"v":1})",
};

} // namespace

// The reader accepts exactly what a JSON tree reads as a history, with the same content, also for
// thousands of damaged variants of a few histories (bytes replaced, inserted, removed, cut off).
TEST(RecordJsonReader, AgreesWithAJsonTreeOnDamagedTexts) {
    std::mt19937 random(20210315);
    const std::string alphabet = "{}[]\",:\\/u0123456789abcdefnrtlsE.-+ \t\n\x01\x7f\x80\xbf\xc3\xed\xf0\xff";
    int accepted = 0, rejected = 0;
    for (const std::string &seed : kSeeds) {
        ASSERT_TRUE(historyFromTree(seed)) << seed;
        for (int i = 0; i < 3000; ++i) {
            std::string text = seed;
            const int edits = 1 + int(random() % 3);
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const std::size_t at = random() % text.size();
                switch (random() % 4) {
                case 0:
                    text[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    text.insert(text.begin() + std::ptrdiff_t(at), alphabet[random() % alphabet.size()]);
                    break;
                case 2:
                    text.erase(at, 1);
                    break;
                case 3:
                    text.resize(at);
                    break;
                }
            }
            const auto expected = historyFromTree(text);
            const auto actual = historyFromReader(text);
            ASSERT_EQ(actual.has_value(), expected.has_value()) << text;
            if (expected) {
                EXPECT_EQ(*actual, *expected) << text;
                ++accepted;
            } else {
                ++rejected;
            }
        }
    }
    // Both kinds occur, or the comparison says little.
    EXPECT_GT(accepted, 300);
    EXPECT_GT(rejected, 3000);
}

TEST(RecordJsonReader, DecodesEscapesAndRejectsBrokenText) {
    EXPECT_EQ(recordFromJson(R"({"hint":"\u00e9\ud834\udd1e\t\/"})").hint, "é𝄞\t/");
    EXPECT_EQ(recordFromJson("\xEF\xBB\xBF{\"id\":3}").id, 3); // a byte order mark
    for (const char *text :
         {R"({"hint":"\ud834"})", R"({"hint":"\udd1e"})", R"({"hint":"\x"})", "{\"hint\":\"a\nb\"}",
          "{\"hint\":\"\xed\xa0\x80\"}", "{\"hint\":\"\xc0\xaf\"}", R"({"id":01})", R"({"id":-})",
          R"({"id":1.})", R"({"a":tru})", R"({"a":[1,]})", R"({"a":1,})", R"({'a':1})"})
        EXPECT_THROW(recordFromJson(text), RecordError) << text;
    std::string deep = R"({"a":)" + std::string(1000, '[') + std::string(1000, ']') + "}";
    EXPECT_THROW(recordFromJson(deep), RecordError); // bounded nesting instead of a deep recursion
}

// A repeated member counts once, the last one, as in a JSON tree; earlier copies add nothing.
TEST(RecordJsonReader, ARepeatedRecordsMemberKeepsTheLastOne) {
    const char *text = R"({"records":[{"id":1},{"id":2}],"records":[{"id":3}]})";
    ASSERT_TRUE(historyFromTree(text));
    EXPECT_EQ(recordsFromJson(text), *historyFromTree(text));
    EXPECT_EQ(recordsFromJson(R"({"records":[{"id":1}],"records":null})"), Records{});
}

// Bytes that are not UTF-8 would make the stored history unreadable at the next read, so they are
// never written.
TEST(RecordJsonWriter, RefusesTextThatIsNotUtf8) {
    for (const std::string hint : {"\xff", "caf\xc3", "\xed\xa0\x80", "ok \xc0\xaf"}) {
        EXPECT_THROW(toJson(Record(1, "1", "2", hint)), RecordError);
        EXPECT_THROW(toJson(Records{{Record(1, "1", "2", "fine"), Record(2, "1", "2", hint)}}), RecordError);
    }
    EXPECT_EQ(recordFromJson(toJson(Record(1, "1", "2", "é☾𝄞"))).hint, "é☾𝄞");
}
