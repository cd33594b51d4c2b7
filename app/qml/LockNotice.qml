import QtQuick
import QtQuick.Layouts
import Vextorn.Shell as Shell

// Shown when another machine's Vextorn holds the data folder (a synced or network home folder):
// the app runs read-only until the user takes the folder over. "Open read-only" folds the notice
// to one line; "Take over" starts the app afresh as the folder's holder.
Rectangle {
    id: notice

    property string text
    property bool chosen: false

    signal takeOverChosen

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.top: parent ? parent.top : undefined
    height: column.implicitHeight + 2 * Shell.AppTheme.spacing
    color: Shell.AppTheme.danger
    objectName: "LockNotice"

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Shell.AppTheme.spacing
        spacing: Shell.AppTheme.spacing / 2

        Text {
            Layout.fillWidth: true
            text: notice.chosen ? notice.text + ": opened read-only, changes will not be kept" : notice.text
            color: Shell.AppTheme.textOnPrimary
            font.pixelSize: Shell.AppTheme.fontBody
            font.bold: true
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            Layout.fillWidth: true
            visible: !notice.chosen
            text: "Open it read-only to look, or take it over if that Vextorn no longer runs: "
                  + "its unsaved changes would be lost."
            color: Shell.AppTheme.textOnPrimary
            font.pixelSize: Shell.AppTheme.fontCaption
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            visible: !notice.chosen
            spacing: Shell.AppTheme.spacing

            Shell.PrimaryButton {
                objectName: "LockReadOnly"
                text: "Open read-only"
                outlined: true
                onClicked: notice.chosen = true
            }

            Shell.PrimaryButton {
                objectName: "LockTakeOver"
                text: "Take over"
                onClicked: notice.takeOverChosen()
            }
        }
    }
}
