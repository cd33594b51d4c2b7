#include "workitems/work_theme.h"

namespace workitems {

namespace {

using shell::Palette;

constexpr shell::ThemeRole kRoles[] = {
    {"openRow", nullptr, nullptr, Palette::Surface},
    {"doneRow", nullptr, nullptr, Palette::DoneFill},
    // Black on the light scheme's white row; on the dark scheme's dark row the page's text colour.
    {"openName", "#000000", "#e6e9ee"},
    {"doneName", "#ffffff", "#ffffff"},
    {"priorityNone", nullptr, nullptr, Palette::PriorityNone},
    // A row script's fills before its scene sets its own: grey 0.5 while done, white while open.
    {"boughtDefault", "#808080", "#808080"},
    {"notBoughtDefault", "#ffffff", "#ffffff"},
};

} // namespace

WorkTheme::WorkTheme() : ThemeRoles(this, kRoles) {}

} // namespace workitems
