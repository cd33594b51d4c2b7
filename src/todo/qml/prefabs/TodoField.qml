import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// One row of the to-do list: the time box (tap: change the time; on a memo it reads " Memo"), the
// title (edited in place), the note button and the reminder switch. A long press offers delete and
// memo. The named children "Time/TimeText", "text" and "Toggle" are the row's widgets.
Item {
    id: root

    // The to-do of the list entry, and what of it is shown: a change re-shows the row.
    readonly property int todoId: model.todoId
    readonly property var shown: [model.todoId, model.title, model.isNotify, model.isMemo, model.todoTime, model.isDone, model.isRepeating]
    // How a screen reader names the row's to-do.
    readonly property string spokenTitle: title.text.length > 0 ? title.text : qsTr("untitled to-do")

    // The keyboard: the row's controls one by one with Tab; Up and Down go to the same control of
    // the row above or below; Delete (or the menu key) offers delete and memo, as a long press.
    function focusedPart() {
        return timeBox.activeFocus ? 0 : editButton.activeFocus ? 2 : toggle.activeFocus ? 3 : 1
    }
    function focusPart(part) {
        [timeBox, title, editButton, toggle][part].forceActiveFocus(Qt.TabFocusReason)
    }
    function focusRow(delta) {
        const view = root.ListView.view
        const i = index + delta
        if (!view || i < 0 || i >= view.count)
            return
        view.positionViewAtIndex(i, ListView.Contain)
        const other = view.itemAtIndex(i)
        if (other)
            other.focusPart(focusedPart())
    }

    width: ListView.view ? ListView.view.width : 400
    height: 76

    onShownChanged: row.BindId(todoId)
    ListView.onPooled: row.Pooled()
    ListView.onRemove: row.Pooled()
    // A row the list view lets go for good leaves it before it is deleted.
    onParentChanged: if (!parent) row.Pooled()
    ListView.onReused: row.Reused(todoId)
    Component.onCompleted: row.BindId(todoId)
    Keys.onUpPressed: focusRow(-1)
    Keys.onDownPressed: focusRow(1)
    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Delete && !title.activeFocus) || event.key === Qt.Key_Menu) {
            row.AppDeleteDailog()
            event.accepted = true
        }
    }

    Todo.TodoField {
        id: row

        inputField: title
        textImage: card
        timeTextImage: timeBox
        normalColor: Todo.TodoTheme.surface
        selectedColor: Todo.TodoTheme.rowSelected
        memoColor: Todo.TodoTheme.memoFill
        enphasizedColor: Todo.TodoTheme.rowEmphasized
        normalTimeTextColor: Todo.TodoTheme.timeChip
    }
    Shell.LongPress {
        id: press

        onSelectEvent: row.TouchSelected()
        onLpEvent: row.AppDeleteDailog()
        onUntouchEvent: row.UnTouch()
    }

    Rectangle {
        id: card

        objectName: "Card"
        anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 4; bottomMargin: 4 }
        radius: 14
        color: row.backgroundColor
        border.color: Todo.TodoTheme.rowBorder

        Behavior on color { ColorAnimation { duration: 90 } }

        TapHandler {
            // A tap on the row ends a title edit anywhere in the list.
            onTapped: row.OnTapRow()
            onPressedChanged: pressed ? press.ClickDown() : press.ClickUp()
        }
    }

    // Done: ticked, the row is struck through and muted and its reminder withdrawn.
    CheckBox {
        id: doneBox

        objectName: "Done"
        anchors { left: card.left; leftMargin: 2; verticalCenter: card.verticalCenter }
        width: 40
        checked: row.isDone
        visible: !row.isMemo
        Accessible.name: qsTr("Done: %1").arg(root.spokenTitle)
        onToggled: row.OnClickDone()

        Shell.FocusRing { gap: 1 }
    }

    Rectangle {
        id: timeBox

        objectName: "Time"
        anchors { left: card.left; leftMargin: row.isMemo ? 8 : 42; verticalCenter: card.verticalCenter }
        opacity: row.isDone ? 0.5 : 1
        width: 66
        height: 52
        radius: 10
        color: row.timeTextColor
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: row.isMemo ? qsTr("%1, memo").arg(root.spokenTitle)
                                    : qsTr("Time of %1: %2").arg(root.spokenTitle).arg(timeLabel.text.replace(/\s+/g, " ").trim())
        Keys.onReturnPressed: row.OnClickTime()
        Keys.onEnterPressed: row.OnClickTime()
        Keys.onSpacePressed: row.OnClickTime()

        Shell.FocusRing { gap: 1 }

        Text {
            id: timeLabel

            objectName: "TimeText"
            anchors.fill: parent
            anchors.leftMargin: 6
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            lineHeight: 1.05
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: row.timeState === Todo.TodoField.TimeState.Past ? Todo.TodoTheme.timeOverdue : row.timeState === Todo.TodoField.TimeState.Memo ? Todo.TodoTheme.timeToday : Todo.TodoTheme.timeLater

            Shell.TextObj {}
        }
        // A repeating to-do: its next occurrences are marked on the calendar.
        Text {
            objectName: "RepeatMark"
            anchors { right: parent.right; rightMargin: 3; bottom: parent.bottom; bottomMargin: 1 }
            visible: row.isRepeating
            text: "\u21BB"
            font.pixelSize: 13
            color: Shell.AppTheme.textSubtle
        }
        TapHandler {
            longPressThreshold: press.requiredTime // a long press opens the dialog, not the calendar
            onTapped: row.OnClickTime()
            onPressedChanged: pressed ? press.ClickDown() : press.ClickUp()
        }
    }

    TextInput {
        id: title

        objectName: "text"
        anchors { left: timeBox.right; leftMargin: 12; right: editButton.left; rightMargin: 2; verticalCenter: card.verticalCenter }
        height: 44
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: 16
        // Drawn by the input only while it is edited; otherwise the label below shows the title.
        color: activeFocus ? Shell.AppTheme.text : Shell.AppTheme.clear
        selectionColor: Shell.AppTheme.accent
        selectedTextColor: Todo.TodoTheme.onAccent
        selectByMouse: true
        clip: true
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTr("Title")
        Accessible.description: root.spokenTitle

        onEditingFinished: row.Modified()
        onTextEdited: row.TitleEdited()
        onActiveFocusChanged: if (!activeFocus) row.TitleFocusLost()

        Shell.TextObj {}

        // The title from its first character, cut with an ellipsis when it is too long.
        Text {
            objectName: "TitleShown"
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: !title.activeFocus
            text: title.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: title.font.pixelSize
            font.family: title.font.family
            font.strikeout: row.isDone
            color: row.isDone ? Shell.AppTheme.textSubtle : Shell.AppTheme.text
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: title.length === 0 && !title.activeFocus
            text: qsTr("Add a title")
            color: Todo.TodoTheme.hint
            font.pixelSize: 16
            font.italic: true
        }
        TapHandler {
            longPressThreshold: press.requiredTime
            onTapped: row.OnClickTitleEdit()
            onPressedChanged: pressed ? press.ClickDown() : press.ClickUp()
        }
    }

    // Beside the input, which clips what it draws.
    Shell.FocusRing {
        target: title
        x: title.x - gap
        y: title.y - gap
    }

    // The note button (plain items: every listed row has one).
    Item {
        id: editButton

        objectName: "EditButton"
        anchors { right: toggle.left; verticalCenter: card.verticalCenter }
        width: 44
        height: Shell.AppTheme.touchTarget
        activeFocusOnTab: true
        Accessible.name: qsTr("Note of %1").arg(root.spokenTitle)
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: row.OnclickEdit()
        Keys.onEnterPressed: row.OnclickEdit()
        Keys.onSpacePressed: row.OnclickEdit()

        Shell.FocusRing { gap: 1 }

        Rectangle {
            anchors.centerIn: parent
            width: 36
            height: 36
            radius: 18
            color: noteTap.pressed ? Todo.TodoTheme.rowPressShade : Shell.AppTheme.clear
        }
        Text {
            anchors.centerIn: parent
            text: "\u270E"
            font.pixelSize: 20
            color: Shell.AppTheme.textSubtle
        }
        TapHandler {
            id: noteTap

            onTapped: row.OnclickEdit()
        }
    }

    Todo.ReminderSwitch {
        id: toggle

        objectName: "Toggle"
        spokenTitle: root.spokenTitle
        anchors { right: card.right; rightMargin: 4; verticalCenter: card.verticalCenter }
        // A memo takes no reminder; one it kept from before it became a memo can still be turned off.
        opacity: row.isMemo && !checked ? 0 : 1
        enabled: opacity > 0
        onToggled: row.OnClickIsNotify()
    }
}
