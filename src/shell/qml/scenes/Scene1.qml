import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell

// The quick report: a day picked on a calendar panel; its back button returns to "Start".
Rectangle {
    id: scene

    color: Shell.AppTheme.background

    Item {
        objectName: "QuickReportActions"

        Shell.CalenderOpen { id: calendarOpen; mycalender: calendarPanel }
        Shell.ControlCalender { id: control }
    }

    Shell.AppPage {
        objectName: "Scene1Page"
        anchors.fill: parent
        title: qsTr("Quick report")
        onBackClicked: control.OnclickGoStart()

        Shell.PlaceholderPanel {
            anchors.fill: parent
            title: qsTr("Quick report")
            message: qsTr("A one-page note of the day's work.")
            iconKind: "quick"
            tint: Shell.AppTheme.tintQuick
            actionText: qsTr("Pick a day")
            onActionClicked: calendarOpen.openmyCalender()
        }
    }

    Rectangle {
        id: calendarPanel

        objectName: "CalendarPanel"
        anchors.fill: parent
        visible: false
        color: "#80000000"

        MouseArea { anchors.fill: parent }

        Shell.Card {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Shell.AppTheme.spacing, 380)
            height: calendarColumn.implicitHeight + 2 * padding

            ColumnLayout {
                id: calendarColumn

                property date today: new Date()

                width: parent.width
                spacing: Shell.AppTheme.spacingSmall

                Label {
                    text: Qt.locale().standaloneMonthName(grid.month) + " " + grid.year
                    color: Shell.AppTheme.text
                    font.pixelSize: Shell.AppTheme.fontHeading
                    font.weight: Font.DemiBold
                }
                DayOfWeekRow {
                    Layout.fillWidth: true
                    locale: grid.locale
                }
                MonthGrid {
                    id: grid

                    Layout.fillWidth: true
                    month: calendarColumn.today.getMonth()
                    year: calendarColumn.today.getFullYear()

                    delegate: Label {
                        required property var model
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        height: 40
                        opacity: model.month === grid.month ? 1 : 0.35
                        text: model.day
                        color: model.today ? Shell.AppTheme.accent : Shell.AppTheme.text
                        font.weight: model.today ? Font.Bold : Font.Normal
                        font.pixelSize: Shell.AppTheme.fontBody
                    }
                    onClicked: calendarPanel.visible = false
                }
                Shell.PrimaryButton {
                    Layout.alignment: Qt.AlignRight
                    outlined: true
                    text: qsTr("Close")
                    onClicked: calendarPanel.visible = false
                }
            }
        }
    }
}
