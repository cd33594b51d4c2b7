import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// A round button of at least 48 px with a line icon; filled gives it an accent disc.
AbstractButton {
    id: button

    property string kind: "add"
    property color iconColor: Shell.AppTheme.text
    property color fill: Shell.AppTheme.clear
    property color pressedFill: Todo.TodoTheme.pressShade
    property real iconSize: 22
    property real lineWidth: 2

    implicitWidth: Shell.AppTheme.touchTarget
    implicitHeight: Shell.AppTheme.touchTarget
    // Tab reaches it; a click leaves the focus where it was (in a field being typed in).
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: width / 2
        color: button.down ? button.pressedFill : button.fill
    }
    contentItem: Item {
        MainIcon {
            anchors.centerIn: parent
            kind: button.kind
            color: button.iconColor
            size: button.iconSize
            lineWidth: button.lineWidth
        }
    }

    Shell.FocusRing {}
}
