/*
 * Defines the colours and sizes of the sleep log's look as two constant tables and passes both to
 * the shell::ThemeRoles base when the theme is constructed. QML and C++ get the same shared
 * object, since create() returns instance().
 */
#include "tracking/night_theme.h"

namespace tracking {

namespace {

// Each row is a role name followed by its colour for each of the two schemes. Both columns must be
// edited together, or the look will differ between schemes. QML reads the roles by name, so a
// renamed role breaks its users.
constexpr shell::ThemeRole kRoles[] = {
    {"skyTop", "#070c22", "#070c22"},
    {"skyBottom", "#18204a", "#18204a"},
    {"header", "#0b1230", "#0b1230"},
    {"card", "#1a2452", "#1a2452"},
    {"cardPressed", "#253170", "#253170"},
    {"cardBorder", "#2a3670", "#2a3670"},
    {"accent", "#8c9eff", "#8c9eff"},
    {"accentStrong", "#5c6bc0", "#5c6bc0"},
    {"morning", "#ffc46b", "#ffc46b"},
    {"morningDeep", "#f08c3a", "#f08c3a"},
    {"text", "#eef1ff", "#eef1ff"},
    {"textSubtle", "#a3acd6", "#a3acd6"},
    {"danger", "#ff8a80", "#ff8a80"},
    {"bar", "#7986cb", "#7986cb"},
    {"barToday", "#b3bcff", "#b3bcff"},
    {"grid", "#2f3a74",
     "#2f3a74"}, // The two big buttons: a gradient from top to bottom, darker while pressed, and a rim.
    {"sleepTop", "#6673d6", "#6673d6"},
    {"sleepBottom", "#38429a", "#38429a"},
    {"sleepTopPressed", "#4a57a8", "#4a57a8"},
    {"sleepBottomPressed", "#2b3473", "#2b3473"},
    {"sleepRim", "#2a3370", "#2a3370"},
    {"morningPressed", "#e0a050", "#e0a050"},
    {"morningDeepPressed", "#c8702a", "#c8702a"},
    {"morningRim", "#6b4a2a", "#6b4a2a"},
    {"iconColor", "#ffffff", "#ffffff"},
};

// Sizes have one value each, as they do not depend on the scheme.
constexpr shell::ThemeMetric kMetrics[] = {
    {"fontHuge", 30},
    {"fontTitle", 22},
    {"fontHeading", 17},
    {"fontBody", 15},
    {"fontCaption", 13},
    {"spacing", 16},
    {"spacingSmall", 8},
    {"radius", 14},
    {"touchTarget", 48}, // the smallest
                         // pressable size
    {"rowHeight", 72},
};

} // namespace

// The constructor is private and ThemeRoles is a friend, so the object is made through
// shared<NightTheme>().
NightTheme::NightTheme() : ThemeRoles(this, kRoles, kMetrics) {}

} // namespace tracking
