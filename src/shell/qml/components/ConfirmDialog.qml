import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell

// A yes/cancel question over a dimmed screen, hidden until its Dialog behaviour (property dialog) is Set; give it an objectName and fill the screen with it.
Rectangle {
    id: root

    property alias dialog: behaviour
    property string yesText: qsTr("Yes")
    property string cancelText: qsTr("Cancel")
    default property alias extra: more.data

    visible: false
    color: Shell.AppTheme.scrim

    Shell.Dialog { id: behaviour }

    MouseArea { anchors.fill: parent } // keeps taps from the screen below

    Shell.Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Shell.AppTheme.spacing, 380)
        height: column.implicitHeight + 2 * padding

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Shell.AppTheme.spacing

            Label {
                objectName: "DialogText"
                Layout.fillWidth: true
                color: Shell.AppTheme.text
                font.pixelSize: Shell.AppTheme.fontHeading
                wrapMode: Text.Wrap

                Shell.TextObj {}
            }
            ColumnLayout {
                id: more

                Layout.fillWidth: true
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: Shell.AppTheme.spacingSmall

                Shell.PrimaryButton {
                    objectName: "CancelButton"
                    outlined: true
                    text: root.cancelText
                    onClicked: behaviour.OnClickCancel()
                }
                Shell.PrimaryButton {
                    objectName: "YesButton"
                    text: root.yesText
                    onClicked: behaviour.OnClickYes()
                }
            }
        }
    }
}
