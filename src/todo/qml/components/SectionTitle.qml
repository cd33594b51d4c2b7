import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// The title of a section of the settings board, in the accent (lighter in the monochrome theme,
// which the board sets as its Material theme).
Label {
    Layout.fillWidth: true
    Layout.topMargin: 22
    Layout.leftMargin: Shell.AppTheme.spacing
    Layout.bottomMargin: 2
    color: Material.theme === Material.Dark ? Todo.TodoTheme.monoSection : Shell.AppTheme.accent
    font.pixelSize: Shell.AppTheme.fontCaption
    font.weight: Font.Bold
    font.letterSpacing: 0.8
    font.capitalization: Font.AllUppercase
}
