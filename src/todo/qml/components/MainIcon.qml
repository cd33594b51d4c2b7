import QtQuick
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo
import QtQuick.Shapes

// A line icon of the to-do board drawn on a 24-unit grid: kind is add, settings, note, search, prev,
// next, check, close, memo, clock, bell, back or filter.
Item {
    id: icon

    property string kind: "add"
    property color color: Todo.TodoTheme.onAccent
    property real size: 24
    property real lineWidth: 2

    readonly property var paths: ({
        "add": "M12 5v14 M5 12h14",
        "settings": "M12 15.2a3.2 3.2 0 1 0 0-6.4 3.2 3.2 0 0 0 0 6.4z M19.4 13.5a7.6 7.6 0 0 0 0-3l2-1.6-2-3.4-2.4 1a7.5 7.5 0 0 0-2.6-1.5L14 2.5h-4l-.4 2.5a7.5 7.5 0 0 0-2.6 1.5l-2.4-1-2 3.4 2 1.6a7.6 7.6 0 0 0 0 3l-2 1.6 2 3.4 2.4-1a7.5 7.5 0 0 0 2.6 1.5l.4 2.5h4l.4-2.5a7.5 7.5 0 0 0 2.6-1.5l2.4 1 2-3.4z",
        "note": "M4 20h4l10.5-10.5a2.1 2.1 0 0 0-4-4L4 16v4z M13.5 6.5l4 4",
        "search": "M10.5 17a6.5 6.5 0 1 0 0-13 6.5 6.5 0 0 0 0 13z M15.3 15.3L20 20",
        "prev": "M15 5l-7 7 7 7",
        "next": "M9 5l7 7-7 7",
        "back": "M19 12H5 M11 5l-7 7 7 7",
        "check": "M5 12.5l4.5 4.5L19 7.5",
        "close": "M6 6l12 12 M18 6L6 18",
        "memo": "M7 3.5h10a1 1 0 0 1 1 1V21l-6-4-6 4V4.5a1 1 0 0 1 1-1z",
        "clock": "M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18z M12 7v5l3.5 2",
        "bell": "M6 16.5V11a6 6 0 0 1 12 0v5.5l1.5 1.5h-15z M10 20.5a2 2 0 0 0 4 0",
        "filter": "M4 6h16 M7 12h10 M10 18h4"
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
            fillColor: Shell.AppTheme.clear
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin

            PathSvg { path: icon.paths[icon.kind] || icon.paths["add"] }
        }
    }
}
