import QtQuick
import QtQuick.Shapes

// A line icon on a 24-unit grid, drawn from an SVG path.
Item {
    id: icon

    property string path
    property color color: "black"
    property real size: 24
    property real lineWidth: 2.2

    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.centerIn: parent
        width: 24
        height: 24
        scale: icon.size / 24

        ShapePath {
            strokeColor: icon.color
            strokeWidth: icon.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin

            PathSvg { path: icon.path }
        }
    }
}
