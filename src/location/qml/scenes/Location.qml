import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Location as Location

// The GPS detail screens: the full readout with its light, needle and buttons; the position panel
// with its UTM line; and the two position sources the weather reads (the GPS one, and the public
// IP address's, looked up only while its page is open). Only the page on show runs.
Rectangle {
    id: scene

    Material.theme: Shell.AppTheme.dark ? Material.Dark : Material.Light
    color: Shell.AppTheme.background

    Item {
        objectName: "LocationBack"

        Shell.SceneBack { id: back }
    }

    Shell.AppPage {
        objectName: "LocationPage"
        anchors.fill: parent
        title: qsTr("GPS and UTM")
        onBackClicked: back.GoBack()

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            TabBar {
                id: tabs

                objectName: "LocationTabs"
                Layout.fillWidth: true

                TabButton { objectName: "TabReadout"; text: qsTr("Readout") }
                TabButton { objectName: "TabUtm"; text: qsTr("UTM") }
                TabButton { objectName: "TabSources"; text: qsTr("Sources") }
            }
            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex

                Flickable {
                    objectName: "ReadoutPage"
                    contentHeight: readout.implicitHeight + 2 * Shell.AppTheme.spacing
                    clip: true

                    Location.ReadoutPage { id: readout; width: parent.width }
                }
                Flickable {
                    objectName: "UtmPage"
                    contentHeight: utmCard.height + 2 * Shell.AppTheme.spacing
                    clip: true

                    Shell.Card {
                        id: utmCard

                        x: Shell.AppTheme.spacing
                        y: Shell.AppTheme.spacing
                        width: parent.width - 2 * Shell.AppTheme.spacing
                        height: utmPanel.implicitHeight + 2 * padding

                        Location.GpsPanel { id: utmPanel; width: utmCard.width - 2 * utmCard.padding }
                    }
                }
                Flickable {
                    objectName: "SourcesPage"
                    contentHeight: sources.implicitHeight + 2 * Shell.AppTheme.spacing
                    clip: true

                    Location.SourcesPage { id: sources; width: parent.width }
                }
            }
        }
    }
}
