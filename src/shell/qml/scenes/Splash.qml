import QtQuick
import Vextorn.Shell as Shell

// Launch screen: the app's name while the start scene is prepared.
Rectangle {
    id: splash

    color: "#1b2a3a"

    Shell.LoadScene {}

    Column {
        anchors.centerIn: parent
        spacing: 12

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Vextorn"
            color: "white"
            font.pixelSize: 44
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Field organiser")
            color: "#9fb3c8"
            font.pixelSize: 18
        }
    }
}
