import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell

// The progress screen: asks for an interstitial when it starts; its button shows it and returns to "Start".
Rectangle {
    id: scene

    color: Shell.AppTheme.background

    Item { objectName: "ADS"; Shell.Ads {} }
    Item {
        objectName: "ProgressActions"

        Shell.Progress { id: progress }
    }

    Shell.AppPage {
        objectName: "ProgressPage"
        anchors.fill: parent
        title: qsTr("Progress")
        onBackClicked: progress.openStart()

        Shell.PlaceholderPanel {
            anchors.fill: parent
            title: qsTr("Progress")
            message: qsTr("How your to-dos and work items are coming along.")
            iconKind: "progress"
            tint: Shell.AppTheme.tintProgress
            actionText: qsTr("Back to start")
            onActionClicked: progress.openStart()
        }
    }
}
