import QtQuick
import Vextorn.Shell as Shell

// Launch screen: the app's name while the start scene is prepared.
Rectangle {
    id: splash

    color: Shell.AppTheme.primary

    Shell.LoadScene {}

    Column {
        anchors.centerIn: parent
        spacing: 12

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Vextorn"
            color: Shell.AppTheme.textOnPrimary
            font.pixelSize: 44
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Field organiser")
            color: Shell.AppTheme.textOnPrimarySubtle
            font.pixelSize: 18
        }
    }
}
