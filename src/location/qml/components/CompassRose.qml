import QtQuick
import Vextorn.Shell as Shell
import QtQuick.Shapes

// A compass rose: a ring with ticks every 30°, the four cardinal letters and a north needle.
Item {
    id: rose

    property color ringColor: Shell.AppTheme.onTint
    property color northColor: Shell.AppTheme.needleNorth
    property color letterColor: ringColor

    implicitWidth: 120
    implicitHeight: 120

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Shell.AppTheme.clear
        border.color: rose.ringColor
        border.width: 2
        opacity: 0.9
    }
    Repeater {
        model: 12

        Rectangle {
            required property int index

            x: rose.width / 2 - width / 2
            y: 3
            width: 2
            height: index % 3 === 0 ? 10 : 6
            color: rose.ringColor
            transform: Rotation { origin.x: 1; origin.y: rose.height / 2 - 3; angle: index * 30 }
        }
    }
    Repeater {
        model: ["N", "E", "S", "W"]

        Text {
            required property int index
            required property string modelData

            readonly property real r: rose.width / 2 - 22
            x: rose.width / 2 + r * Math.sin(index * Math.PI / 2) - width / 2
            y: rose.height / 2 - r * Math.cos(index * Math.PI / 2) - height / 2
            text: modelData
            color: index === 0 ? rose.northColor : rose.letterColor
            font.pixelSize: Math.max(10, rose.width / 9)
            font.weight: Font.Bold
        }
    }
    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: 0
            fillColor: rose.northColor
            startX: rose.width / 2; startY: rose.height * 0.22
            PathLine { x: rose.width / 2 + rose.width * 0.05; y: rose.height / 2 }
            PathLine { x: rose.width / 2 - rose.width * 0.05; y: rose.height / 2 }
            PathLine { x: rose.width / 2; y: rose.height * 0.22 }
        }
        ShapePath {
            strokeWidth: 0
            fillColor: rose.ringColor
            startX: rose.width / 2; startY: rose.height * 0.78
            PathLine { x: rose.width / 2 + rose.width * 0.05; y: rose.height / 2 }
            PathLine { x: rose.width / 2 - rose.width * 0.05; y: rose.height / 2 }
            PathLine { x: rose.width / 2; y: rose.height * 0.78 }
        }
    }
}
