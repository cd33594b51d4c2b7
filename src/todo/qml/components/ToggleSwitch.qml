import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// A switch of the settings board, drawn without elevation effects so it looks the same on every
// renderer.
Switch {
    id: sw

    implicitWidth: 60
    implicitHeight: Shell.AppTheme.touchTarget

    indicator: Rectangle {
        x: sw.width - width
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 24
        radius: 12
        color: sw.checked ? Shell.AppTheme.accent
            : sw.Material.theme === Material.Dark ? Todo.TodoTheme.monoSwitchOff : Todo.TodoTheme.switchOff

        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            x: sw.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            radius: 9
            color: Todo.TodoTheme.onAccent

            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: Item {}
}
