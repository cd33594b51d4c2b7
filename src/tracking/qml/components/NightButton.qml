import QtQuick
import Vextorn.Shell as Shell
import QtQuick.Controls
import Vextorn.Tracking

// A pill button of the night screens, at least 48 px high; `kind` is "primary", "flat" or "danger".
Button {
    id: button

    property string kind: "primary"
    readonly property color tone: kind === "danger" ? NightTheme.danger : NightTheme.accent

    implicitHeight: NightTheme.touchTarget
    implicitWidth: Math.max(96, label.implicitWidth + 2 * NightTheme.spacing)
    font.pixelSize: NightTheme.fontBody
    font.weight: Font.DemiBold

    background: Rectangle {
        radius: height / 2
        color: button.kind === "primary" ? (button.down ? NightTheme.accentStrong : NightTheme.accent)
                                         : (button.down ? NightTheme.cardPressed : Shell.AppTheme.clear)
        border.width: button.kind === "primary" ? 0 : 1
        border.color: button.tone
        opacity: button.enabled ? 1 : 0.4
    }
    contentItem: Label {
        id: label

        text: button.text
        font: button.font
        color: button.kind === "primary" ? NightTheme.skyTop : button.tone
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
