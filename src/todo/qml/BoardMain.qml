import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo
import Vextorn.Reminders as Reminders
import Vextorn.Toolkit as Toolkit
import "prefabs" as Prefabs

// The main board of the to-do screen: the month calendar, the list of to-dos, the filter drop-down
// and the search field at the bottom within reach of the thumb, and the add button.
// On a portrait window the calendar sits above the list; on a landscape or wide one (a desktop) it
// sits beside it, and the calendar and list together are at most maxContentWidth wide, centred.
Rectangle {
    id: board

    // Beside the list from this window width (px), and on any landscape window.
    readonly property real wideFrom: 900
    readonly property real maxContentWidth: 1280 // px
    readonly property bool wide: width >= wideFrom || width > height
    readonly property real contentWidth: Math.min(width, maxContentWidth)
    readonly property real contentLeft: (width - contentWidth) / 2
    readonly property real rowHeight: 76 // px, as a row's template

    objectName: "BoardMain"
    color: Todo.TodoPalette.board

    Todo.Main { id: main }

    // Ctrl+N adds a to-do (a memo under the Memo filter) while this board is on show.
    Shortcut {
        sequence: StandardKey.New
        enabled: board.enabled && board.visible && !Toolkit.ModalState.anyOpen
        onActivated: main.OnclickTodoAdd()
    }

    // The background picture, at the very back. Decoded off the main thread, so the board's first
    // frame does not wait for it (the board's own colour shows until it is ready).
    Image {
        objectName: "BackGround"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        asynchronous: true

        Todo.BackGound {}
    }

    // The reminder controller: registers the notification channel of the reminders.
    Item {
        objectName: "Reminders"

        Reminders.AndroidSamp {}
    }

    Rectangle {
        id: header

        objectName: "BoardMainHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52
        color: Shell.AppTheme.primary
        z: 2

        Todo.MainIconButton {
            objectName: "GoStart"
            anchors { left: parent.left; leftMargin: 2; verticalCenter: parent.verticalCenter }
            kind: "back"
            iconColor: Shell.AppTheme.textOnPrimary
            pressedFill: Shell.AppTheme.primaryLight
            Accessible.name: qsTr("Start menu")
            onClicked: main.OnclickGoStart()
        }
        Label {
            anchors { left: parent.left; leftMargin: 56; verticalCenter: parent.verticalCenter }
            text: qsTr("To-do calendar")
            color: Shell.AppTheme.textOnPrimary
            font.pixelSize: 19
            font.weight: Font.DemiBold
        }
        Todo.MainIconButton {
            objectName: "GoSetting"
            anchors { right: parent.right; rightMargin: 2; verticalCenter: parent.verticalCenter }
            kind: "settings"
            iconColor: Shell.AppTheme.textOnPrimary
            pressedFill: Shell.AppTheme.primaryLight
            lineWidth: 1.6
            Accessible.name: qsTr("Settings")
            onClicked: main.OnClickGoSetting()
        }
    }

    Todo.CalendarCard {
        id: calendar

        // Beside the list: as tall as the window allows, up to the phone's cells. Above it: the
        // phone's cells, smaller only where three rows would not fit under them.
        readonly property real spare: board.wide
            ? board.height - header.height - 16 - 116
            : board.height - header.height - 8 - 6 - bar.height - 3 * board.rowHeight - 4 - 116
        cellHeight: Math.floor(Math.max(28, Math.min(46, spare / 6)))
        x: board.wide ? board.contentLeft + 8 : 8
        y: header.height + 8
        width: board.wide ? Math.min(440, Math.round(board.contentWidth * 0.42)) : board.width - 16
        height: implicitHeight
    }

    // The list of to-dos: rows are made for what is in view (and a row's height either side) and
    // recycled as the list scrolls; each is bound to the to-do of its entry.
    Item {
        id: listArea

        objectName: "ScrollView"
        x: board.wide ? calendar.x + calendar.width + 8 : 0
        y: board.wide ? header.height + 8 : calendar.y + calendar.height + 6
        width: board.wide ? board.contentLeft + board.contentWidth - x - 8 : board.width
        height: bar.y - y

        // The theme's colour of the scroll view; it has no picture of its own, so nothing is drawn.
        Shell.ImageObj { imageColor: Todo.TodoPalette.scrollView }

        ListView {
            id: list

            objectName: "TodoContent"
            anchors.fill: parent
            model: main.model
            reuseItems: true
            cacheBuffer: board.rowHeight
            bottomMargin: 80 // room to scroll the last row above the add button
            topMargin: 2
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            delegate: Prefabs.TodoField {}

            // Found by name as the list's content; the list view itself does the scrolling.
            Shell.ScrollController {}

            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }

    Column {
        objectName: "EmptyList"
        anchors { horizontalCenter: listArea.horizontalCenter; top: listArea.top; topMargin: 40 }
        visible: main.listedCount === 0
        spacing: 6

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: main.selectOpt === Todo.Main.SelectOpt.Memo ? qsTr("No memos yet")
                : main.searchText.length > 0 ? qsTr("Nothing matches “%1”").arg(main.searchText)
                : qsTr("Nothing to do here")
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Shell.AppTheme.text
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Tap + to add one for the pointed day")
            font.pixelSize: 14
            color: Shell.AppTheme.textSubtle
        }
    }

    // Under the list only, when the calendar is beside it.
    Todo.FilterBar {
        id: bar

        board: main
        x: listArea.x
        y: board.height - height
        width: listArea.width
    }

    Todo.AddButton {
        id: addButton

        board: main
        x: listArea.x + listArea.width - width - 18
        y: bar.y - height - 14
        z: 3
    }

    // "Deleted "Buy milk"" or "Done "Buy milk"" with its Undo, over the foot of the list beside the
    // add button, which stays within reach.
    Item {
        x: listArea.x
        y: bar.y - 76
        width: listArea.width - addButton.width - 24
        height: 76
        z: 4

        Shell.UndoPanel {}
    }
}
