import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell

// The reminder switch of a row: a light checkable control (48 px touch area) drawn with plain rectangles, as every listed row has one.
AbstractButton {
    id: control

    implicitWidth: 56
    implicitHeight: Shell.AppTheme.touchTarget
    checkable: true
    focusPolicy: Qt.NoFocus
    Accessible.name: qsTr("Reminder")

    contentItem: Item {}
    background: Item {
        Rectangle {
            id: track

            anchors.centerIn: parent
            width: 44
            height: 26
            radius: 13
            color: control.checked ? Shell.AppTheme.accent : "#cfd6de"

            Behavior on color { ColorAnimation { duration: 120 } }

            Rectangle {
                id: knob

                width: 22
                height: 22
                radius: 11
                y: 2
                x: control.checked ? track.width - width - 2 : 2
                color: "white"
                border.color: "#1f000000"

                Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
            }
        }
    }
}
