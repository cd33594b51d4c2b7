import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// One day cell of the month calendar: the background "CelImage" in the colour of its status, the
// day number, and a badge with the number of timed to-dos of that day. Today has a ring.
Item {
    id: root

    width: 48
    height: 46

    Todo.CalendarCel {
        id: cel

        _text: dayText
        numImage: badge
        numText: count
    }

    Rectangle {
        id: background

        objectName: "CelImage"
        anchors.fill: parent
        anchors.margins: 2
        radius: 10
        color: cel.background
        border.width: cel.status === Todo.CalendarCel.Status.Today || cel.status === Todo.CalendarCel.Status.TodayPointed ? 2 : 0
        border.color: Shell.AppTheme.accent
    }
    AbstractButton {
        objectName: "Button"
        anchors.fill: parent
        focusPolicy: Qt.NoFocus
        Accessible.name: cel.accessibleName
        // A blank cell is no control.
        Accessible.ignored: cel.status === 0
        enabled: cel.status !== 0
        onClicked: cel.OnClickCel()

        background: Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: 10
            color: parent.down && cel.status !== Todo.CalendarCel.Status.OutOfRange ? Todo.TodoTheme.cellPressShade : Shell.AppTheme.clear
        }
    }
    Label {
        id: dayText

        objectName: "DayText"
        anchors.centerIn: background
        font.pixelSize: 15
        color: cel.numberColor
        font.weight: cel.status >= 2 ? Font.Bold : Font.Normal
    }
    Rectangle {
        id: badge

        objectName: "NumImage"
        anchors { top: parent.top; right: parent.right; topMargin: 1; rightMargin: 1 }
        width: Math.max(17, count.implicitWidth + 8)
        height: 17
        radius: 8.5
        color: Todo.TodoTheme.badge
        border.color: Todo.TodoTheme.onAccent
        border.width: 1.5
        opacity: 0

        Label {
            id: count

            objectName: "NumText"
            anchors.centerIn: parent
            font.pixelSize: 10
            font.weight: Font.Bold
            color: Todo.TodoTheme.onAccent
        }
    }
    // A later occurrence of a repeating to-do: a small dot under the day number.
    Rectangle {
        objectName: "RepeatDot"
        anchors { horizontalCenter: background.horizontalCenter; bottom: background.bottom; bottomMargin: 4 }
        width: 6
        height: 6
        radius: 3
        color: Todo.TodoTheme.badge
        visible: cel.repeats
    }
}
