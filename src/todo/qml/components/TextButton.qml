import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// A flat text button of the settings board; danger gives it the danger colour.
Button {
    Accessible.name: text
    property bool danger: false
    readonly property bool dark: Material.theme === Material.Dark

    implicitHeight: Shell.AppTheme.touchTarget
    flat: true
    font.pixelSize: Shell.AppTheme.fontBody
    font.weight: Font.DemiBold
    Material.foreground: danger ? (dark ? Todo.TodoTheme.monoDanger : Shell.AppTheme.danger)
                                : (dark ? Todo.TodoTheme.monoSection : Shell.AppTheme.accent)
}
