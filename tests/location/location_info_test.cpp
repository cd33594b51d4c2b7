/*
 * Feeds literal JSON to the record parser and checks the members it fills, the defaults it leaves
 * and the texts it refuses. Parsing and usability are separate steps: fromJson() decides whether
 * the text is a record at all, and usable() then decides whether its position may be used.
 */
#include <gtest/gtest.h>

#include "location/location_info.h"

using location::LocationInfo;

TEST(LocationInfo, FillsMembersByNameAndKeepsDefaultsForAbsentOnes) {
    // The members "mobile" and "extra" are not checked below; they show that additional values,
    // even nested ones, do not make the parse fail.
    const auto full = LocationInfo::fromJson(R"({"status":"success","country":"Spain","countryCode":"ES",
        "region":"MD","regionName":"Madrid","city":"Madrid","zip":"28014","lat":40.4165,"lon":-3.7026,
        "timezone":"Europe/Madrid","isp":"Example ISP","org":"Example Org","as":"AS64500 Example",
        "query":"192.0.2.7","mobile":false,"extra":{"nested":[1,2]}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->status, QStringLiteral("success"));
    EXPECT_EQ(full->countryCode, QStringLiteral("ES"));
    EXPECT_EQ(full->regionName, QStringLiteral("Madrid"));
    EXPECT_EQ(full->zip, QStringLiteral("28014"));
    EXPECT_FLOAT_EQ(full->lat, 40.4165f);
    EXPECT_FLOAT_EQ(full->lon, -3.7026f);
    EXPECT_EQ(full->timezone, QStringLiteral("Europe/Madrid"));
    EXPECT_EQ(full->as, QStringLiteral("AS64500 Example"));
    EXPECT_EQ(full->query, QStringLiteral("192.0.2.7"));
    EXPECT_TRUE(full->usable());

    const auto bare = LocationInfo::fromJson(R"({"lat":51.5,"lon":-0.12})");
    ASSERT_TRUE(bare);
    EXPECT_FLOAT_EQ(bare->lat, 51.5f);
    EXPECT_TRUE(bare->status.isEmpty());
    EXPECT_TRUE(bare->city.isEmpty());
    EXPECT_TRUE(bare->usable()); // no status: the position stands

    // A reported failure is still a well-formed record, so it parses. Its status makes it
    // unusable, and the absent latitude stays 0.
    const auto failed =
        LocationInfo::fromJson(R"({"status":"fail","message":"private range","query":"10.0.0.1"})");
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->usable());
    EXPECT_EQ(failed->lat, 0);

    // A null is accepted for a text and for a number alike, where a value of the wrong type is
    // refused.
    const auto nulls = LocationInfo::fromJson(R"({"city":null,"lat":null})");
    ASSERT_TRUE(nulls);
    EXPECT_TRUE(nulls->city.isEmpty());
}

TEST(LocationInfo, TextThatIsNoRecordIsRefusedWithTheReason) {
    // The array and the quoted text are valid JSON but no object; the last text breaks off after a
    // comma.
    const char *bad[] = {"",
                         "<html>502 Bad Gateway</html>",
                         "[1,2]",
                         "\"text\"",
                         R"({"lat":"forty"})",
                         R"({"city":7})",
                         R"({"lat":40.1,)"};
    for (const char *text : bad) {
        // Declared inside the loop, so a reason from the previous text cannot satisfy the check.
        QString error;
        EXPECT_FALSE(LocationInfo::fromJson(QByteArray(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}
