import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// The rule between two rows of a section of the settings board.
Rectangle {
    Layout.fillWidth: true
    Layout.leftMargin: Shell.AppTheme.spacing
    implicitHeight: 1
    color: Material.theme === Material.Dark ? Todo.TodoTheme.monoRule : Shell.AppTheme.divider
}
