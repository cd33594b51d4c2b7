import QtQuick
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// The add button "TodoAdd": a tap adds a to-do at the pointed day, 08:00 (a memo under the Memo
// filter); a hold opens the calendar to choose the day and time first.
Rectangle {
    id: button

    required property Todo.Main board

    objectName: "TodoAdd"
    width: 60
    height: 60
    radius: 30
    color: addTap.pressed ? Shell.AppTheme.accentPressed : Shell.AppTheme.accent
    Accessible.name: board.selectOpt === Todo.Main.SelectOpt.Memo ? qsTr("Add a memo") : qsTr("Add a to-do")
    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Keys.onReturnPressed: button.board.OnclickTodoAdd()
    Keys.onEnterPressed: button.board.OnclickTodoAdd()
    Keys.onSpacePressed: button.board.OnclickTodoAdd()

    Shell.FocusRing { gap: 4 }

    Rectangle { // the shadow
        anchors.fill: parent
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: 30
        color: Todo.TodoTheme.shadow
        z: -1
    }
    MainIcon {
        anchors.centerIn: parent
        kind: button.board.selectOpt === Todo.Main.SelectOpt.Memo ? "memo" : "add"
        size: 28
        lineWidth: 2.4
        color: Todo.TodoTheme.onAccent
    }
    Shell.LongPress {
        id: addHold

        property bool fired: false

        requiredTime: 0.6
        selectTime: 0.3
        onLpEvent: {
            fired = true
            button.board.SetGoCal(true)
        }
    }
    // A mouse area, so that a press on the button goes to no row beneath it.
    MouseArea {
        id: addTap

        anchors.fill: parent
        onPressed: {
            addHold.fired = false
            addHold.ClickDown()
        }
        onReleased: addHold.ClickUp()
        onCanceled: addHold.ClickUp()
        onClicked: if (!addHold.fired) button.board.OnclickTodoAdd()
    }
}
