import QtQuick
import Vextorn.Shell as Shell

// The compass view: the back key returns to "Start".
Rectangle {
    id: scene

    color: Shell.AppTheme.background

    Item {
        objectName: "CompassBack"

        Shell.SceneBack { id: back }
    }

    Shell.AppPage {
        objectName: "CompassPage"
        anchors.fill: parent
        title: qsTr("Compass")
        onBackClicked: back.GoBack()

        Shell.PlaceholderPanel {
            anchors.fill: parent
            title: qsTr("Compass")
            message: qsTr("Bearing, position and UTM coordinates over the live camera image.")
            iconKind: "compass"
            tint: Shell.AppTheme.tintCompass
        }
    }
}
