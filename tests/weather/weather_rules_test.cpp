/*
 * Checks the classifier's pure functions one at a time: reading the two service answers, choosing
 * a state, judging the age of a stamp, masking keys and recognising unset ones. ReadAirQuality and
 * ReadWeather produce the numbers that Classify takes, and FormatStamp writes the form that
 * IsFresh reads back. The tables concentrate on boundaries and on the order of the rules, so a
 * changed comparison or a moved rule fails a specific row. Nothing here needs a server or a
 * running scene.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "answers.h"
#include "support/qt_printers.h"
#include "weather/weather_rules.h"
#include "weather/weather_settings.h"

using namespace Gravelmoor;
using S = eWeatherState;

TEST(WeatherRules, ClassifierTableFirstMatchingRowWins) {
    // The state held before is an input because it is returned when no rule matches, as for code
    // 810 with Rainy held.
    struct Case {
        int aqi, code, temperature;
        S before, expected;
    };
    const Case cases[] = {
        {101, 800, 30, S::None, S::Dusty}, // dust beats a clear sky
        {100, 800, 30, S::None, S::Sunny}, // 100 is not over the limit
        {101, 611, 40, S::None, S::Dusty}, // dust beats snow and heat
        {0, 741, 40, S::None, S::Rainy},   // fog counts as rain, heat never tested there
        {0, 200, 0, S::None, S::Rainy},    {0, 399, 0, S::None, S::Rainy},  {0, 400, 0, S::Sunny, S::Sunny},
        {0, 599, 0, S::None, S::Rainy},    {0, 611, 50, S::None, S::Snowy}, {0, 804, 0, S::None, S::Sunny},
        {0, 809, 0, S::None, S::Sunny},    {0, 810, 0, S::None, S::None},   // unchanged: None after a reset
        {0, 810, 0, S::Rainy, S::Rainy},                                    // unchanged keeps what was held
        {0, 800, 36, S::None, S::TooHot},  {0, 800, 35, S::None, S::Sunny}, // over 35 only
        {0, 0, 36, S::Snowy, S::TooHot},   // an error body's code 0 still reaches the heat test
        {0, 800, -300, S::None, S::Sunny}, // TooCold is never produced
    };
    // The last argument is the heat limit. The order the rows pin down is dust, then snow or rain
    // by code, then heat, then clear or clouded sky: code 611 at 50 is still Snowy, while code 800
    // at 36 is TooHot.
    for (const Case &c : cases)
        EXPECT_EQ(WeatherRules::Classify(c.before, c.aqi, c.code, c.temperature, 35), c.expected)
            << "aqi " << c.aqi << " code " << c.code << " temperature " << c.temperature;
}

TEST(WeatherRules, AirQualityStatusIsReadFromItsJsonTextForm) {
    // ok reports the status text, compared without regard to case. Whether the body could be read
    // at all is reported separately in parsed, so an error answer is parsed but not ok.
    struct Case {
        const char *body;
        bool ok;
        int aqi;
    };
    const Case cases[] = {
        {R"({"status":"ok","data":{"aqi":42}})", true, 42},
        {R"({"status":"OK","data":{"aqi":101.9}})", true, 101}, // truncated toward zero
        {R"({"status":"\"ok\"","data":{"aqi":7}})", true, 7},   // quotes inside the text are stripped too
        {R"({"status":"ok","data":{"aqi":"-"}})", true, 0},     // the feed's "no reading"
        {R"({"status":"ok"})", true, 0},
        {R"({"status":"error","data":"Invalid key"})", false, 0},
        {R"({"data":{"aqi":300}})", false, 0},
    };
    for (const Case &c : cases) {
        const auto r = WeatherRules::ReadAirQuality(c.body);
        EXPECT_TRUE(r.parsed) << c.body;
        EXPECT_EQ(r.ok, c.ok) << c.body;
        EXPECT_EQ(r.aqi, c.aqi) << c.body;
    }
    EXPECT_FALSE(WeatherRules::ReadAirQuality("<html>busy</html>").parsed);
    EXPECT_EQ(WeatherRules::ReadAirQuality(recordedAnswer("waqi_feed.json")).aqi, 42);
}

TEST(WeatherRules, WeatherTemperatureIsTenthsOfTheTruncatedKelvinReading) {
    const auto r = WeatherRules::ReadWeather(recordedAnswer("owm_current.json"));
    EXPECT_EQ(r.code, 803);
    // Truncation comes before the division: 285.3 becomes 285, and 285 / 10 is 28 in integers.
    EXPECT_EQ(r.temperature, 28); // int(285.3) / 10
    // 359.99 is cut to 359 and gives 35, while 360.0 gives 36. That is the step at which Classify
    // with a limit of 35 changes its result.
    EXPECT_EQ(WeatherRules::ReadWeather(R"({"weather":[{"id":800}],"main":{"temp":359.99}})").temperature,
              35);
    EXPECT_EQ(WeatherRules::ReadWeather(R"({"weather":[{"id":800}],"main":{"temp":360.0}})").temperature, 36);
    // An error body is valid JSON without the weather members, so it parses and leaves code and
    // temperature at 0.
    const auto error = WeatherRules::ReadWeather(recordedAnswer("owm_unauthorized.json"));
    EXPECT_TRUE(error.parsed);
    EXPECT_EQ(error.code, 0);
    EXPECT_EQ(error.temperature, 0);
}

TEST(WeatherRules, StampIsFreshOnlyWithinTheWholeHourLimit) {
    // A fixed moment keeps the table independent of the clock of the machine running it.
    const QDateTime now(QDate(2026, 12, 24), QTime(10, 30, 0));
    struct Case {
        QString stamp;
        bool fresh;
    };
    // Age counts in whole hours and must stay below the limit: one second short of three hours is
    // 2 and fresh, exactly three hours is 3 and stale. The 25 hour row catches a comparison that
    // drops the days.
    const Case cases[] = {
        {WeatherRules::FormatStamp(now.addSecs(-2 * 3600)), true},
        {WeatherRules::FormatStamp(now.addSecs(-3 * 3600 + 1)), true},
        {WeatherRules::FormatStamp(now.addSecs(-3 * 3600)), false},
        {WeatherRules::FormatStamp(now.addSecs(-25 * 3600)), false}, // its hours component is 1
        {WeatherRules::FormatStamp(now.addSecs(60)), false},         // a stamp from the future
        {WeatherRules::FormatStamp(now), true},
        {QString(), false},
        {QStringLiteral("24/12/2026 08:30:00"), false}, // another locale's form
        {QStringLiteral("garbage"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WeatherRules::IsFresh(c.stamp, now, 3), c.fresh) << c.stamp.toStdString();
}

TEST(WeatherRules, StampFormIgnoresTheDeviceLanguage) {
    // The default locale belongs to the whole process, so it is kept here and put back before the
    // checks; otherwise later tests would run in German.
    const QLocale saved;
    const QDateTime at(QDate(2026, 3, 7), QTime(21, 5, 9));
    // Formatting through this locale could give Arabic-Indic digits, which the fixed form must not
    // contain.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString arabic = WeatherRules::FormatStamp(at);
    QLocale::setDefault(QLocale(QLocale::German));
    const QString german = WeatherRules::FormatStamp(at);
    QLocale::setDefault(saved);
    EXPECT_EQ(arabic, QStringLiteral("2026-03-07 21:05:09"));
    EXPECT_EQ(german, arabic);
}

TEST(WeatherRules, RedactionRemovesKeysFromUrlsAndErrorTexts) {
    // Both secrets contain a character that URLs escape, + as %2B and / as %2F, so the raw and the
    // percent form each have to be found.
    const QStringList secrets{QStringLiteral("s3cr3t+key"), QStringLiteral("tok/en")};
    struct Case {
        const char *in, *out;
    };
    // Two rules meet here. The value of an appid or token parameter is masked whatever it is, as
    // with abc, which is not in the list; a listed secret is masked wherever it stands in the
    // text.
    const Case cases[] = {
        {"Error transferring https://h/data/2.5/weather?lat=1&lon=2&APPID=s3cr3t+key - server replied: Not "
         "Found",
         "Error transferring https://h/data/2.5/weather?lat=1&lon=2&APPID=*** - server replied: Not Found"},
        {"https://h/feed/here/?token=tok%2Fen", "https://h/feed/here/?token=***"},
        {"appid=abc&x=1", "appid=***&x=1"},
        {"the key s3cr3t+key leaked into a body", "the key *** leaked into a body"},
        {"percent form s3cr3t%2Bkey too", "percent form *** too"},
        {"nothing secret here", "nothing secret here"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Redacted(QString::fromUtf8(c.in), secrets), QString::fromUtf8(c.out));
}

// A prompt text left in a key field has to count as no key, since that is what sends the readout
// to the keyless service.
TEST(WeatherSettings, PlaceholdersAndEmptyKeysCountAsUnset) {
    EXPECT_TRUE(WeatherSettings::IsPlaceholder(QString()));
    EXPECT_TRUE(WeatherSettings::IsPlaceholder(QStringLiteral("  ")));
    EXPECT_TRUE(WeatherSettings::IsPlaceholder(QStringLiteral("Enter you APP_ID")));
    EXPECT_TRUE(WeatherSettings::IsPlaceholder(QStringLiteral("Enter your API_TOKEN")));
    EXPECT_FALSE(WeatherSettings::IsPlaceholder(QStringLiteral("0123abcd")));
}
