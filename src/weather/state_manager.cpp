// Turns the weather scene's effects on and off by the readout's condition, every frame.
#include "weather/state_manager.h"

#include "toolkit/animator.h"
#include "toolkit/objects.h"
#include "weather/weather_data.h"

using toolkit::Objects;

namespace Gravelmoor {

// Emitters are looked after first, so they are restarted even while there is no condition yet.
void StateManager::Update() {
    keepEmittersGoing();
    if (!weatherData || !weatherData->hasCondition())
        return; // nothing to go by until the readout's first answer
    Apply(weatherData->condition());
}

void StateManager::keepEmittersGoing() {
    // An effect's particle system exists only while it shows with full motion, so its emitter is
    // made anew (stopped) when the effect is shown again or motion is no longer reduced.
    if (m_reduceMotion)
        return;
    // The flag test matters during an exit: the object is still active then but its flag is
    // already off, and without the test its emitter would be started again.
    for (Effect e : {Effect::Rain, Effect::Snow, Effect::Dust})
        if (flag(e))
            if (QQuickItem *o = object(e); o && Objects::activeSelf(o))
                if (auto *emitter = toolkit::getComponent<toolkit::ParticleEmitter>(o);
                    emitter && emitter->emitter() && !emitter->isEmitting())
                    emitter->Play();
}

void StateManager::Apply(const QString &condition) {
    if (currentWeather != condition) {
        currentWeather = condition;
        emit effectsChanged();
    }
    // Reached every frame, also for an unchanged condition. The repeats are needed: each call
    // starts at most one exit, so leftover effects go one after another over the following frames.
    switch (OperationFor(condition)) {
    case EffectOp::SpawnRain:
        SpawnRain();
        break;
    case EffectOp::SpawnSnow:
        SpawnSnow();
        break;
    case EffectOp::SpawnCloudy:
        SpawnCloudy();
        break;
    case EffectOp::SpawnSunny:
        SpawnSunny();
        break;
    case EffectOp::None:
        None();
        break;
    }
}

// Returns a reference because spawn switches the effect on through it.
bool &StateManager::flag(Effect e) {
    switch (e) {
    case Effect::Rain:
        return rain;
    case Effect::Snow:
        return snow;
    case Effect::Cloudy:
        return clouds;
    case Effect::Sunny:
        return sunny;
    case Effect::Dust:
        return dust;
    }
    return dust;
}

QQuickItem *StateManager::object(Effect e) const {
    switch (e) {
    case Effect::Rain:
        return rainObject;
    case Effect::Snow:
        return snowObject;
    case Effect::Cloudy:
        return cloudyObject;
    case Effect::Sunny:
        return sunnyObject;
    case Effect::Dust:
        return dustObject;
    }
    return nullptr;
}

void StateManager::show(QQuickItem *o) {
    if (!o)
        return;
    Objects::setActive(o, true);
    // A shown effect stands still when motion is reduced; its exit state may have left it faded.
    if (auto *emitter = toolkit::getComponent<toolkit::ParticleEmitter>(o)) {
        // Play is called only on an emitter that is not yet emitting, so a running one is not
        // restarted.
        if (m_reduceMotion)
            emitter->Stop();
        else if (!emitter->isEmitting())
            emitter->Play();
    }
}

void StateManager::spawn(Effect e) {
    bool &on = flag(e);
    const bool was = on;
    on = true;
    // The second test brings back an effect that a late exit has hidden. If rain gives way to
    // clouds and returns within kExitSeconds, the first exit still hides the rain object at its
    // end; the next frame finds the flag on but the object inactive, and shows it again.
    if (!was || !Objects::activeSelf(object(e)))
        show(object(e));
    const ExitOrder order = ExitsOf(e);
    // Starts the exit of the first effect in the order that is still on, then stops. That exit
    // clears its flag, so a later call finds the next one.
    for (int i = 0; i < order.count; ++i)
        if (flag(order.effects[std::size_t(i)])) {
            startExit(order.effects[std::size_t(i)]);
            break;
        }
    if (!was)
        emit effectsChanged();
}

void StateManager::SpawnRain() {
    spawn(Effect::Rain);
}
void StateManager::SpawnSnow() {
    spawn(Effect::Snow);
}
void StateManager::SpawnCloudy() {
    spawn(Effect::Cloudy);
}
void StateManager::SpawnSunny() {
    spawn(Effect::Sunny);
}
void StateManager::SpawnDust() {
    spawn(Effect::Dust);
}

// Brings no effect in; it only sends out those still on, one a call, in the order of ExitsOfNone.
void StateManager::None() {
    const ExitOrder order = ExitsOfNone();
    for (int i = 0; i < order.count; ++i)
        if (flag(order.effects[std::size_t(i)])) {
            startExit(order.effects[std::size_t(i)]);
            break;
        }
}

void StateManager::startExit(Effect e) {
    switch (e) {
    case Effect::Rain:
        StartCoroutine(DisableRain());
        break;
    case Effect::Snow:
        StartCoroutine(DisableSnow());
        break;
    case Effect::Cloudy:
        StartCoroutine(DisableCloudy());
        break;
    case Effect::Sunny:
        StartCoroutine(DisableSunny());
        break;
    case Effect::Dust:
        StartCoroutine(DisableDust());
        break;
    }
}

// The item and the state name are taken by value because the coroutine outlives the call that made
// it. The item may be destroyed during the wait; the QPointer is then null, which is why it is
// tested again afterwards.
toolkit::Task StateManager::exit(QPointer<QQuickItem> o, bool stopEmitter, QString state) {
    if (o && stopEmitter)
        if (auto *emitter = toolkit::getComponent<toolkit::ParticleEmitter>(o.data()))
            emitter->Stop();
    if (o && !state.isEmpty())
        if (auto *anim = toolkit::getComponent<toolkit::Animator>(o.data()))
            anim->Play(state);
    co_await toolkit::WaitForSeconds{kExitSeconds};
    // Hidden even when the effect was spawned again meanwhile, as the exit was already under way.
    if (o)
        Objects::setActive(o, false);
}

// The flag goes off before the wait, not after it, so that the following frames do not start the
// same exit again.
toolkit::Task StateManager::DisableRain() {
    rain = false;
    emit effectsChanged();
    co_await exit(rainObject, true, QStringLiteral("rain_exit"));
}
toolkit::Task StateManager::DisableSnow() {
    snow = false;
    emit effectsChanged();
    co_await exit(snowObject, true, QStringLiteral("snow_exit"));
}
// Clouds and sun leave by animation alone, with no emitter to stop.
toolkit::Task StateManager::DisableCloudy() {
    clouds = false;
    emit effectsChanged();
    co_await exit(cloudyObject, false, QStringLiteral("cloudy_exit"));
}
toolkit::Task StateManager::DisableSunny() {
    sunny = false;
    emit effectsChanged();
    co_await exit(sunnyObject, false, QStringLiteral("sunny_exit"));
}
// Dust has no exit animation: the empty state skips it, and the object is hidden after the same
// wait.
toolkit::Task StateManager::DisableDust() {
    dust = false;
    emit effectsChanged();
    co_await exit(dustObject, true, QString());
}

void StateManager::setReduceMotion(bool on) {
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    for (Effect e : {Effect::Rain, Effect::Snow, Effect::Dust})
        if (QQuickItem *o = object(e))
            if (auto *emitter = toolkit::getComponent<toolkit::ParticleEmitter>(o)) {
                // Turning motion back on restarts only effects whose flag is on, so one that is
                // leaving stays stopped. An emitter that does not exist yet is started by
                // keepEmittersGoing in a later frame.
                if (on)
                    emitter->Stop();
                else if (flag(e))
                    emitter->Play();
            }
    emit changed();
}

} // namespace Gravelmoor
