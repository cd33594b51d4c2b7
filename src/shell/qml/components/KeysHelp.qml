import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Toolkit as Toolkit

// The list of keys (F1): a modal card over the window; Escape, F1 or Close hides it.
Rectangle {
    id: root

    readonly property var keys: [
        [qsTr("Tab, Shift+Tab"), qsTr("Next or previous control")],
        [qsTr("Enter, Space"), qsTr("Press the focused button or tile")],
        [qsTr("Arrows"), qsTr("Move through the start tiles, the calendar's days and the rows")],
        [qsTr("Page Up, Page Down"), qsTr("Previous or next month")],
        [qsTr("Escape"), qsTr("Close the dialog; without one, go back")],
        [qsTr("Ctrl+N"), qsTr("Add a to-do or a work item")],
        [qsTr("Ctrl+F"), qsTr("Search the to-dos")],
        [qsTr("Delete, Menu"), qsTr("Delete or memo for the focused row")],
        [qsTr("Ctrl+Q"), qsTr("Quit")],
        [qsTr("F1"), qsTr("These keys")]
    ]

    objectName: "KeysHelp"
    anchors.fill: parent
    visible: false
    color: Shell.AppTheme.scrim
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Keys")

    Toolkit.ModalLayer {
        initialFocus: closeButton
        onCloseRequested: root.visible = false
    }

    MouseArea { anchors.fill: parent }

    Shell.Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Shell.AppTheme.spacing, 460)
        height: column.implicitHeight + 2 * padding

        ColumnLayout {
            id: column

            width: parent.width
            spacing: Shell.AppTheme.spacingSmall

            Label {
                text: qsTr("Keys")
                color: Shell.AppTheme.text
                font.pixelSize: Shell.AppTheme.fontHeading
                font.weight: Font.DemiBold
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: Shell.AppTheme.spacing
                rowSpacing: 6

                Repeater {
                    model: root.keys.length * 2

                    Label {
                        Layout.fillWidth: index % 2 === 1
                        text: root.keys[Math.floor(index / 2)][index % 2]
                        color: index % 2 === 0 ? Shell.AppTheme.accent : Shell.AppTheme.text
                        font.pixelSize: Shell.AppTheme.fontBody
                        font.weight: index % 2 === 0 ? Font.DemiBold : Font.Normal
                        wrapMode: Text.Wrap
                    }
                }
            }
            Shell.PrimaryButton {
                id: closeButton

                objectName: "KeysHelpClose"
                Layout.alignment: Qt.AlignRight
                text: qsTr("Close")
                onClicked: root.visible = false
            }
        }
    }
}
