import QtQuick
import QtQuick.Shapes
import Vextorn.Shell

// The app's one line icon, stroked on a 24-unit grid. kind names a drawing from the table below (the
// start menu's, the to-do board's, the sleep log's); path, when set, is an SVG path used instead.
Item {
    id: icon

    property string kind: "info"
    property string path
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
        "weather": "M7 19h9.5a4.5 4.5 0 0 0 .9-8.9A6 6 0 0 0 6 11.2 4 4 0 0 0 7 19z",
        "sleep": "M19.5 14.5A8 8 0 0 1 9.5 4.5a8 8 0 1 0 10 10z M15 4h3.5L15 8h3.5",
        "back": "M15 5l-7 7 7 7",
        "info": "M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18z M12 11v6 M12 7.5v.5",
        "close": "M6 6l12 12 M18 6L6 18",
        "add": "M12 5v14 M5 12h14",
        "settings": "M12 15.2a3.2 3.2 0 1 0 0-6.4 3.2 3.2 0 0 0 0 6.4z M19.4 13.5a7.6 7.6 0 0 0 0-3l2-1.6-2-3.4-2.4 1a7.5 7.5 0 0 0-2.6-1.5L14 2.5h-4l-.4 2.5a7.5 7.5 0 0 0-2.6 1.5l-2.4-1-2 3.4 2 1.6a7.6 7.6 0 0 0 0 3l-2 1.6 2 3.4 2.4-1a7.5 7.5 0 0 0 2.6 1.5l.4 2.5h4l.4-2.5a7.5 7.5 0 0 0 2.6-1.5l2.4 1 2-3.4z",
        "note": "M4 20h4l10.5-10.5a2.1 2.1 0 0 0-4-4L4 16v4z M13.5 6.5l4 4",
        "search": "M10.5 17a6.5 6.5 0 1 0 0-13 6.5 6.5 0 0 0 0 13z M15.3 15.3L20 20",
        "prev": "M15 5l-7 7 7 7",
        "next": "M9 5l7 7-7 7",
        "arrowBack": "M19 12H5 M11 5l-7 7 7 7",
        "check": "M5 12.5l4.5 4.5L19 7.5",
        "memo": "M7 3.5h10a1 1 0 0 1 1 1V21l-6-4-6 4V4.5a1 1 0 0 1 1-1z",
        "clock": "M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18z M12 7v5l3.5 2",
        "bell": "M6 16.5V11a6 6 0 0 1 12 0v5.5l1.5 1.5h-15z M10 20.5a2 2 0 0 0 4 0",
        "filter": "M4 6h16 M7 12h10 M10 18h4",
        "sun": "M12 16.5a4.5 4.5 0 1 0 0-9 4.5 4.5 0 0 0 0 9z M12 2v2.5 M12 19.5V22 M4.9 4.9l1.8 1.8 M17.3 17.3l1.8 1.8 M2 12h2.5 M19.5 12H22 M4.9 19.1l1.8-1.8 M17.3 6.7l1.8-1.8",
        "trash": "M4 7h16 M9.5 7V4.5h5V7 M6.5 7l1 13h9l1-13 M10 11v5.5 M14 11v5.5"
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
            fillColor: AppTheme.clear
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin

            PathSvg { path: icon.path !== "" ? icon.path : (icon.paths[icon.kind] || icon.paths["info"]) }
        }
    }
}
