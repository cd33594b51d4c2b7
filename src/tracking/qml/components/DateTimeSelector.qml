import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Tracking

// A date and time picked with up and down buttons for day, month, year, hour and minute.
Item {
    id: selector

    property alias controller: behaviour
    property string caption

    implicitWidth: 388
    implicitHeight: layout.implicitHeight

    DateTimeSelectorController { id: behaviour }

    component Step: AbstractButton {
        property bool up: true

        Layout.fillWidth: true
        Layout.preferredHeight: NightTheme.touchTarget
        Accessible.name: up ? qsTr("Later") : qsTr("Earlier")

        background: Rectangle {
            radius: 10
            color: parent.down ? NightTheme.cardPressed : Shell.AppTheme.clear
        }
        contentItem: Item {
            Shell.MenuIcon {
                anchors.centerIn: parent
                kind: "back"
                rotation: parent.parent.up ? 90 : -90
                size: 22
                color: NightTheme.accent
            }
        }
    }

    component Part: ColumnLayout {
        property alias upName: upButton.objectName
        property alias inputName: input.objectName
        property alias downName: downButton.objectName
        property string unit

        Layout.fillWidth: true
        spacing: 0

        Step { id: upButton; up: true }
        TextField {
            id: input

            Layout.fillWidth: true
            Layout.preferredHeight: 40
            readOnly: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            topPadding: 0
            bottomPadding: 0
            color: NightTheme.text
            font.pixelSize: 19
            font.weight: Font.DemiBold
            background: Rectangle {
                radius: 8
                color: NightTheme.skyTop
                border.color: NightTheme.cardBorder
            }
            Accessible.name: parent.unit
        }
        Step { id: downButton; up: false }
    }

    component Separator: Label {
        Layout.preferredWidth: 8
        horizontalAlignment: Text.AlignHCenter
        color: NightTheme.textSubtle
        font.pixelSize: 19
        font.weight: Font.DemiBold
    }

    ColumnLayout {
        id: layout

        anchors.fill: parent
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            Label {
                text: selector.caption
                color: NightTheme.textSubtle
                font.pixelSize: NightTheme.fontCaption
                font.capitalization: Font.AllUppercase
                font.letterSpacing: 1
            }
            Item { Layout.fillWidth: true }
            Label {
                text: behaviour.text
                color: NightTheme.accent
                font.pixelSize: NightTheme.fontCaption
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 2

            Part { Layout.preferredWidth: 58; upName: "DayUp"; inputName: "DayInput"; downName: "DayDown"; unit: qsTr("day") }
            Separator { text: "." }
            Part { Layout.preferredWidth: 58; upName: "MonthUp"; inputName: "MonthInput"; downName: "MonthDown"; unit: qsTr("month") }
            Separator { text: "." }
            Part { Layout.preferredWidth: 78; upName: "YearUp"; inputName: "YearInput"; downName: "YearDown"; unit: qsTr("year") }
            Item { Layout.preferredWidth: 10 }
            Part { Layout.preferredWidth: 58; upName: "HoursUp"; inputName: "HourInput"; downName: "HoursDown"; unit: qsTr("hour") }
            Separator { text: ":" }
            Part { Layout.preferredWidth: 58; upName: "MinutesUp"; inputName: "MinutesInput"; downName: "MinutesDown"; unit: qsTr("minute") }
        }
    }
}
