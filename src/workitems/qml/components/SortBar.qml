import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell

// The work-item list's sort bar. Each button calls its ordering action on the controller by name; the
// orderings themselves live in C++. "Open first" leaves the chosen ordering in force (adding and
// marking items run it too), so the highlight follows the taps (chosen), not the controller's order.
RowLayout {
    id: bar

    required property QtObject controller
    property string chosen: ""

    spacing: 4

    Label {
        text: qsTr("Sort")
        color: Shell.AppTheme.textSubtle
        font.pixelSize: Shell.AppTheme.fontCaption
        Layout.rightMargin: 4
    }
    Repeater {
        model: [
            { name: "OrderPriority_Button", text: qsTr("Priority"), action: "OrderByPriority" },
            { name: "OrderTag_Button", text: qsTr("Tag"), action: "OrderByTag" },
            { name: "OrderSM_Button", text: qsTr("Type"), action: "OrderBySM" },
            { name: "OrderBought_Button", text: qsTr("Open first"), action: "OrderByBought" }
        ]
        delegate: Button {
            required property var modelData

            objectName: modelData.name
            Layout.fillWidth: true
            Layout.preferredHeight: Shell.AppTheme.touchTarget
            flat: true
            checkable: false
            highlighted: bar.chosen === modelData.name
            text: modelData.text
            Accessible.name: qsTr("Order by %1").arg(modelData.text)
            font.pixelSize: Shell.AppTheme.fontCaption
            font.capitalization: Font.MixedCase
            onClicked: {
                bar.chosen = modelData.name
                bar.controller[modelData.action]()
            }
        }
    }
}
