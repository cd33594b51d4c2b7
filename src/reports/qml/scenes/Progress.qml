import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Reports

// How things stand: work items done and open per work type and tag, the to-dos overdue and due
// this week, and the last 14 nights of the sleep log. Asks for an interstitial when it starts; its
// back button shows it and returns to "Start".
Rectangle {
    id: scene

    Material.theme: Shell.AppTheme.dark ? Material.Dark : Material.Light
    color: Shell.AppTheme.background

    Item { objectName: "ADS"; Shell.Ads {} }
    Item {
        objectName: "ProgressActions"

        Shell.Progress { id: progress }
        ProgressBoard { id: board }
    }

    Shell.AppPage {
        objectName: "ProgressPage"
        anchors.fill: parent
        title: qsTr("Progress")
        onBackClicked: progress.openStart()

        Flickable {
            anchors.fill: parent
            contentHeight: content.implicitHeight + 2 * Shell.AppTheme.spacing
            clip: true

            ColumnLayout {
                id: content

                x: Shell.AppTheme.spacing
                y: Shell.AppTheme.spacing
                width: parent.width - 2 * Shell.AppTheme.spacing
                spacing: Shell.AppTheme.spacing

                Shell.Card {
                    Layout.fillWidth: true
                    implicitHeight: itemsColumn.implicitHeight + 2 * padding

                    ColumnLayout {
                        id: itemsColumn

                        width: parent.width
                        spacing: Shell.AppTheme.spacingSmall

                        SectionTitle { text: qsTr("Work items") }
                        Label {
                            objectName: "ItemsTotals"
                            text: qsTr("%1 done · %2 open").arg(board.itemsDone).arg(board.itemsOpen)
                            color: Shell.AppTheme.text
                            font.pixelSize: Shell.AppTheme.fontHeading
                            font.weight: Font.DemiBold
                        }
                        ProgressBar {
                            Layout.fillWidth: true
                            Material.accent: Shell.AppTheme.success
                            value: board.itemsDone + board.itemsOpen > 0 ? board.itemsDone / (board.itemsDone + board.itemsOpen) : 0
                        }
                        Repeater {
                            model: [{ heading: qsTr("By work type"), rows: board.workTypes, name: "ByWorkType" },
                                    { heading: qsTr("By tag"), rows: board.tags, name: "ByTag" }]

                            ColumnLayout {
                                required property var modelData

                                objectName: modelData.name
                                Layout.fillWidth: true
                                spacing: 2
                                visible: modelData.rows.length > 0

                                Label {
                                    text: modelData.heading
                                    color: Shell.AppTheme.textSubtle
                                    font.pixelSize: Shell.AppTheme.fontCaption
                                }
                                Repeater {
                                    model: modelData.rows

                                    RowLayout {
                                        required property var modelData

                                        objectName: "CountRow"
                                        Layout.fillWidth: true

                                        Label {
                                            objectName: "CountName"
                                            Layout.fillWidth: true
                                            text: modelData.name !== "" ? modelData.name : qsTr("(none)")
                                            elide: Text.ElideRight
                                            color: Shell.AppTheme.text
                                            font.pixelSize: Shell.AppTheme.fontBody
                                        }
                                        Label {
                                            objectName: "CountFigures"
                                            text: qsTr("%1 / %2").arg(modelData.done).arg(modelData.done + modelData.open)
                                            color: Shell.AppTheme.textSubtle
                                            font.pixelSize: Shell.AppTheme.fontBody
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                Repeater {
                    model: [{ heading: qsTr("Overdue to-dos"), rows: board.overdue, name: "Overdue", tint: Shell.AppTheme.danger },
                            { heading: qsTr("Due this week"), rows: board.dueThisWeek, name: "DueThisWeek", tint: Shell.AppTheme.accent }]

                    Shell.Card {
                        id: todoCard

                        required property var modelData

                        objectName: modelData.name
                        Layout.fillWidth: true
                        implicitHeight: todoColumn.implicitHeight + 2 * padding

                        ColumnLayout {
                            id: todoColumn

                            width: parent.width
                            spacing: 4

                            SectionTitle { text: modelData.heading }
                            Label {
                                visible: modelData.rows.length === 0
                                text: qsTr("None")
                                color: Shell.AppTheme.textSubtle
                                font.pixelSize: Shell.AppTheme.fontBody
                            }
                            Repeater {
                                model: modelData.rows

                                RowLayout {
                                    required property var modelData

                                    objectName: "TodoRow"
                                    Layout.fillWidth: true

                                    Label {
                                        text: modelData.when
                                        color: todoCard.modelData.tint
                                        font.pixelSize: Shell.AppTheme.fontCaption
                                        font.weight: Font.DemiBold
                                    }
                                    Label {
                                        objectName: "TodoTitle"
                                        Layout.fillWidth: true
                                        text: modelData.title !== "" ? modelData.title : qsTr("(no title)")
                                        elide: Text.ElideRight
                                        color: Shell.AppTheme.text
                                        font.pixelSize: Shell.AppTheme.fontBody
                                    }
                                }
                            }
                        }
                    }
                }

                Shell.Card {
                    objectName: "Nights"
                    Layout.fillWidth: true
                    implicitHeight: nightsColumn.implicitHeight + 2 * padding

                    ColumnLayout {
                        id: nightsColumn

                        width: parent.width
                        spacing: Shell.AppTheme.spacingSmall

                        SectionTitle { text: qsTr("The last 14 nights") }
                        Row {
                            id: chart

                            Layout.fillWidth: true
                            Layout.preferredHeight: 120
                            spacing: 4

                            Repeater {
                                model: board.nights

                                Item {
                                    required property var modelData

                                    objectName: "NightBar"
                                    width: (chart.width - 13 * chart.spacing) / 14
                                    height: chart.height

                                    Rectangle {
                                        anchors.bottom: dayLabel.top
                                        anchors.bottomMargin: 2
                                        width: parent.width
                                        height: Math.max(2, (parent.height - dayLabel.height - 2) * modelData.hours / board.maxNightHours)
                                        radius: 3
                                        color: modelData.sleeps > 0 ? Shell.AppTheme.tintSleep : Shell.AppTheme.divider
                                    }
                                    Label {
                                        id: dayLabel

                                        anchors.bottom: parent.bottom
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: modelData.label
                                        color: Shell.AppTheme.textSubtle
                                        font.pixelSize: 10
                                    }
                                }
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: qsTr("Longest night: %1 h").arg(Math.max(...board.nights.map(n => n.hours)).toFixed(1))
                            visible: board.nights.some(n => n.sleeps > 0)
                            color: Shell.AppTheme.textSubtle
                            font.pixelSize: Shell.AppTheme.fontCaption
                        }
                    }
                }

                Shell.PrimaryButton {
                    objectName: "ProgressStartButton"
                    Layout.alignment: Qt.AlignHCenter
                    outlined: true
                    text: qsTr("Back to start")
                    onClicked: progress.openStart()
                }
            }
        }
    }
}
