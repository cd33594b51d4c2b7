import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell

// A screen: a header bar (title, optional back button that emits backClicked) over a content area
// of at most maxContentWidth, centred; declare behaviours on a named item outside the content.
Rectangle {
    id: page

    property string title
    property bool showBack: true
    property alias headerBar: bar
    // The content stops growing past this width (pixels) and sits centred; the header spans the window.
    property real maxContentWidth: AppTheme.contentMaxWidth
    default property alias content: body.data

    signal backClicked()

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    color: AppTheme.background

    Rectangle {
        id: bar

        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: AppTheme.headerHeight
        color: AppTheme.primary
        z: 1

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: page.showBack ? 4 : AppTheme.spacing
            anchors.rightMargin: AppTheme.spacing
            spacing: 4

            AbstractButton {
                objectName: "BackButton"
                visible: page.showBack
                Layout.preferredWidth: AppTheme.touchTarget
                Layout.preferredHeight: AppTheme.touchTarget
                Accessible.name: qsTr("Back")
                Accessible.role: Accessible.Button
                onClicked: page.backClicked()
                Keys.onReturnPressed: page.backClicked()
                Keys.onEnterPressed: page.backClicked()

                FocusRing {}

                background: Rectangle {
                    radius: width / 2
                    color: parent.pressed ? AppTheme.primaryLight : AppTheme.clear
                }
                contentItem: MenuIcon { kind: "back"; color: AppTheme.textOnPrimary }
            }
            Label {
                Layout.fillWidth: true
                text: page.title
                color: AppTheme.textOnPrimary
                font.pixelSize: 20
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
        }
    }

    Item {
        id: body

        objectName: "PageContent"
        anchors { horizontalCenter: parent.horizontalCenter; top: bar.bottom; bottom: parent.bottom }
        width: Math.min(parent.width, page.maxContentWidth)
    }
}
