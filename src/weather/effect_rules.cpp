// Which weather effect a readout condition turns on, and their exit orders.
#include "weather/effect_rules.h"

namespace Gravelmoor {

EffectOp OperationFor(const QString &c) {
    if (c == QLatin1String("Rain"))
        return EffectOp::SpawnRain;
    if (c == QLatin1String("snow") || c == QLatin1String("sleet"))
        return EffectOp::SpawnSnow;
    if (c == QLatin1String("Clouds") || c == QLatin1String("partly-cloudy-day") ||
        c == QLatin1String("partly-cloudy-night") || c == QLatin1String("fog"))
        return EffectOp::SpawnCloudy;
    if (c == QLatin1String("Clear") || c == QLatin1String("clear-night") || c == QLatin1String("wind"))
        return EffectOp::SpawnSunny;
    return EffectOp::None;
}

ExitOrder ExitsOf(Effect spawned) {
    using E = Effect;
    // Without a default, a compiler with switch warnings on can point out an effect that has no
    // case here.
    switch (spawned) {
    case E::Rain:
        // Three entries leave two array slots value-initialised, which reads as Effect::Rain, so a
        // reader must stop at count. Order decides: with Snow and Sunny both on, Snow is the one
        // to end.
        return {{E::Snow, E::Cloudy, E::Sunny}, 3};
    case E::Snow:
        return {{E::Rain, E::Cloudy, E::Sunny}, 3};
    case E::Cloudy:
        return {{E::Snow, E::Rain, E::Sunny}, 3};
    case E::Sunny:
        return {{E::Snow, E::Cloudy, E::Rain}, 3};
    case E::Dust:
        return {{E::Rain, E::Cloudy, E::Sunny, E::Snow}, 4};
    }
    return {{}, 0};
}

ExitOrder ExitsOfNone() {
    using E = Effect;
    // The one list that names all five effects; Dust appears in none of the lists for a spawned
    // effect.
    return {{E::Rain, E::Cloudy, E::Sunny, E::Snow, E::Dust}, 5};
}

} // namespace Gravelmoor
