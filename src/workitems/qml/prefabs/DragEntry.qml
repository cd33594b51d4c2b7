import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Workitems as Workitems

// An entry of a DropList that can be dragged to another place in it; 35 pixels high, as the drop
// counts entries.
Rectangle {
    id: entry

    property alias text: label.text

    width: 240
    height: 35
    color: Shell.AppTheme.surface
    border.color: Shell.AppTheme.divider

    Workitems.UIDrag { id: drag }

    Label {
        id: label

        anchors { fill: parent; leftMargin: 12 }
        verticalAlignment: Text.AlignVCenter
        color: Shell.AppTheme.text
    }
    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => drag.OnPointerDown(mapToItem(null, mouse.x, mouse.y))
        onPositionChanged: (mouse) => drag.OnDrag(mapToItem(null, mouse.x, mouse.y))
        onReleased: (mouse) => {
            const at = mapToItem(null, mouse.x, mouse.y)
            drag.OnEndDrag(at)
            drag.DispatchDrop(at)
        }
    }
}
