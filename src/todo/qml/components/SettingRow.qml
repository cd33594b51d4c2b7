import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// A row of a section of the settings board: a title and a line of help on the left, the controls
// (its children) on the right.
RowLayout {
    id: row

    property string title
    property string help
    default property alias control: slot.data
    readonly property bool dark: Material.theme === Material.Dark

    Layout.fillWidth: true
    Layout.leftMargin: Shell.AppTheme.spacing
    Layout.rightMargin: Shell.AppTheme.spacing
    Layout.minimumHeight: 64
    spacing: Shell.AppTheme.spacing

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        Label {
            Layout.fillWidth: true
            text: row.title
            color: row.dark ? Todo.TodoTheme.monoInk : Shell.AppTheme.text
            font.pixelSize: Shell.AppTheme.fontBody + 1
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            visible: row.help.length > 0
            text: row.help
            color: row.dark ? Todo.TodoTheme.monoSubtle : Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
            wrapMode: Text.Wrap
        }
    }
    RowLayout {
        id: slot

        spacing: Shell.AppTheme.spacingSmall
    }
}
