import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell

// The desktop's house interstitial: a full-screen card about the app's own features, until closed.
Rectangle {
    id: root

    color: Shell.AppTheme.interstitialScrim

    Shell.HouseInterstitialCard { id: card }

    MouseArea { anchors.fill: parent }

    Shell.Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Shell.AppTheme.spacing, 400)
        height: column.implicitHeight + 2 * padding

        ColumnLayout {
            id: column

            width: parent.width
            spacing: 14

            Label {
                text: qsTr("Vextorn")
                color: Shell.AppTheme.accent
                font.pixelSize: Shell.AppTheme.fontCaption
                font.weight: Font.DemiBold
                font.capitalization: Font.AllUppercase
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Everything for the field, in one pocket")
                color: Shell.AppTheme.text
                font.pixelSize: Shell.AppTheme.fontTitle
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            Repeater {
                model: [
                    { kind: "todo", tint: Shell.AppTheme.tintTodo, text: qsTr("To-dos over a calendar with reminders") },
                    { kind: "report", tint: Shell.AppTheme.tintReport, text: qsTr("Photo reports ready to share") },
                    { kind: "compass", tint: Shell.AppTheme.tintCompass, text: qsTr("GPS, UTM and a camera compass") },
                    { kind: "sleep", tint: Shell.AppTheme.tintSleep, text: qsTr("A sleep log with nightly totals") }
                ]

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Rectangle {
                        width: 36
                        height: 36
                        radius: 10
                        color: modelData.tint

                        Shell.MenuIcon { anchors.centerIn: parent; kind: modelData.kind; size: 22 }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.text
                        color: Shell.AppTheme.text
                        font.pixelSize: Shell.AppTheme.fontBody
                        wrapMode: Text.Wrap
                    }
                }
            }
            Shell.PrimaryButton {
                objectName: "HouseInterstitialClose"
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: qsTr("Close")
                onClicked: card.Close()
            }
        }
    }
}
