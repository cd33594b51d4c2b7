import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Location as Location

// The full GPS readout: the status light (red while off, green while the service delivers), the
// needle turned by the magnetic heading, every value of the fix, and start, stop and exit.
ColumnLayout {
    id: page

    property alias service: readout

    spacing: Shell.AppTheme.spacing

    Shell.Card {
        Layout.fillWidth: true
        Layout.margins: Shell.AppTheme.spacing
        Layout.bottomMargin: 0

        ColumnLayout {
            width: parent.width
            spacing: 6

            RowLayout {
                spacing: Shell.AppTheme.spacing

                Rectangle {
                    objectName: "TestLocationService"
                    Layout.preferredWidth: 22
                    Layout.preferredHeight: 22
                    radius: 11
                    color: Shell.AppTheme.statusOff

                    Location.TestLocationService {
                        id: readout

                        lat: latRow.value
                        lon: lonRow.value
                        alt: altRow.value
                        head: accRow.value
                        trueHead: trueRow.value
                        rotateobject: needle
                        // Upper-case names are set from script: QML reads them as attached objects.
                        Component.onCompleted: {
                            LatNS = latRow.suffix
                            LongWE = lonRow.suffix
                            Haccu = haccRow.value
                            Vaccu = vaccRow.value
                            Tim = timeRow.value
                            Speed = speedRow.value
                            Mag = magRow.value
                            Cuenca = bearingRow.value
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: readout.ServiceRunning ? qsTr("Receiving") : qsTr("Off")
                    color: Shell.AppTheme.text
                    font.pixelSize: Shell.AppTheme.fontHeading
                    font.weight: Font.DemiBold
                }
                Item {
                    Layout.preferredWidth: 72
                    Layout.preferredHeight: 72

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: Shell.AppTheme.primary
                    }
                    Item {
                        id: needle

                        objectName: "Needle"
                        anchors.fill: parent

                        Rectangle { x: parent.width / 2 - 3; y: 8; width: 6; height: parent.height / 2 - 8; radius: 3; color: Shell.AppTheme.needleNorth }
                        Rectangle { x: parent.width / 2 - 3; y: parent.height / 2; width: 6; height: parent.height / 2 - 8; radius: 3; color: Shell.AppTheme.onTint }
                    }
                }
            }
            Location.ReadoutRow { id: latRow; objectName: "LatRow"; caption: qsTr("Latitude"); Layout.fillWidth: true }
            Location.ReadoutRow { id: lonRow; objectName: "LonRow"; caption: qsTr("Longitude"); Layout.fillWidth: true }
            Location.ReadoutRow { id: altRow; objectName: "AltRow"; caption: qsTr("Altitude (m)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: haccRow; objectName: "HaccRow"; caption: qsTr("Horiz. accuracy (m)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: vaccRow; objectName: "VaccRow"; caption: qsTr("Vert. accuracy (m)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: timeRow; objectName: "TimeRow"; caption: qsTr("Fix time (ms)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: speedRow; objectName: "SpeedRow"; caption: qsTr("Speed (km/h)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: magRow; objectName: "MagRow"; caption: qsTr("Magnetic heading"); Layout.fillWidth: true }
            Location.ReadoutRow { id: accRow; objectName: "AccRow"; caption: qsTr("Heading accuracy"); Layout.fillWidth: true }
            Location.ReadoutRow { id: trueRow; objectName: "TrueRow"; caption: qsTr("True heading"); Layout.fillWidth: true }
            Location.ReadoutRow { id: bearingRow; objectName: "BearingRow"; caption: qsTr("Bearing to reference"); Layout.fillWidth: true }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Shell.AppTheme.spacing
        Layout.rightMargin: Shell.AppTheme.spacing
        spacing: Shell.AppTheme.spacingSmall

        Shell.PrimaryButton { objectName: "StartButton"; Layout.fillWidth: true; text: qsTr("Start"); onClicked: readout.StartService() }
        Button { objectName: "StopButton"; Layout.fillWidth: true; text: qsTr("Stop"); onClicked: readout.StopService() }
        Button { objectName: "ExitButton"; Layout.fillWidth: true; text: qsTr("Exit"); onClicked: readout.Exit() }
    }
}
