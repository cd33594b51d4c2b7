import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// The month calendar card "MyCalendar": the heading with the month arrows (display mode) or the
// cross and check of date-setting mode, the weekday names, the day grid its behaviour lays out, and
// the strip below (the pointed day's holiday, or the hour and minute entry and the memo button).
// Its height does not change between the modes, so the list beside or below it stays put.
Rectangle {
    id: card

    // The height of a grid row (px); the grid has six.
    property real cellHeight: 46
    readonly property alias calendar: cal

    objectName: "MyCalendar"
    // One Tab stop: the arrows move the pointed day (a week up and down), Page Up and Page Down the
    // month, Enter lists the pointed day.
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: qsTr("Calendar, %1 pointed").arg(cal.MyDateTime.toLocaleDateString(Qt.locale(), Locale.LongFormat))
    Keys.onLeftPressed: cal.MovePointedDay(-1)
    Keys.onRightPressed: cal.MovePointedDay(1)
    Keys.onUpPressed: cal.MovePointedDay(-7)
    Keys.onDownPressed: cal.MovePointedDay(7)
    Keys.onReturnPressed: cal.ChoosePointedDay()
    Keys.onEnterPressed: cal.ChoosePointedDay()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_PageUp) {
            cal.OnClickPreMonth()
            event.accepted = true
        } else if (event.key === Qt.Key_PageDown) {
            cal.OnClickNextMonth()
            event.accepted = true
        }
    }
    implicitHeight: 66 + 6 * cellHeight + 50
    radius: 18
    // The calendar's surface is the colour of its days, so the themes recolour it too.
    color: cal.normalDayColor
    border.color: Todo.TodoTheme.calendarEdge

    Todo.MyCalendar {
        id: cal

        celWidth: (card.width - 12) / 7
        celHeight: card.cellHeight
        firstX: 6
        firstY: 66
        inputTime: timeInput
        // The settings board's theme, through its palette.
        normalDayColor: Todo.TodoPalette.day
        outofRangeColor: Todo.TodoPalette.field
        fontColor: Todo.TodoPalette.text
        myDayColor: Todo.TodoPalette.myDay
        todayColor: Todo.TodoPalette.today
        todayMyColor: Todo.TodoPalette.todayPointed
    }

    AbstractButton {
        objectName: "BattenButton"
        anchors { left: parent.left; leftMargin: 4; top: parent.top; topMargin: 2 }
        width: 46
        height: 46
        opacity: 0
        enabled: false
        focusPolicy: Qt.TabFocus
        Accessible.name: qsTr("Leave without changing the time")
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: cal.OnClickExitCal()

        background: Rectangle { radius: 23; color: parent.down ? Todo.TodoTheme.cancelPressed : Todo.TodoTheme.cancelFill }
        contentItem: Item { MainIcon { anchors.centerIn: parent; kind: "close"; color: Shell.AppTheme.danger } }
    }
    MainIconButton {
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
        color: Todo.TodoPalette.text

        Shell.TextObj {}
    }
    Label {
        objectName: "EditDateTime"
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top; verticalCenterOffset: 25 }
        visible: false
        font.pixelSize: 19
        font.weight: Font.DemiBold
        color: Todo.TodoPalette.text

        Shell.TextObj {}
    }
    MainIconButton {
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
        focusPolicy: Qt.TabFocus
        Accessible.name: qsTr("Set this day and time")
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: cal.OnClickCheck()

        background: Rectangle { radius: 23; color: parent.down ? Shell.AppTheme.accentPressed : Shell.AppTheme.accent }
        contentItem: Item { MainIcon { anchors.centerIn: parent; kind: "check"; color: Todo.TodoTheme.onAccent; lineWidth: 2.4 } }
    }

    // Weekday names, Sunday first, coloured by the same rule as the day numbers below them.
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
                color: cal.weekdayColor(index, Shell.AppTheme.textSubtle)
            }
        }
    }

    Shell.FocusRing { gap: 2 }

    // The strip under the grid.
    Item {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 50

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 14; rightMargin: 14 }
            height: 1
            color: Todo.TodoTheme.stripRule
        }
        Label {
            objectName: "EventText"
            anchors.centerIn: parent
            width: parent.width - 28
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Todo.TodoPalette.holiday
        }
        Item {
            objectName: "TimeRow"
            anchors.fill: parent
            visible: cal.calState === Todo.MyCalendar.CalState.SetDate

            Todo.TimeInput {
                id: timeInput

                hourField: hourInput
                minField: minInput
            }

            Row {
                anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                spacing: 6

                MainIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    kind: "clock"
                    color: cal.fontColor
                    opacity: 0.7
                    size: 20
                }
                DigitField {
                    id: hourInput

                    objectName: "HourField"
                    Accessible.name: qsTr("Hour")
                    ink: cal.fontColor
                    onDone: timeInput.OnChangeTimeField()
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: ":"
                    font.pixelSize: 19
                    font.weight: Font.Bold
                    color: cal.fontColor
                }
                DigitField {
                    id: minInput

                    objectName: "MinField"
                    Accessible.name: qsTr("Minute")
                    ink: cal.fontColor
                    onDone: timeInput.OnChangeTimeField()
                }
            }
            AbstractButton {
                objectName: "MemoButton"
                anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                width: memoRow.implicitWidth + 28
                height: 40
                visible: false
                focusPolicy: Qt.TabFocus
                Accessible.name: qsTr("Keep as a memo")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: cal.OnClickMemo()

                Shell.ImageObj {}

                background: Rectangle {
                    radius: 20
                    color: parent.down ? Todo.TodoTheme.memoPressed : Todo.TodoTheme.memoFill
                    border.color: Todo.TodoTheme.memoEdge
                }
                contentItem: Item {
                    Row {
                        id: memoRow

                        anchors.centerIn: parent
                        spacing: 6

                        MainIcon { kind: "memo"; size: 18; color: Todo.TodoTheme.memoInk; anchors.verticalCenter: parent.verticalCenter }
                        Label { text: qsTr("Memo"); font.pixelSize: 14; font.weight: Font.DemiBold; color: Todo.TodoTheme.memoInk }
                    }
                }
            }
        }
    }
}
