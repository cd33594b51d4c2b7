import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Tracking

// The sleep log: the big sleep / wake-up button over the views of the history.
Rectangle {
    id: screen

    Material.theme: Material.Dark
    Material.accent: NightTheme.accent
    gradient: Gradient {
        GradientStop { position: 0.0; color: NightTheme.skyTop }
        GradientStop { position: 1.0; color: NightTheme.skyBottom }
    }

    TrackingViewController { id: tracking }

    Shell.AppPage {
        id: page

        anchors.fill: parent
        color: Shell.AppTheme.clear
        headerBar.color: NightTheme.header
        title: qsTr("Sleep log")
        onBackClicked: tracking.onBackToStart()

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Item { // the sky with the sleep button
                id: hero

                Layout.fillWidth: true
                Layout.preferredHeight: 236

                Repeater { // a few stars
                    model: [[0.08, 0.18, 2], [0.19, 0.62, 1.5], [0.31, 0.12, 1], [0.74, 0.2, 2], [0.86, 0.55, 1.5],
                            [0.64, 0.08, 1], [0.93, 0.3, 1], [0.12, 0.86, 1], [0.82, 0.84, 1.5], [0.44, 0.05, 1.5]]

                    Rectangle {
                        x: modelData[0] * hero.width
                        y: modelData[1] * hero.height
                        width: modelData[2] * 2
                        height: width
                        radius: width / 2
                        color: NightTheme.text
                        opacity: tracking.sleeping ? 0.85 : 0.5
                    }
                }

                Item {
                    objectName: "AwakeGroup"
                    anchors.fill: parent

                    BigRoundButton {
                        id: sleepButton

                        objectName: "SleepButton"
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 18 }
                        text: qsTr("Go to sleep")
                        iconKind: "sleep"
                        contentColor: NightTheme.text
                        topColor: NightTheme.sleepTop
                        bottomColor: NightTheme.sleepBottom
                        topPressedColor: NightTheme.sleepTopPressed
                        bottomPressedColor: NightTheme.sleepBottomPressed
                        rimColor: NightTheme.sleepRim
                        onClicked: tracking.onSleeping()
                    }
                    Label {
                        anchors { horizontalCenter: parent.horizontalCenter; top: sleepButton.bottom; topMargin: 14 }
                        text: qsTr("Tap when you go to bed")
                        color: NightTheme.textSubtle
                        font.pixelSize: NightTheme.fontCaption
                    }
                }

                Item {
                    objectName: "SleepGroup"
                    anchors.fill: parent
                    visible: false

                    BigRoundButton {
                        id: wakeButton

                        objectName: "WakeButton"
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 18 }
                        text: qsTr("Wake up")
                        iconKind: "sun"
                        contentColor: NightTheme.skyTop
                        topColor: NightTheme.morning
                        bottomColor: NightTheme.morningDeep
                        topPressedColor: NightTheme.morningPressed
                        bottomPressedColor: NightTheme.morningDeepPressed
                        rimColor: NightTheme.morningRim
                        onClicked: tracking.onAwakeUp()
                    }
                    Column {
                        anchors { horizontalCenter: parent.horizontalCenter; top: wakeButton.bottom; topMargin: 8 }
                        spacing: 0

                        Label {
                            objectName: "RunningDuration"
                            anchors.horizontalCenter: parent.horizontalCenter
                            color: NightTheme.text
                            font.pixelSize: 22
                            font.weight: Font.DemiBold

                            DurationController {}
                        }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("asleep since %1").arg(tracking.sleepingSince)
                            color: NightTheme.textSubtle
                            font.pixelSize: NightTheme.fontCaption
                        }
                    }
                }
                Column { // a running sleep that could not be read, in place of both buttons
                    objectName: "ActiveUnreadableGroup"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: NightTheme.spacing }
                    visible: tracking.activeRecordUnreadable
                    spacing: 14

                    Label {
                        objectName: "ActiveUnreadableText"
                        width: parent.width
                        text: tracking.activeRecordUnreadableText
                        color: NightTheme.danger
                        font.pixelSize: NightTheme.fontHeading
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    NightButton {
                        objectName: "DiscardRunningSleep"
                        anchors.horizontalCenter: parent.horizontalCenter
                        kind: "danger"
                        text: qsTr("Discard it")
                        onClicked: {
                            confirmReset.yesText = qsTr("Discard")
                            confirmReset.dialog.Set(qsTr("Discard the running sleep that could not be read? It cannot be brought back."),
                                                    function() { tracking.onDiscardActiveRecord() })
                        }
                    }
                }
            }

            Rectangle { // a record counter that could not be read, and the way to mend it
                objectName: "CounterUnreadable"
                Layout.fillWidth: true
                Layout.leftMargin: NightTheme.spacing
                Layout.rightMargin: NightTheme.spacing
                Layout.bottomMargin: 12
                Layout.preferredHeight: counterRow.implicitHeight + 2 * 10
                visible: tracking.counterUnreadable
                radius: NightTheme.radius
                color: NightTheme.card
                border.color: NightTheme.danger

                RowLayout {
                    id: counterRow

                    anchors { fill: parent; leftMargin: 14; rightMargin: 10 }
                    spacing: NightTheme.spacingSmall

                    Label {
                        Layout.fillWidth: true
                        text: tracking.counterUnreadableText
                        color: NightTheme.danger
                        font.pixelSize: NightTheme.fontCaption
                        wrapMode: Text.Wrap
                    }
                    NightButton {
                        objectName: "RepairCounter"
                        kind: "danger"
                        text: qsTr("Repair")
                        onClicked: {
                            confirmReset.yesText = qsTr("Repair")
                            confirmReset.dialog.Set(qsTr("Count new records on from the highest record stored?"),
                                                    function() { tracking.onRepairCounter() })
                        }
                    }
                }
            }

            RowLayout { // the views
                Layout.fillWidth: true
                Layout.leftMargin: NightTheme.spacing
                Layout.rightMargin: NightTheme.spacing
                Layout.bottomMargin: 12
                spacing: NightTheme.spacingSmall

                NightButton {
                    objectName: "ShowDays"
                    Layout.fillWidth: true
                    kind: "flat"
                    text: qsTr("Days")
                    onClicked: tracking.onShowDayOverview()
                }
                NightButton {
                    objectName: "ShowStatistics"
                    Layout.fillWidth: true
                    kind: "flat"
                    text: qsTr("Statistics")
                    onClicked: tracking.onShowStatistics()
                }
                NightButton {
                    objectName: "NewEntry"
                    Layout.fillWidth: true
                    text: qsTr("+ Entry")
                    onClicked: tracking.onNew()
                }
            }

            Item {
                objectName: "Canvas"
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    AbstractButton { // erase the history, after asking
        objectName: "ResetHistory"
        anchors { right: parent.right; top: parent.top; rightMargin: 4; topMargin: 4 }
        width: NightTheme.touchTarget
        height: NightTheme.touchTarget
        Accessible.name: qsTr("Erase history")
        onClicked: {
            confirmReset.yesText = qsTr("Erase")
            confirmReset.dialog.Set(qsTr("Erase the whole sleep history? This cannot be undone."),
                                    function() { tracking.onResetHistoryClicked() })
        }

        background: Rectangle {
            radius: width / 2
            color: parent.down ? NightTheme.cardPressed : Shell.AppTheme.clear
        }
        contentItem: Item {
            Shell.MenuIcon {
                anchors.centerIn: parent
                kind: "trash"
                size: 22
                color: NightTheme.textSubtle
            }
        }
    }

    NoticeCard { // a change that was not stored, and why; over the sky, clear of the views' buttons
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: NightTheme.spacing; topMargin: 64 }
        z: 5
        notice: tracking.notice
        detail: tracking.noticeDetail
        onDismissed: tracking.dismissNotice()
    }

    Shell.ConfirmDialog {
        id: confirmReset

        objectName: "ConfirmReset"
        anchors.fill: parent
        z: 10
        yesText: qsTr("Erase")
    }
}
