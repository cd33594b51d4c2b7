import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell

// A small outlined button of the report's tool bar.
Button {
    id: button

    implicitHeight: 40
    leftPadding: 10
    rightPadding: 10
    topInset: 0
    bottomInset: 0
    font.pixelSize: Shell.AppTheme.fontCaption
    font.weight: Font.DemiBold

    background: Rectangle {
        radius: 8
        color: button.down ? Shell.AppTheme.divider : Shell.AppTheme.surface
        border.width: 1
        border.color: Shell.AppTheme.accent
    }
    contentItem: Label {
        text: button.text
        font: button.font
        color: Shell.AppTheme.accent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
