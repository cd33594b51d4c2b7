import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Workitems as Workitems

// The priority of the next item: Low, Med and High buttons in their colours, the selected one ringed.
// Children by index: 0 the highlight, 1 Low, 2 Med, 3 High (PriorityButtons reads them so).
Item {
    id: root

    property alias behaviour: buttons
    readonly property real buttonWidth: (width - 2 * inset - 2 * gap) / 3
    readonly property int inset: 4
    readonly property int gap: 10

    component PriorityButton: Button {
        id: button

        property color color
        property int priority
        readonly property bool selected: buttons.currPriority === priority

        y: root.inset
        width: root.buttonWidth
        height: Shell.AppTheme.touchTarget
        font.pixelSize: Shell.AppTheme.fontBody
        font.weight: selected ? Font.Bold : Font.DemiBold
        Accessible.name: text + qsTr(" priority")
        onClicked: buttons.ButtonPressed(priority)

        background: Rectangle {
            radius: 10
            color: button.color
            opacity: button.selected ? 1 : 0.5
        }
        contentItem: Label {
            text: button.text
            font: button.font
            color: Shell.AppTheme.onTint
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    implicitHeight: Shell.AppTheme.touchTarget + 2 * inset

    Workitems.PriorityButtons { id: buttons }

    Rectangle {
        objectName: "Priority_Highlight"
        width: root.buttonWidth + 2 * root.inset
        height: Shell.AppTheme.touchTarget + 2 * root.inset
        radius: 13
        color: Shell.AppTheme.clear
        border.width: 3
        border.color: Shell.AppTheme.primary
    }
    PriorityButton {
        objectName: "Low_Button"
        x: root.inset
        text: qsTr("Low")
        color: Shell.AppTheme.success
        priority: Workitems.WorkItem.Low
    }
    PriorityButton {
        objectName: "Med_Button"
        x: root.inset + root.buttonWidth + root.gap
        text: qsTr("Med")
        color: Shell.AppTheme.warning
        priority: Workitems.WorkItem.Med
    }
    PriorityButton {
        objectName: "High_Button"
        x: root.inset + 2 * (root.buttonWidth + root.gap)
        text: qsTr("High")
        color: Shell.AppTheme.danger
        priority: Workitems.WorkItem.High
    }
}
