import QtQuick
import Vextorn.Shell as Shell

// The report screen: asks for an interstitial when it starts; the back key shows it and returns to "Start".
Rectangle {
    id: scene

    color: Shell.AppTheme.background

    Item { objectName: "ADS"; Shell.Ads {} }
    Item {
        objectName: "ReportBack"

        Shell.SceneBack { id: back; requestAdvert: true; showAdvert: true }
    }

    Shell.AppPage {
        objectName: "MYReportPage"
        anchors.fill: parent
        title: qsTr("Photo report")
        onBackClicked: back.GoBack()

        Shell.PlaceholderPanel {
            anchors.fill: parent
            title: qsTr("Photo report")
            message: qsTr("Photos, logos and notes laid out as one report, saved to the gallery or shared.")
            iconKind: "report"
            tint: Shell.AppTheme.tintReport
        }
    }
}
