#pragma once

#include <array>
#include <QString>

namespace Gravelmoor {

// The weather scene's effects and which operation a condition text calls.
enum class Effect { Rain, Snow, Cloudy, Sunny, Dust };
enum class EffectOp { SpawnRain, SpawnSnow, SpawnCloudy, SpawnSunny, None };

// Exact, case-sensitive: "Rain"; "snow", "sleet"; "Clouds", "partly-cloudy-day",
// "partly-cloudy-night", "fog"; "Clear", "clear-night", "wind"; anything else → None.
EffectOp OperationFor(const QString &condition);

// The effects an operation may end, in the order they are looked at; it ends the first one on.
struct ExitOrder {
    std::array<Effect, 5> effects;
    int count;
};
ExitOrder ExitsOf(Effect spawned);
ExitOrder ExitsOfNone();

} // namespace Gravelmoor
