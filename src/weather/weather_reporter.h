#pragma once

#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"
#include "weather/weather_api.h"

namespace Gravelmoor {

// Shows the classifier's state name ("Sunny") in its text widget `current`, asked once before the
// first frame and on every UpdateWeather(). While the key or token is still a placeholder it says
// so in that text instead of asking.
class WeatherReporter : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(Gravelmoor::WeatherApi *m_WeatherApi MEMBER m_WeatherApi NOTIFY changed)
    Q_PROPERTY(QQuickItem *current MEMBER current NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    static constexpr const char *kSetKeysText = "Set the weather keys in weather settings";

    QPointer<WeatherApi> m_WeatherApi;
    QPointer<QQuickItem> current;

    Q_INVOKABLE void UpdateWeather();
    // The keys arrived (a keyring answers after the scene started): ask again if already started.
    Q_INVOKABLE void KeysReady() {
        if (started())
            UpdateWeather();
    }

signals:
    void changed();

protected:
    void Start() override { UpdateWeather(); }
};

} // namespace Gravelmoor
