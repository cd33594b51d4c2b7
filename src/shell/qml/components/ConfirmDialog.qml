import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Toolkit as Toolkit

// A yes/cancel question over a dimmed screen, hidden until its Dialog behaviour (property dialog) is Set; give it an objectName and fill the screen with it.
Rectangle {
    id: root

    property alias dialog: behaviour
    property string yesText: qsTr("Yes")
    property string cancelText: qsTr("Cancel")
    // A third answer between cancel and yes, shown when it has a text: it hides the dialog and
    // emits other().
    property string otherText: ""
    default property alias extra: more.data

    signal other()

    visible: false
    color: Shell.AppTheme.scrim

    Shell.Dialog { id: behaviour }

    // Modal: the focus stays in the dialog and Escape cancels it, going no further.
    Toolkit.ModalLayer {
        initialFocus: cancelButton
        onCloseRequested: behaviour.OnClickCancel()
    }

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
                    id: cancelButton

                    objectName: "CancelButton"
                    outlined: true
                    text: root.cancelText
                    onClicked: behaviour.OnClickCancel()
                }
                Shell.PrimaryButton {
                    objectName: "OtherButton"
                    visible: root.otherText.length > 0
                    outlined: true
                    text: root.otherText
                    onClicked: {
                        behaviour.OnClickCancel()
                        root.other()
                    }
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
