import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// The upload row of the settings board: the address the to-dos are posted to (stored when the field
// is left) and the button that sends them.
ColumnLayout {
    id: upload

    // The settings board's behaviour, and its text colours.
    required property Todo.Setting target
    property color ink
    property color subtle

    Layout.fillWidth: true
    Layout.leftMargin: Shell.AppTheme.spacing
    Layout.rightMargin: Shell.AppTheme.spacing
    Layout.topMargin: 10
    spacing: 2

    Label {
        text: qsTr("Upload all to-dos")
        color: upload.ink
        font.pixelSize: Shell.AppTheme.fontBody + 1
    }
    Label {
        Layout.fillWidth: true
        text: qsTr("Sent as JSON in a form post to this address")
        color: upload.subtle
        font.pixelSize: Shell.AppTheme.fontCaption
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Shell.AppTheme.spacingSmall

        TextField {
            objectName: "UploadUrl"
            Accessible.name: qsTr("Upload address")
            Layout.fillWidth: true
            Layout.preferredHeight: Shell.AppTheme.touchTarget
            text: upload.target.uploadUrl
            placeholderText: "https://…"
            placeholderTextColor: upload.subtle
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            color: upload.ink
            font.pixelSize: Shell.AppTheme.fontBody
            onEditingFinished: upload.target.SetUploadUrl(text)
        }
        Todo.TextButton {
            objectName: "SendDataButton"
            Accessible.name: qsTr("Upload all to-dos")
            text: qsTr("Upload")
            onClicked: upload.target.OnClickSendData()
        }
    }
}
