#pragma once

#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"
#include "toolkit/task.h"
#include "weather/effect_rules.h"
#include "weather/weather_data.h"

namespace Gravelmoor {

// Switches the weather scene's effects by the readout's condition text, every frame. Each effect
// object is shown at once and, when another takes over, faded out by its exit: the emitter stops
// (rain, snow, dust), the animator jumps to "<effect>_exit" (rain, snow, cloudy, sunny), and after
// 5 s of scaled time the object is hidden. Only None() ends the dust.
//
// Objects expected on each effect object: a toolkit ParticleEmitter (rain, snow, dust) and a
// toolkit Animator with the exit state (rain, snow, clouds, sun).
class StateManager : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(Gravelmoor::WeatherData *weatherData MEMBER weatherData NOTIFY changed)
    Q_PROPERTY(QString currentWeather MEMBER currentWeather NOTIFY effectsChanged)
    Q_PROPERTY(bool rain MEMBER rain NOTIFY effectsChanged)
    Q_PROPERTY(bool snow MEMBER snow NOTIFY effectsChanged)
    Q_PROPERTY(bool clouds MEMBER clouds NOTIFY effectsChanged)
    Q_PROPERTY(bool sunny MEMBER sunny NOTIFY effectsChanged)
    Q_PROPERTY(bool dust MEMBER dust NOTIFY effectsChanged)
    Q_PROPERTY(QQuickItem *rainObject MEMBER rainObject NOTIFY changed)
    Q_PROPERTY(QQuickItem *snowObject MEMBER snowObject NOTIFY changed)
    Q_PROPERTY(QQuickItem *cloudyObject MEMBER cloudyObject NOTIFY changed)
    Q_PROPERTY(QQuickItem *sunnyObject MEMBER sunnyObject NOTIFY changed)
    Q_PROPERTY(QQuickItem *dustObject MEMBER dustObject NOTIFY changed)
    // Stops every emitter and keeps them stopped, for people whom motion upsets.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    static constexpr double kExitSeconds = 5; // scaled seconds from the exit's start to the hide

    QPointer<WeatherData> weatherData;
    QString currentWeather;
    bool rain = false, snow = false, clouds = false, sunny = false, dust = false;
    QPointer<QQuickItem> rainObject, snowObject, cloudyObject, sunnyObject, dustObject;

    Q_INVOKABLE void SpawnRain();
    Q_INVOKABLE void SpawnSnow();
    Q_INVOKABLE void SpawnCloudy();
    Q_INVOKABLE void SpawnSunny();
    Q_INVOKABLE void SpawnDust();
    Q_INVOKABLE void None();

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    // Runs the mapping on a condition text, as each frame does with the readout's.
    void Apply(const QString &condition);

signals:
    void changed();
    void effectsChanged();

protected:
    void Update() override;

private:
    toolkit::Task DisableRain();
    toolkit::Task DisableSnow();
    toolkit::Task DisableCloudy();
    toolkit::Task DisableSunny();
    toolkit::Task DisableDust();
    toolkit::Task exit(QPointer<QQuickItem> object, bool stopEmitter, QString state);
    bool &flag(Effect e);
    QQuickItem *object(Effect e) const;
    void spawn(Effect e);
    void startExit(Effect e);
    void show(QQuickItem *o);
    void keepEmittersGoing();
    bool m_reduceMotion = false;
};

} // namespace Gravelmoor
