import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Tracking

// The statistics: the longest sleep ever and the sleep of each of the last 14 days.
Rectangle {
    id: view

    objectName: "StatisticsView"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: Shell.AppTheme.clear

    StatisticsController { id: statistics }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * NightTheme.spacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column

            x: NightTheme.spacing
            y: 4
            width: parent.width - 2 * NightTheme.spacing
            spacing: 10

            RowLayout {
                Layout.fillWidth: true

                Label {
                    Layout.fillWidth: true
                    text: qsTr("Statistics")
                    color: NightTheme.text
                    font.pixelSize: NightTheme.fontTitle
                    font.weight: Font.DemiBold
                }
                AbstractButton {
                    objectName: "StatisticsClose"
                    Layout.preferredWidth: NightTheme.touchTarget
                    Layout.preferredHeight: NightTheme.touchTarget
                    Accessible.name: qsTr("Close")
                    onClicked: statistics.onBack()

                    background: Rectangle {
                        radius: width / 2
                        color: parent.down ? NightTheme.cardPressed : Shell.AppTheme.clear
                    }
                    contentItem: Item {
                        Shell.MenuIcon { anchors.centerIn: parent; kind: "close"; color: NightTheme.textSubtle }
                    }
                }
            }

            Label {
                text: qsTr("Longest sleep")
                color: NightTheme.textSubtle
                font.pixelSize: NightTheme.fontCaption
                font.capitalization: Font.AllUppercase
                font.letterSpacing: 1
            }
            Record {
                objectName: "longestSleep"
                Layout.fillWidth: true
                visible: statistics.hasLongestSleep
            }
            Label {
                Layout.fillWidth: true
                visible: !statistics.hasLongestSleep && !statistics.historyUnreadable
                text: qsTr("No sleep recorded yet.")
                color: NightTheme.textSubtle
                font.pixelSize: NightTheme.fontBody
            }
            Label {
                objectName: "StatisticsUnreadable"
                Layout.fillWidth: true
                visible: statistics.historyUnreadable
                text: statistics.historyUnreadableText
                color: NightTheme.danger
                font.pixelSize: NightTheme.fontBody
                wrapMode: Text.Wrap
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8

                Label {
                    Layout.fillWidth: true
                    text: qsTr("Last 14 days")
                    color: NightTheme.textSubtle
                    font.pixelSize: NightTheme.fontCaption
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 1
                }
                Label {
                    objectName: "ChartAverage"
                    visible: statistics.chartAverage !== ""
                    text: qsTr("Ø %1").arg(statistics.chartAverage)
                    color: NightTheme.accent
                    font.pixelSize: NightTheme.fontCaption
                    font.weight: Font.DemiBold
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 220
                radius: NightTheme.radius
                color: NightTheme.card
                border.color: NightTheme.cardBorder

                SleepChart {
                    objectName: "SleepChart"
                    anchors.fill: parent
                    anchors.margins: 12
                    hours: statistics.chartHours
                    labels: statistics.chartLabels
                }
            }
        }
    }
}
