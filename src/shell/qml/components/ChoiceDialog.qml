import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Toolkit as Toolkit

// A yes/cancel dialog with one radio button per choice (choices of them, ids 0, 1, …) in its "ToggleGroup"; its ToggleDialog behaviour (property dialog) fills it with Set.
Rectangle {
    id: root

    property alias dialog: behaviour
    property int choices: 2
    property string yesText: qsTr("Yes")
    property string cancelText: qsTr("Cancel")

    visible: false
    color: Shell.AppTheme.scrim

    Shell.ToggleDialog { id: behaviour }

    // Modal: the focus stays in the dialog and Escape cancels it, going no further.
    Toolkit.ModalLayer {
        initialFocus: cancelButton
        onCloseRequested: behaviour.OnClickCancel()
    }

    MouseArea { anchors.fill: parent }

    ButtonGroup { id: group }

    Shell.Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Shell.AppTheme.spacing, 380)
        height: column.implicitHeight + 2 * padding

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Shell.AppTheme.spacing

            Row {
                objectName: "ToggleGroup"
                Layout.fillWidth: true
                spacing: Shell.AppTheme.spacingSmall

                Repeater {
                    model: root.choices

                    RadioButton {
                        objectName: "Toggle" + index
                        height: Shell.AppTheme.touchTarget
                        font.pixelSize: Shell.AppTheme.fontBody
                        ButtonGroup.group: group
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: text
                        // toggled comes after the group has switched the others off.
                        onToggled: behaviour.OnToggle(checked)

                        Shell.ToggleObj { toggleId: index }
                    }
                }
            }
            Label {
                objectName: "DialogText"
                Layout.fillWidth: true
                color: Shell.AppTheme.text
                font.pixelSize: Shell.AppTheme.fontHeading
                wrapMode: Text.Wrap

                Shell.TextObj {}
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
                    objectName: "YesButton"
                    text: root.yesText
                    onClicked: behaviour.OnClickYes()
                }
            }
        }
    }
}
