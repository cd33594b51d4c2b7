// Shows the weather classifier's state on the weather scene.
#include "weather/weather_reporter.h"

#include "toolkit/log.h"
#include "weather/weather_api.h"

namespace Gravelmoor {

void WeatherReporter::UpdateWeather() {
    if (!m_WeatherApi)
        return;
    if (!m_WeatherApi->hasKeys()) {
        if (current)
            current->setProperty("text", QLatin1String(kSetKeysText));
        return;
    }
    // The answer may come after this object is destroyed, hence the guarded pointer.
    QPointer<WeatherReporter> self(this);
    m_WeatherApi->UpdateWeather([self](bool success, eWeatherState state) {
        if (!self)
            return;
        // On failure the text keeps the last state shown; the log alone tells of it.
        if (!success) {
            toolkit::Log::info(QStringLiteral("Update Weather Failure."));
            return;
        }
        const QString name = stateName(state);
        // Tested again here because the text item can vanish while the request is running.
        if (self->current)
            self->current->setProperty("text", name);
        toolkit::Log::info(QStringLiteral("Current Weather: %1").arg(name));
    });
}

} // namespace Gravelmoor
