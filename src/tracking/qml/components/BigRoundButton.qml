import QtQuick
import QtQuick.Controls
import Vextorn.Tracking
import Vextorn.Shell as Shell

// The sleep log's big round button: a gradient disc with a rim, an icon over a label; darker while
// pressed.
RoundButton {
    id: button

    property string iconKind
    property color contentColor
    property color topColor
    property color bottomColor
    property color topPressedColor
    property color bottomPressedColor
    property color rimColor

    width: 156
    height: 156
    Accessible.name: text

    background: Rectangle {
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0.0; color: button.down ? button.topPressedColor : button.topColor }
            GradientStop { position: 1.0; color: button.down ? button.bottomPressedColor : button.bottomColor }
        }
        border.width: 6
        border.color: button.rimColor
    }
    contentItem: Column {
        spacing: 6

        Item { width: 1; height: 18 }
        Shell.MenuIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            kind: button.iconKind
            size: 54
            lineWidth: 1.6
            color: button.contentColor
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.text
            color: button.contentColor
            font.pixelSize: NightTheme.fontHeading
            font.weight: Font.DemiBold
        }
    }
}
