import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Vextorn.Shell as Shell

// One line of a readout: a caption and the value text a behaviour writes (`value`), with an
// optional fixed unit or letter text beside it (`suffix`, also written by behaviours).
RowLayout {
    id: row

    property string caption
    property alias value: valueText
    property alias suffix: suffixText
    property color textColor: Shell.AppTheme.text
    // A long value (a message in place of a number) wraps inside the card instead of running off.
    property bool wrap: false

    spacing: Shell.AppTheme.spacingSmall

    Label {
        Layout.preferredWidth: 140
        text: row.caption
        color: Shell.AppTheme.textSubtle
        font.pixelSize: Shell.AppTheme.fontCaption
        elide: Text.ElideRight
    }
    Label {
        id: valueText

        Layout.fillWidth: true
        color: row.textColor
        font.pixelSize: Shell.AppTheme.fontBody
        font.family: "monospace"
        wrapMode: row.wrap ? Text.Wrap : Text.NoWrap
        elide: row.wrap ? Text.ElideNone : Text.ElideRight
    }
    Label {
        id: suffixText

        visible: text !== ""
        color: row.textColor
        font.pixelSize: Shell.AppTheme.fontBody
        font.weight: Font.Bold
    }
}
