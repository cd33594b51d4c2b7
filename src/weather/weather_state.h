#pragma once

#include <cstdint>

#include <QString>

namespace Gravelmoor {

// The classifier's verdict; its names are shown to the user as they stand.
enum class eWeatherState : std::int32_t {
    None = 0,
    Sunny = 1,
    Rainy = 2,
    Snowy = 3,
    Dusty = 4,
    TooHot = 5,
    TooCold = 6
};

enum class eLocationStatus : std::int32_t {
    None = 0,
    NotAllow = 1,
    Timeout = 2,
    ConnectFail = 3,
    Success = 4
};

QString stateName(eWeatherState state);

} // namespace Gravelmoor
