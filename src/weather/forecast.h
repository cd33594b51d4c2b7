#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

namespace Gravelmoor {

// The next hours and days of an Open-Meteo answer, from the same request as the current weather
// ("hourly" temperature and precipitation, "daily" code and extremes).
struct Forecast {
    struct Hour {
        QString time;         // local, "yyyy-MM-ddTHH:mm" as the service writes it
        double temperature;   // °C
        double precipitation; // mm in the hour
    };
    struct Day {
        QString date;    // local, "yyyy-MM-dd"
        int code;        // WMO weather code, -1 when absent
        double max, min; // °C
    };
    std::vector<Hour> hours; // at most kHours, from the hour of "current"."time" on
    std::vector<Day> days;   // at most kDays, from today on
    static constexpr int kHours = 24, kDays = 7;

    // Entries with a missing or non-numeric value are skipped; a body that is not a JSON object
    // gives an empty forecast.
    static Forecast Read(const QByteArray &body);
};

} // namespace Gravelmoor
