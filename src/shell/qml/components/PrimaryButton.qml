import QtQuick
import QtQuick.Controls
import Vextorn.Shell

// The main action of a screen: a filled accent button at least 48 px high (set outlined for an outlined secondary button).
Button {
    id: button

    property bool outlined: false

    implicitHeight: AppTheme.touchTarget
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    implicitWidth: Math.max(120, label.implicitWidth + 2 * AppTheme.spacing)
    font.pixelSize: AppTheme.fontBody
    font.weight: Font.DemiBold

    background: Rectangle {
        radius: 10
        color: button.outlined ? (button.down ? AppTheme.divider : AppTheme.surface)
                           : (button.down ? AppTheme.accentPressed : AppTheme.accent)
        border.width: button.outlined ? 1 : 0
        border.color: AppTheme.accent
        opacity: button.enabled ? 1 : 0.45
    }
    contentItem: Label {
        id: label

        text: button.text
        font: button.font
        color: button.outlined ? AppTheme.accent : AppTheme.onAccent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
