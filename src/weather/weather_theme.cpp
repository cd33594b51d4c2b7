/*
 * Holds the weather scene's colour and size tables, which the constructor hands to ThemeRoles to
 * be looked up by role name.
 */
#include "weather/weather_theme.h"

namespace weather {

namespace {

// Each entry is a role name, its light value and its dark value; equal values keep a role the same
// in both schemes. Eight-digit colours put alpha first: "#66000000" is black at 0x66 of 0xff, 40
// percent opaque, while "#00000000" is fully transparent.
constexpr shell::ThemeRole kRoles[] = {
    {"skyClearTop", "#3f8fd8", "#3f8fd8"},
    {"skyClearBottom", "#a9d6f5", "#a9d6f5"},
    {"skyRainTop", "#4b5866", "#4b5866"},
    {"skyRainBottom", "#8b99a8", "#8b99a8"},
    {"skySnowTop", "#9fb2c6", "#9fb2c6"},
    {"skySnowBottom", "#e8eef4", "#e8eef4"},
    {"skyDustTop", "#a07a4a", "#a07a4a"},
    {"skyDustBottom", "#e0c79a", "#e0c79a"},
    {"skyPlainTop", "#5b7c99", "#5b7c99"},
    {"skyPlainBottom", "#b8cad8", "#b8cad8"},
    {"ground", "#5d8a4a", "#5d8a4a"},
    {"groundEdge", "#4b7339", "#4b7339"},
    {"sun", "#ffd54f", "#ffd54f"},
    {"sunRay", "#ffe082", "#ffe082"},
    {"cloud", "#fbfdff", "#fbfdff"},
    {"cloudShade", "#dfe8f0", "#dfe8f0"},
    {"rain", "#cfe6ff", "#cfe6ff"},
    {"snow", "#ffffff", "#ffffff"},
    {"dust", "#c8a068", "#c8a068"},
    {"card", "#f2ffffff", "#e61c2128"},
    {"cardText", "#1d2733", "#e6e9ee"},
    {"cardSubtle", "#5f6b7a", "#a4adb9"},
    {"chartTemperature", "#e65100", "#ffab40"},
    {"chartRain", "#8064b5f6", "#8064b5f6"},
    {"playerBody", "#ef6c00", "#ef6c00"},
    {"playerSkin", "#ffcc80", "#ffcc80"},
    {"playerLegs", "#37474f", "#37474f"},
    {"labelBack", "#cc1b2a3a", "#cc1b2a3a"},
    {"labelText", "#ffffff", "#ffffff"},
    {"panelShade", "#66000000", "#66000000"},
    {"pageBackground", "#00000000", "#00000000"}, // the sky shows through the page
};

constexpr shell::ThemeMetric kMetrics[] = {
    {"contentMaxWidth", 720}, // pixels
};

} // namespace

WeatherTheme::WeatherTheme() : ThemeRoles(this, kRoles, kMetrics) {}

} // namespace weather
