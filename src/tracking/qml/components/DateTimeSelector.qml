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
            color: parent.down ? NightTheme.cardPressed : "transparent"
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

        spacing: 0

        Step { id: upButton; up: true }
        TextField {
            id: input

            Layout.fillWidth: true
            Layout.preferredHeight: 44
            readOnly: true
            horizontalAlignment: Text.AlignHCenter
            color: NightTheme.text
            font.pixelSize: 20
            font.weight: Font.DemiBold
            background: Rectangle {
                radius: 8
                color: NightTheme.skyTop
                border.color: NightTheme.cardBorder
            }
            Accessible.name: parent.unit
        }
        Step { id: downButton; up: false }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: parent.unit
            color: NightTheme.textSubtle
            font.pixelSize: 11
        }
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
            spacing: 4

            Part { Layout.preferredWidth: 60; upName: "DayUp"; inputName: "DayInput"; downName: "DayDown"; unit: qsTr("day") }
            Part { Layout.preferredWidth: 60; upName: "MonthUp"; inputName: "MonthInput"; downName: "MonthDown"; unit: qsTr("month") }
            Part { Layout.preferredWidth: 80; upName: "YearUp"; inputName: "YearInput"; downName: "YearDown"; unit: qsTr("year") }
            Item { Layout.preferredWidth: 8 }
            Part { Layout.preferredWidth: 60; upName: "HoursUp"; inputName: "HourInput"; downName: "HoursDown"; unit: qsTr("hour") }
            Part { Layout.preferredWidth: 60; upName: "MinutesUp"; inputName: "MinutesInput"; downName: "MinutesDown"; unit: qsTr("minute") }
        }
    }
}
