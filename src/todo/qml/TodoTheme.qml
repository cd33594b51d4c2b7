pragma Singleton
import QtQuick
import Vextorn.Shell as Shell

// The to-do screens' colours by role. Those the app's palette has (surface, on-tint, shadow, danger)
// come from it through AppTheme; the rest are the to-do screens' own. These are the colours the
// boards start with; the settings board's theme repaints the named widgets over them.
QtObject {
    // Surfaces: the boards, rows, day cells and the bottom bar.
    readonly property color surface: Shell.AppTheme.surface
    readonly property color outline: "#cfd6de"        // field and switch outlines, the off switch
    readonly property color rowBorder: "#e1e6ec"      // a row's edge and the bar's top rule
    readonly property color stripRule: "#e9edf1"      // the rule above the calendar's bottom strip
    readonly property color pressedSurface: "#e9eef4" // a light control while pressed
    readonly property color calendarEdge: Qt.rgba(0.5, 0.55, 0.6, 0.3)

    // Text.
    readonly property color hint: "#9aa5b1"         // placeholder text
    readonly property color onAccent: Shell.AppTheme.onTint // icons and text on accent or badge colours
    readonly property color darkInk: "#2a3038"      // the save text of the editor on a light note

    // Shades: a press on a transparent control, and the add button's shadow.
    readonly property color pressShade: Qt.rgba(0, 0, 0, 0.08)
    readonly property color cellPressShade: Shell.AppTheme.shadow
    readonly property color rowPressShade: "#1a000000"
    readonly property color shadow: "#33000000"
    readonly property color knobEdge: "#1f000000"

    // The cancel button of date-setting mode: the danger colour, faintly.
    readonly property color cancelFill: Qt.rgba(Shell.AppTheme.danger.r, Shell.AppTheme.danger.g, Shell.AppTheme.danger.b, 0x10 / 255)
    readonly property color cancelPressed: Qt.rgba(Shell.AppTheme.danger.r, Shell.AppTheme.danger.g, Shell.AppTheme.danger.b, 0x22 / 255)

    // Memos: the memo button, memo rows and the editor's save button.
    readonly property color memoFill: "#fff3d1"
    readonly property color memoPressed: "#ffe9a8"
    readonly property color memoEdge: "#f0d27a"
    readonly property color memoInk: "#7a5a00"
    readonly property color saveFill: "#f9a825"
    readonly property color saveInk: "#3b2a00"

    // Rows: the row states and the time chip.
    readonly property color rowSelected: "#e3f0fd"
    readonly property color rowEmphasized: "#fde4e3"
    readonly property color timeChip: "#e6f0fb"
    readonly property color timeOverdue: "#b3261e"
    readonly property color timeToday: "#7a5a00"
    readonly property color timeLater: "#1d4f91"

    // The day cell's badge with its number of to-dos.
    readonly property color badge: "#e8590c"

    // The settings board in the monochrome theme.
    readonly property color monoInk: "#f1f3f6"
    readonly property color monoSubtle: "#b9c2cd"
    readonly property color monoRule: "#3dffffff"
    readonly property color monoSection: "#8fc1ff"
    readonly property color monoDanger: "#ff8a80"
    readonly property color monoSwitchOff: "#5b6470"
    readonly property color switchOff: "#c4cbd4"
    readonly property color swatch: "#8d98a5" // behind the "Aa" of the font colour
}
