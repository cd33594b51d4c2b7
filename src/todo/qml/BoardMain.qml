import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo
import Vextorn.Reminders as Reminders
import "prefabs" as Prefabs

// The main board of the to-do screen: the month calendar above, the list of to-dos below, the filter
// drop-down and the search field at the bottom within reach of the thumb, and the add button.
// Tap the add button for a to-do at the pointed day, 08:00 (a memo under the Memo filter); hold it
// to choose the day and time first.
Rectangle {
    id: board

    objectName: "BoardMain"
    color: "#ffffff"

    Todo.Main { id: main }

    // The background picture, at the very back.
    Image {
        objectName: "BackGround"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop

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

    // The calendar card; its height does not change between the modes, so the list below stays put.
    Rectangle {
        id: calendar

        objectName: "MyCalendar"
        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: 8 }
        height: 66 + 6 * cal.celHeight + 50
        radius: 18
        // The calendar's surface is the colour of its days, so the themes recolour it too.
        color: cal.normalDayColor
        border.color: Qt.rgba(0.5, 0.55, 0.6, 0.3)

        Todo.MyCalendar {
            id: cal

            celWidth: (calendar.width - 12) / 7
            celHeight: 46
            firstX: 6
            firstY: 66
            inputTime: timeInput
        }

        // Heading: month arrows, the year and month (display mode) or the date line (date-setting
        // mode), and the cross and check of date-setting mode at the ends.
        AbstractButton {
            objectName: "BattenButton"
            anchors { left: parent.left; leftMargin: 4; top: parent.top; topMargin: 2 }
            width: 46
            height: 46
            opacity: 0
            enabled: false
            focusPolicy: Qt.NoFocus
            Accessible.name: qsTr("Cancel")
            onClicked: cal.OnClickExitCal()

            background: Rectangle { radius: 23; color: parent.down ? "#22c62828" : "#10c62828" }
            contentItem: Item { Todo.MainIcon { anchors.centerIn: parent; kind: "close"; color: Shell.AppTheme.danger } }
        }
        Todo.MainIconButton {
            objectName: "PreMonth"
            anchors { left: parent.left; leftMargin: 54; top: parent.top; topMargin: 1 }
            kind: "prev"
            iconColor: cal.fontColor
            Accessible.name: qsTr("Previous month")
            onClicked: cal.OnClickPreMonth()
        }
        Label {
            objectName: "DispDateTimeText"
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top; verticalCenterOffset: 25 }
            font.pixelSize: 19
            font.weight: Font.DemiBold
            font.letterSpacing: 0.6
            color: "#000000"

            Shell.TextObj {}
        }
        Label {
            objectName: "EditDateTime"
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top; verticalCenterOffset: 25 }
            visible: false
            font.pixelSize: 19
            font.weight: Font.DemiBold
            color: "#000000"

            Shell.TextObj {}
        }
        Todo.MainIconButton {
            objectName: "NextMonth"
            anchors { right: parent.right; rightMargin: 54; top: parent.top; topMargin: 1 }
            kind: "next"
            iconColor: cal.fontColor
            Accessible.name: qsTr("Next month")
            onClicked: cal.OnClickNextMonth()
        }
        AbstractButton {
            objectName: "CheckButton"
            anchors { right: parent.right; rightMargin: 4; top: parent.top; topMargin: 2 }
            width: 46
            height: 46
            opacity: 0
            enabled: false
            focusPolicy: Qt.NoFocus
            Accessible.name: qsTr("Set")
            onClicked: cal.OnClickCheck()

            background: Rectangle { radius: 23; color: parent.down ? Shell.AppTheme.accentPressed : Shell.AppTheme.accent }
            contentItem: Item { Todo.MainIcon { anchors.centerIn: parent; kind: "check"; color: "white"; lineWidth: 2.4 } }
        }

        // Weekday names, Sunday first, coloured as the day numbers below them.
        Row {
            x: cal.firstX
            y: 48
            Repeater {
                model: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]

                Label {
                    width: cal.celWidth
                    height: 18
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.capitalization: Font.AllUppercase
                    color: index === 5 ? "#d32f2f" : index === 6 ? "#1e4fd8" : Shell.AppTheme.textSubtle
                }
            }
        }

        // The strip under the grid: the holiday of the pointed day (display mode), or the hour and
        // minute entry and the memo button (date-setting mode).
        Item {
            id: strip

            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 50

            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 14; rightMargin: 14 }
                height: 1
                color: "#e9edf1"
            }
            Label {
                objectName: "EventText"
                anchors.centerIn: parent
                width: parent.width - 28
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: "#d32f2f"
            }
            Item {
                id: timeRow

                objectName: "TimeRow"
                anchors.fill: parent
                visible: cal.calState === 1

                Todo.TimeInput {
                    id: timeInput

                    hourField: hourInput
                    minField: minInput
                }

                Row {
                    anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                    spacing: 6

                    Todo.MainIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        kind: "clock"
                        color: cal.fontColor
                        opacity: 0.7
                        size: 20
                    }
                    TextField {
                        id: hourInput

                        objectName: "HourField"
                        width: 52
                        height: 44
                        horizontalAlignment: TextInput.AlignHCenter
                        font.pixelSize: 17
                        color: cal.fontColor
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,2}/ }
                        onEditingFinished: timeInput.OnChangeTimeField()
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: ":"
                        font.pixelSize: 19
                        font.weight: Font.Bold
                        color: cal.fontColor
                    }
                    TextField {
                        id: minInput

                        objectName: "MinField"
                        width: 52
                        height: 44
                        horizontalAlignment: TextInput.AlignHCenter
                        font.pixelSize: 17
                        color: cal.fontColor
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,2}/ }
                        onEditingFinished: timeInput.OnChangeTimeField()
                    }
                }
                AbstractButton {
                    objectName: "MemoButton"
                    anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    width: memoRow.implicitWidth + 28
                    height: 40
                    visible: false
                    focusPolicy: Qt.NoFocus
                    Accessible.name: qsTr("Keep as a memo")
                    onClicked: cal.OnClickMemo()

                    Shell.ImageObj {}

                    background: Rectangle {
                        radius: 20
                        color: parent.down ? "#ffe9a8" : "#fff3d1"
                        border.color: "#f0d27a"
                    }
                    contentItem: Item {
                        Row {
                            id: memoRow

                            anchors.centerIn: parent
                            spacing: 6

                            Todo.MainIcon { kind: "memo"; size: 18; color: "#7a5a00"; anchors.verticalCenter: parent.verticalCenter }
                            Label { text: qsTr("Memo"); font.pixelSize: 14; font.weight: Font.DemiBold; color: "#7a5a00" }
                        }
                    }
                }
            }
        }
    }

    // The list of to-dos: rows are made for what is in view (and a row's height either side) and
    // recycled as the list scrolls; each is bound to the to-do of its entry.
    Item {
        id: listArea

        objectName: "ScrollView"
        anchors { left: parent.left; right: parent.right; top: calendar.bottom; topMargin: 6; bottom: bar.top }

        // The theme paints the scroll view; it has no picture of its own, so nothing is drawn.
        Shell.ImageObj {}

        ListView {
            id: list

            objectName: "TodoContent"
            anchors.fill: parent
            model: main.model
            reuseItems: true
            cacheBuffer: 76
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
            text: dropdown.currentIndex === 5 ? qsTr("No memos yet") : searchInput.text.length > 0 ? qsTr("Nothing matches “%1”").arg(searchInput.text) : qsTr("Nothing to do here")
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

    // The filter drop-down and the search field.
    Rectangle {
        id: bar

        objectName: "TextInput"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 64
        color: "#ffffff"

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 1
            color: "#e1e6ec"
        }

        ComboBox {
            id: dropdown

            objectName: "Dropdown"
            anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
            width: 156
            height: 48
            font.pixelSize: 14
            // In the order of Main.SelectOpt.
            model: [qsTr("All"), qsTr("Pointed day"), qsTr("This month"), qsTr("Previous"), qsTr("Future"), qsTr("Memo"), qsTr("Search")]
            displayText: currentText + "  ·  " + main.listedCount
            onCurrentIndexChanged: main.OnChangeSelectOpt()

            // A light pill of its own, readable on the bar in either theme.
            background: Rectangle {
                radius: 22
                color: dropdown.down ? "#e9eef4" : "#ffffff"
                border.color: dropdown.activeFocus ? Shell.AppTheme.accent : "#cfd6de"
            }
        }

        Rectangle {
            objectName: "SearchField"

            property alias text: searchInput.text

            anchors { left: dropdown.right; leftMargin: 8; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            height: 44
            radius: 22
            color: Qt.rgba(1, 1, 1, 0.5)
            border.color: searchInput.activeFocus ? Shell.AppTheme.accent : "#cfd6de"

            Todo.MainIcon {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                kind: "search"
                size: 18
                color: Shell.AppTheme.textSubtle
            }
            TextInput {
                id: searchInput

                objectName: "SearchText"
                anchors { left: parent.left; leftMargin: 38; right: clearSearch.left; verticalCenter: parent.verticalCenter }
                font.pixelSize: 15
                color: "#000000"
                clip: true
                selectByMouse: true
                Accessible.name: qsTr("Search")
                onTextChanged: main.OnChangeSearchField()

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: searchInput.text.length === 0 && !searchInput.activeFocus
                    text: qsTr("Search titles")
                    color: "#9aa5b1"
                    font.pixelSize: 15
                }
            }
            AbstractButton {
                id: clearSearch

                objectName: "ClearSearch"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: visible ? 40 : 8
                height: 40
                visible: searchInput.text.length > 0
                focusPolicy: Qt.NoFocus
                Accessible.name: qsTr("Clear the search")
                onClicked: searchInput.text = ""

                contentItem: Item { Todo.MainIcon { anchors.centerIn: parent; kind: "close"; size: 16; color: Shell.AppTheme.textSubtle } }
            }
        }
    }

    // The add button.
    Rectangle {
        objectName: "TodoAdd"
        anchors { right: parent.right; rightMargin: 18; bottom: bar.top; bottomMargin: 14 }
        width: 60
        height: 60
        radius: 30
        color: addTap.pressed ? Shell.AppTheme.accentPressed : Shell.AppTheme.accent
        z: 3

        Rectangle { // the shadow
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: 30
            color: "#33000000"
            z: -1
        }
        Todo.MainIcon {
            anchors.centerIn: parent
            kind: dropdown.currentIndex === 5 ? "memo" : "add"
            size: 28
            lineWidth: 2.4
            color: "white"
        }
        // A tap adds at the pointed day, 08:00; a hold opens the calendar to choose the day and time.
        Shell.LongPress {
            id: addHold

            property bool fired: false

            requiredTime: 0.6
            selectTime: 0.3
            onLpEvent: {
                fired = true
                main.SetGoCal(true)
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
            onClicked: if (!addHold.fired) main.OnclickTodoAdd()
        }
        Accessible.name: qsTr("Add a to-do")
        Accessible.role: Accessible.Button
    }
}
