import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell

// The work-item list's "More" button in the header: the three clearing actions, each asked first
// in confirmDialog (a ConfirmDialog).
ToolButton {
    id: button

    required property QtObject controller
    required property Item confirmDialog

    objectName: "Menu_Button"
    width: Shell.AppTheme.touchTarget
    height: Shell.AppTheme.touchTarget
    Accessible.name: qsTr("More")
    onClicked: menu.open()

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 4
            Repeater {
                model: 3
                Rectangle { width: 4; height: 4; radius: 2; color: Shell.AppTheme.onTint }
            }
        }
    }

    Menu {
        id: menu

        y: parent.height

        MenuItem {
            objectName: "Clear_Item"
            text: qsTr("Clear work items")
            onTriggered: button.confirmDialog.dialog.Set(qsTr("Clear all work items? Work types and tags stay."),
                                                   function () { button.controller.ButtonClearPressed(false) })
        }
        MenuItem {
            objectName: "ClearAll_Item"
            text: qsTr("Clear items, types and tags")
            onTriggered: button.confirmDialog.dialog.Set(qsTr("Clear all work items and go back to the default work types and tags?"),
                                                   function () { button.controller.ButtonClearPressed(true) })
        }
        MenuItem {
            objectName: "ClearNames_Item"
            text: qsTr("Clear names list")
            onTriggered: button.confirmDialog.dialog.Set(qsTr("Clear the names list?"),
                                                   function () { button.controller.ButtonClearPressedvestrol() })
        }
    }
}
