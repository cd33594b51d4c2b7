import QtQuick
import QtQuick.Shapes

// A line icon drawn on a 24-unit grid: kind is todo, workitems, crew, report, compass, quick, progress, sleep, back, info or close.
Item {
    id: icon

    property string kind: "info"
    property color color: AppTheme.onTint
    property real size: 24
    property real lineWidth: 2

    readonly property var paths: ({
        "todo": "M5 5h14a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V7a2 2 0 0 1 2-2z M3 10h18 M8 3v4 M16 3v4 M9 15.5l2 2 4-4",
        "workitems": "M9 3h6v3H9z M8 4.5H6a1 1 0 0 0-1 1V20a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1V5.5a1 1 0 0 0-1-1h-2 M8.5 11h7 M8.5 14.5h7 M8.5 18h4",
        "crew": "M9 11a3.2 3.2 0 1 0 0-6.4 3.2 3.2 0 0 0 0 6.4z M3 20.5c0-3.4 2.7-6 6-6s6 2.6 6 6 M15.5 4.9a3.2 3.2 0 0 1 0 6.1 M17.5 14.8c2.1 .7 3.5 2.9 3.5 5.7",
        "report": "M4 8h3l2-3h6l2 3h3a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V9a1 1 0 0 1 1-1z M12 17a3.5 3.5 0 1 0 0-7 3.5 3.5 0 0 0 0 7z",
        "compass": "M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18z M15.5 8.5l-2 5-5 2 2-5z",
        "quick": "M6 3h8l4 4v14H6z M14 3v4h4 M12.5 9.5l-3 4.5h4l-2 4",
        "progress": "M4 20h16 M7 17v-4 M12 17V9 M17 17V5",
        "sleep": "M19.5 14.5A8 8 0 0 1 9.5 4.5a8 8 0 1 0 10 10z M15 4h3.5L15 8h3.5",
        "back": "M15 5l-7 7 7 7",
        "info": "M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18z M12 11v6 M12 7.5v.5",
        "close": "M6 6l12 12 M18 6L6 18"
    })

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

            PathSvg { path: icon.paths[icon.kind] || icon.paths["info"] }
        }
    }
}
