import QtQuick
import Vextorn.Shell as Shell

// Shown over every scene while the data folder cannot be written. A tap folds it to a thin strip,
// so it never hides a control for good; another tap opens it again.
Rectangle {
    id: banner

    property string text
    property bool folded: false

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.top: parent ? parent.top : undefined
    height: folded ? 6 : label.implicitHeight + 16
    color: Shell.AppTheme.danger
    opacity: 0.94
    objectName: "StorageBanner"

    Text {
        id: label

        anchors.fill: parent
        anchors.margins: 8
        visible: !banner.folded
        text: banner.text
        color: Shell.AppTheme.textOnPrimary
        font.pixelSize: Shell.AppTheme.fontCaption
        font.bold: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    TapHandler {
        onTapped: banner.folded = !banner.folded
    }
}
