import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell

// The quick report's day picker: a month calendar over a veil; a tap on a day emits picked and
// closes it (CalenderOpen shows it).
Rectangle {
    id: calendarPanel

    // The day shown now, as year and month 1-12; the picker opens on its month.
    property int dayYear
    property int dayMonth

    signal picked(int year, int month, int day)

    objectName: "CalendarPanel"
    visible: false
    color: Shell.AppTheme.scrim

    // The picker opens on the month of the day shown.
    onVisibleChanged: if (visible) calendarColumn.shown = new Date(calendarPanel.dayYear, calendarPanel.dayMonth - 1, 1)

    MouseArea { anchors.fill: parent }

    Shell.Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Shell.AppTheme.spacing, 380)
        height: calendarColumn.implicitHeight + 2 * padding

        ColumnLayout {
            id: calendarColumn

            property date shown: new Date()

            width: parent.width
            spacing: Shell.AppTheme.spacingSmall

            RowLayout {
                Layout.fillWidth: true

                ToolButton {
                    objectName: "PreviousMonth"
                    text: "‹"
                    onClicked: calendarColumn.shown = new Date(grid.year, grid.month - 1, 1)
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Qt.locale().standaloneMonthName(grid.month) + " " + grid.year
                    color: Shell.AppTheme.text
                    font.pixelSize: Shell.AppTheme.fontHeading
                    font.weight: Font.DemiBold
                }
                ToolButton {
                    objectName: "NextMonth"
                    text: "›"
                    onClicked: calendarColumn.shown = new Date(grid.year, grid.month + 1, 1)
                }
            }
            DayOfWeekRow {
                Layout.fillWidth: true
                locale: grid.locale
            }
            MonthGrid {
                id: grid

                objectName: "QuickMonthGrid"
                Layout.fillWidth: true
                month: calendarColumn.shown.getMonth()
                year: calendarColumn.shown.getFullYear()

                delegate: Label {
                    required property var model

                    objectName: model.month === grid.month ? "Day" + model.day : ""
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    height: 40
                    opacity: model.month === grid.month ? 1 : 0.35
                    text: model.day
                    color: model.today ? Shell.AppTheme.accent : Shell.AppTheme.text
                    font.weight: model.today ? Font.Bold : Font.Normal
                    font.pixelSize: Shell.AppTheme.fontBody

                    // The cell's own calendar date: a JavaScript Date of the grid's would stand
                    // for midnight UTC and read as the day before west of UTC.
                    TapHandler {
                        onTapped: {
                            calendarPanel.picked(model.year, model.month + 1, model.day)
                            calendarPanel.visible = false
                        }
                    }
                }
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
