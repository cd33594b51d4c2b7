/*
 * Checks the way from an answer's bytes to the text on screen, without an app or a server.
 * ReadWeatherInfo fills a WeatherInfo, MakeReadoutLines turns that into eight optional lines, and
 * CelsiusText formats the temperatures in them. A member that is absent or of the wrong type keeps
 * its default, a body that is no JSON object fails and leaves the record alone, and a line is left
 * unset when the object it is read from is missing.
 */
#include <gtest/gtest.h>

#include "answers.h"
#include "support/qt_printers.h"
#include "weather/readout_text.h"
#include "weather/weather_records.h"

using namespace Gravelmoor;

TEST(WeatherRecords, RecordedAnswerFillsEveryMemberDespiteTheNumericTimezone) {
    WeatherInfo info;
    ASSERT_TRUE(ReadWeatherInfo(recordedAnswer("owm_current.json"), info));
    EXPECT_EQ(info.name, "Berlin");
    EXPECT_EQ(info.timezone, ""); // sent as a number, declared as text: left at its default
    EXPECT_EQ(info.sys.country, "DE");
    // The record holds kelvin as sent; the conversion to Celsius happens only when the text is
    // made.
    EXPECT_DOUBLE_EQ(info.main.temp, 285.3);
    EXPECT_DOUBLE_EQ(info.main.feels_like, 284.55);
    EXPECT_DOUBLE_EQ(info.main.temp_min, 284.26);
    EXPECT_DOUBLE_EQ(info.main.temp_max, 286.48);
    EXPECT_EQ(info.main.pressure, 1012);
    EXPECT_EQ(info.main.humidity, 76);
    EXPECT_DOUBLE_EQ(info.wind.speed, 3.6);
    EXPECT_DOUBLE_EQ(info.wind.deg, 240);
    EXPECT_DOUBLE_EQ(info.coord.lat, 52.52);
    EXPECT_DOUBLE_EQ(info.coord.lon, 13.41);
    ASSERT_EQ(info.weather.size(), 1u);
    EXPECT_EQ(info.weather[0].main, "Clouds");
    EXPECT_EQ(info.weather[0].description, "broken clouds");
}

TEST(WeatherRecords, MembersOfTheWrongTypeOrAbsentKeepTheirDefaults) {
    WeatherInfo info;
    // Each member is judged alone: temp is text and stays 0 while humidity beside it is read as
    // 50. The offset 1e300 fits no integer and stays 0.
    ASSERT_TRUE(ReadWeatherInfo(
        R"({"name":7,"offset":1e300,"main":{"temp":"hot","humidity":50},"wind":[],"weather":[{"main":3},"x"],"extra":{"a":1}})",
        info));
    EXPECT_EQ(info.name, "");
    EXPECT_EQ(info.offset, 0);
    EXPECT_TRUE(info.hasMain);
    EXPECT_DOUBLE_EQ(info.main.temp, 0);
    EXPECT_EQ(info.main.humidity, 50);
    EXPECT_FALSE(info.hasWind); // an array is not the wind object
    EXPECT_FALSE(info.hasSys);
    // The bare "x" is no weather object but still takes up an entry, so the size is 2.
    ASSERT_EQ(info.weather.size(), 2u);
    EXPECT_EQ(info.weather[0].main, "");
}

TEST(WeatherRecords, ABodyThatIsNotAJsonObjectLeavesTheRecordAlone) {
    WeatherInfo info;
    info.name = "kept";
    // The second body is valid JSON but an array, and the last one is cut off in the middle of an
    // object.
    for (const char *body : {"<html>502 Bad Gateway</html>", "[1,2]", "", "{\"name\":"}) {
        // Declared inside the loop, so a message left by an earlier body cannot satisfy the check.
        QString error;
        EXPECT_FALSE(ReadWeatherInfo(body, info, &error)) << body;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(info.name, "kept");
    }
}

TEST(ReadoutText, EightLinesAsTheReadoutShowsThem) {
    WeatherInfo info;
    ASSERT_TRUE(ReadWeatherInfo(recordedAnswer("owm_current.json"), info));
    // Only these two values are replaced. The highest and lowest still come from the recording:
    // 286.48 gives 13.33 and 284.26 gives 11.11.
    info.main.temp = 273.15;
    info.main.feels_like = 300;
    const ReadoutLines l = MakeReadoutLines(info);
    EXPECT_EQ(l.currentWeather, QStringLiteral("Now: Clouds"));
    EXPECT_EQ(l.temperature, QStringLiteral(" Temp : 0C"));
    EXPECT_EQ(l.feelsLike, QStringLiteral(" Feels : 26.85C"));
    EXPECT_EQ(l.max, QStringLiteral(" Max : 13.33C"));
    EXPECT_EQ(l.min, QStringLiteral("Min : 11.11C")); // no leading space on this one
    EXPECT_EQ(l.city, QStringLiteral(" City : Berlin"));
    EXPECT_EQ(l.country, QStringLiteral(" Country : DE"));
    EXPECT_EQ(l.wind, QStringLiteral(" Wind : 3.6m/s"));
}

TEST(ReadoutText, CelsiusInTheGeneralFormat) {
    struct Case {
        double kelvin;
        const char *text;
    };
    // The subtraction leaves binary noise, as 300 - 273.15 is not exactly 26.85, and none of it
    // may show. The last case leaves about 1e-10, which must read 0 and not appear in exponent
    // form.
    const Case cases[] = {{300, "26.85"},   {273.15, "0"},    {0, "-273.15"},       {263.15, "-10"},
                          {285.3, "12.15"}, {272.55, "-0.6"}, {273.1500000001, "0"}};
    for (const Case &c : cases)
        EXPECT_EQ(CelsiusText(c.kelvin), QString::fromLatin1(c.text)) << c.kelvin;
}

TEST(ReadoutText, LinesWhoseSourceIsMissingAreLeftOut) {
    WeatherInfo info;
    ASSERT_TRUE(ReadWeatherInfo(R"({"cod":401,"message":"Invalid API key."})", info));
    const ReadoutLines l = MakeReadoutLines(info);
    EXPECT_FALSE(l.currentWeather);
    EXPECT_FALSE(l.temperature);
    EXPECT_FALSE(l.min);
    EXPECT_FALSE(l.country);
    EXPECT_FALSE(l.wind);
    // The city line does not depend on a sub-object, so it is made even when the answer has no
    // name.
    EXPECT_EQ(l.city, QStringLiteral(" City : "));
    // An error object with an empty "main" still shows absolute zero, as a delivered answer should.
    ASSERT_TRUE(ReadWeatherInfo(R"({"main":{}})", info));
    EXPECT_EQ(MakeReadoutLines(info).temperature, QStringLiteral(" Temp : -273.15C"));
}
