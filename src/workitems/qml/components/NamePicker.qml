import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell

// A captioned picker of names (work types or tags). The blank entry reads as noneText. The "+"
// button opens a small panel, a child of the picker, to type a new name.
Item {
    id: root

    property string caption
    property string noneText: qsTr("None")
    property string pickerName
    property string panelName
    property string inputName
    property string placeholder
    property alias picker: box
    property alias panelOpen: panel.visible

    signal addRequested()

    implicitHeight: captionLabel.implicitHeight + 4 + Shell.AppTheme.touchTarget

    Label {
        id: captionLabel

        text: root.caption
        color: Shell.AppTheme.textSubtle
        font.pixelSize: Shell.AppTheme.fontCaption
    }
    RowLayout {
        anchors { left: parent.left; right: parent.right; top: captionLabel.bottom; topMargin: 4 }
        spacing: 2

        ComboBox {
            id: box

            objectName: root.pickerName
            Accessible.name: root.caption
            Layout.fillWidth: true
            Layout.preferredHeight: Shell.AppTheme.touchTarget
            font.pixelSize: Shell.AppTheme.fontBody
            displayText: currentText === "" ? root.noneText : currentText
            Material.background: Shell.AppTheme.background

            delegate: ItemDelegate {
                required property var modelData
                required property int index

                width: box.width
                height: Shell.AppTheme.touchTarget
                text: modelData === "" ? root.noneText : modelData
                font.italic: modelData === ""
                highlighted: box.highlightedIndex === index
            }

            Rectangle {
                id: panel

                objectName: root.panelName
                visible: false
                y: box.height + 6
                width: root.width
                height: panelRow.implicitHeight + 16
                radius: 12
                color: Shell.AppTheme.surface
                border.color: Shell.AppTheme.divider
                z: 100

                Rectangle { // a soft edge below
                    anchors { fill: parent; topMargin: 3; bottomMargin: -3 }
                    z: -1
                    radius: 12
                    color: Shell.AppTheme.shadowStrong
                }
                RowLayout {
                    id: panelRow

                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                    spacing: 6

                    TextField {
                        id: input

                        objectName: root.inputName
                        Layout.fillWidth: true
                        placeholderText: root.placeholder
                        font.pixelSize: Shell.AppTheme.fontBody
                        onAccepted: addButton.clicked()
                    }
                    Shell.PrimaryButton {
                        id: addButton

                        objectName: root.panelName + "_Add"
                        implicitWidth: 72
                        text: qsTr("Add")
                        onClicked: {
                            root.addRequested()
                            panel.visible = false
                        }
                    }
                }
            }
        }
        ToolButton {
            objectName: root.panelName + "_Toggle"
            Layout.preferredWidth: Shell.AppTheme.touchTarget
            Layout.preferredHeight: Shell.AppTheme.touchTarget
            Accessible.name: panel.visible ? qsTr("Close") : qsTr("New ") + root.caption.toLowerCase()
            onClicked: {
                panel.visible = !panel.visible
                if (panel.visible)
                    input.forceActiveFocus()
            }

            contentItem: Item {
                Shell.MenuIcon {
                    anchors.centerIn: parent
                    kind: panel.visible ? "close" : "add"
                    lineWidth: 2.2
                    color: Shell.AppTheme.accent
                }
            }
        }
    }
}
