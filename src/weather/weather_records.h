#pragma once

#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

namespace Gravelmoor {

// The plain records of an OpenWeatherMap current-weather answer, member names as the JSON keys.
// Temperatures are Kelvin, speeds metres per second, angles degrees.
struct Main1 {
    double temp = 0, feels_like = 0, temp_min = 0, temp_max = 0;
    int pressure = 0, humidity = 0;
};
struct Sys {
    std::string country; // country code
};
struct Wind {
    double speed = 0, deg = 0;
};
struct Coord {
    double lon = 0, lat = 0;
};
struct Weathers {
    std::string main; // condition group, e.g. "Clouds"
    std::string description;
};
struct MyWeather {}; // nothing reads it

struct WeatherInfo {
    std::string timezone; // declared as text; the service sends a number, which leaves this empty
    std::string name;     // city
    Wind wind;
    std::string country;
    Sys sys;
    Main1 main;
    Coord coord;
    int offset = 0;
    std::vector<Weathers> weather;

    // Which objects the answer carried: a readout line whose source is missing stays as it was.
    bool hasWind = false, hasSys = false, hasMain = false;
};

// Fills info from a JSON body member by member: absent members and members of another type than
// declared keep their defaults, unknown members are ignored. False (info untouched, error set) only
// when the body is not a JSON object.
bool ReadWeatherInfo(const QByteArray &body, WeatherInfo &info, QString *error = nullptr);

} // namespace Gravelmoor
