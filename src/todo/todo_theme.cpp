#include "todo/todo_theme.h"

namespace todo {

namespace {

using shell::Palette;

constexpr shell::ThemeRole kRoles[] = {
    // Surfaces: the boards, rows, day cells and the bottom bar.
    {"surface", nullptr, nullptr, Palette::Surface},
    {"outline", "#cfd6de", "#3a424c"},        // field and switch outlines, the off switch
    {"rowBorder", "#e1e6ec", "#2d333b"},      // a row's edge and the bar's top rule
    {"stripRule", "#e9edf1", "#2a3038"},      // the rule above the calendar's bottom strip
    {"pressedSurface", "#e9eef4", "#262c34"}, // a light control while pressed
    {"calendarEdge", "#4d808c99", "#4d808c99"},
    // Text.
    {"hint", "#9aa5b1", "#8f99a6"},                    // placeholder text
    {"onAccent", nullptr, nullptr, Palette::OnAccent}, // icons and text on accent or badge colours
    {"darkInk", "#2a3038", "#2a3038"},                 // the save text of the editor on a light note
    // Shades: a press on a transparent control, and the add button's shadow.
    {"pressShade", "#14000000", "#1fffffff"},
    {"cellPressShade", nullptr, nullptr, Palette::Shadow},
    {"rowPressShade", "#1a000000", "#26ffffff"},
    {"shadow", "#33000000", "#66000000"},
    {"knobEdge", "#1f000000", "#40000000"},
    // The cancel button of date-setting mode: the danger colour, faintly.
    {"cancelFill", nullptr, nullptr, Palette::Danger, 0x10},
    {"cancelPressed", nullptr, nullptr, Palette::Danger, 0x22},
    // Memos: the memo button, memo rows and the editor's save button.
    {"memoFill", "#fff3d1", "#3d3217"},
    {"memoPressed", "#ffe9a8", "#4d3f1c"},
    {"memoEdge", "#f0d27a", "#7a6428"},
    {"memoInk", "#7a5a00", "#ffd98a"},
    {"saveFill", "#f9a825", "#f9a825"},
    {"saveInk", "#3b2a00", "#3b2a00"},
    // Rows: the row states and the time chip.
    {"rowSelected", "#e3f0fd", "#1b3350"},
    {"rowEmphasized", "#fde4e3", "#4a2222"},
    {"timeChip", "#e6f0fb", "#1e2c3d"},
    {"timeOverdue", "#b3261e", "#ff8a80"},
    {"timeToday", "#7a5a00", "#ffd98a"},
    {"timeLater", "#1d4f91", "#9cc4ff"},
    // The day cell's badge with its number of to-dos.
    {"badge", "#e8590c", "#ffab70"},
    // The settings board in the monochrome theme.
    {"monoInk", "#f1f3f6", "#f1f3f6"},
    {"monoSubtle", "#b9c2cd", "#b9c2cd"},
    {"monoRule", "#3dffffff", "#3dffffff"},
    {"monoSection", "#8fc1ff", "#8fc1ff"},
    {"monoDanger", "#ff8a80", "#ff8a80"},
    {"monoSwitchOff", "#5b6470", "#5b6470"},
    {"switchOff", "#c4cbd4", "#4a525c"},
    {"swatch", "#8d98a5", "#5a6470"}, // behind the "Aa" of the font colour
};

} // namespace

TodoTheme::TodoTheme() : ThemeRoles(this, kRoles) {}

} // namespace todo
