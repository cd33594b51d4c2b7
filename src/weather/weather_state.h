#pragma once

#include <cstdint>

#include <QObject>
#include <QString>

namespace Gravelmoor {
// The namespace's meta-object carries the two enums below, so that QML reads them by name; it is
// compiled into the weather module (the model library runs no moc and needs none of it).
Q_NAMESPACE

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
Q_ENUM_NS(eWeatherState)

enum class eLocationStatus : std::int32_t {
    None = 0,
    NotAllow = 1,
    Timeout = 2,
    ConnectFail = 3,
    Success = 4
};
Q_ENUM_NS(eLocationStatus)

QString stateName(eWeatherState state);

} // namespace Gravelmoor
