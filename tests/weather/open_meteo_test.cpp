/*
 * Checks how Open-Meteo weather codes and JSON answers become the WeatherInfo record and the
 * effect groups used by the scene. Codes go through Group and on into OperationFor, so a group
 * name that the effect rules do not know would show up here. Answers go through Read, once with a
 * recorded reply and otherwise with small hand-made ones for absent, unknown or out-of-range
 * fields.
 */
#include <gtest/gtest.h>

#include "answers.h"
#include "support/qt_printers.h"
#include "weather/effect_rules.h"
#include "weather/open_meteo.h"

using namespace Gravelmoor;

TEST(OpenMeteo, WmoCodesMapOntoTheSceneGroups) {
    struct Case {
        int code;
        const char *group;
        EffectOp op;
    };
    // The spelling and case of the group names are part of what is checked. The last three rows
    // are codes without a group: 4 lies in a gap between groups, 100 and -1 lie outside both ends.
    const Case cases[] = {
        {0, "Clear", EffectOp::SpawnSunny},
        {1, "Clear", EffectOp::SpawnSunny},
        {2, "Clouds", EffectOp::SpawnCloudy},
        {3, "Clouds", EffectOp::SpawnCloudy},
        {45, "fog", EffectOp::SpawnCloudy},
        {48, "fog", EffectOp::SpawnCloudy},
        {51, "Rain", EffectOp::SpawnRain},
        {57, "Rain", EffectOp::SpawnRain},
        {61, "Rain", EffectOp::SpawnRain},
        {67, "Rain", EffectOp::SpawnRain},
        {71, "snow", EffectOp::SpawnSnow},
        {77, "snow", EffectOp::SpawnSnow},
        {80, "Rain", EffectOp::SpawnRain},
        {82, "Rain", EffectOp::SpawnRain},
        {85, "snow", EffectOp::SpawnSnow},
        {86, "snow", EffectOp::SpawnSnow},
        {95, "Rain", EffectOp::SpawnRain},
        {99, "Rain", EffectOp::SpawnRain},
        {4, "", EffectOp::None},
        {100, "", EffectOp::None},
        {-1, "", EffectOp::None},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OpenMeteo::Group(c.code), QString::fromLatin1(c.group)) << c.code;
        EXPECT_EQ(OperationFor(OpenMeteo::Group(c.code)), c.op) << c.code;
        // *c.group is 0 just for an empty string, so a code must have a description if it has a
        // group and none if it has not.
        EXPECT_EQ(OpenMeteo::Description(c.code).isEmpty(), *c.group == 0) << c.code;
    }
}

TEST(OpenMeteo, RecordedAnswerFillsTheSameRecordInKelvin) {
    WeatherInfo info;
    ASSERT_TRUE(OpenMeteo::Read(recordedAnswer("open_meteo.json"), info));
    EXPECT_TRUE(info.hasMain);
    // Celsius plus 273.15: 275.65 stands for 2.5 degrees and 271.95 for -1.2. The tolerance takes
    // up the rounding of that sum.
    EXPECT_NEAR(info.main.temp, 275.65, 1e-9);
    EXPECT_NEAR(info.main.feels_like, 271.95, 1e-9);
    EXPECT_NEAR(info.main.temp_max, 277.25, 1e-9);
    EXPECT_NEAR(info.main.temp_min, 272.55, 1e-9);
    EXPECT_EQ(info.main.humidity, 88);
    EXPECT_EQ(info.main.pressure, 1003);
    EXPECT_TRUE(info.hasWind);
    EXPECT_DOUBLE_EQ(info.wind.speed, 4.2);
    EXPECT_EQ(info.timezone, "Europe/Berlin");
    EXPECT_EQ(info.offset, 3600);
    ASSERT_EQ(info.weather.size(), 1u);
    EXPECT_EQ(info.weather[0].main, "Rain");
    EXPECT_EQ(info.weather[0].description, "slight rain");
}

TEST(OpenMeteo, AnUnknownCodeGivesNoConditionEntry) {
    WeatherInfo info;
    // 42 belongs to no group. Read still succeeds and fills in the temperature, so callers must be
    // ready for an empty weather list.
    ASSERT_TRUE(OpenMeteo::Read(R"({"current":{"temperature_2m":20,"weather_code":42}})", info));
    EXPECT_TRUE(info.weather.empty());
    EXPECT_DOUBLE_EQ(info.main.temp_max, 293.15); // no daily block: the current reading stands in
    EXPECT_FALSE(info.hasWind);
    EXPECT_FALSE(OpenMeteo::Read("not json", info));
}

TEST(OpenMeteo, RequestNamesTheUnitsTheRecordNeeds) {
    const QString q = OpenMeteo::PathAndQuery(52.52, -0.1278);
    EXPECT_TRUE(q.startsWith(QStringLiteral("/v1/forecast?latitude=52.52&longitude=-0.1278&")))
        << q.toStdString();
    // Open-Meteo gives wind speed in km/h unless another unit is asked for, so without this
    // parameter the speeds would be 3.6 times too large.
    EXPECT_TRUE(q.contains(QStringLiteral("wind_speed_unit=ms")));
    EXPECT_TRUE(q.contains(QStringLiteral("weather_code")));
}

TEST(OpenMeteo, HumidityAndPressureOutOfIntRangeKeepTheirDefaults) {
    const WeatherInfo defaults;
    struct Case {
        const char *number;
        bool kept;
        int value;
    };
    // The fraction is cut off towards zero before the range counts: 2147483647.9 becomes the
    // largest int and is kept, while 2147483648 is one too many and leaves the default. In the
    // same way 88.9 gives 88 and -0.5 gives 0.
    const Case cases[] = {{"1e300", false, 0},
                          {"-1e300", false, 0},
                          {"2147483648", false, 0},
                          {"-2147483649", false, 0},
                          {"2147483647.9", true, 2147483647},
                          {"88.9", true, 88},
                          {"-0.5", true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        WeatherInfo info;
        // The number is pasted in as text, so the JSON parser sees it exactly as written, and it
        // goes into both fields at once.
        const std::string answer = std::string(R"({"current":{"temperature_2m":20,"relative_humidity_2m":)") +
                                   c.number + R"(,"surface_pressure":)" + c.number + "}}";
        ASSERT_TRUE(OpenMeteo::Read(QByteArray::fromStdString(answer), info));
        EXPECT_EQ(info.main.humidity, c.kept ? c.value : defaults.main.humidity);
        EXPECT_EQ(info.main.pressure, c.kept ? c.value : defaults.main.pressure);
        EXPECT_DOUBLE_EQ(info.main.temp, 293.15); // the rest of the answer stands
    }
}
