#pragma once

#include <QtQml/qqmlregistration.h>

#include "weather/weather_state.h"

// eWeatherState and eLocationStatus for QML, by name: `Gravelmoor.Sunny`, `Gravelmoor.Success`.
namespace GravelmoorQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Gravelmoor)
QML_NAMED_ELEMENT(Gravelmoor)
} // namespace GravelmoorQml
