import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Location as Location

// The full GPS readout: the status light (red while off, green while the service delivers, amber
// while no fix comes), the fix quality dot, the needle turned by the magnetic heading, every value
// of the fix (dimmed while stale), and start, stop and exit.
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
                    color: readout.lightColor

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
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        objectName: "ReadoutStatus"
                        Layout.fillWidth: true
                        text: readout.statusText
                        color: Shell.AppTheme.text
                        font.pixelSize: Shell.AppTheme.fontHeading
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                    }
                    RowLayout {
                        visible: readout.hasFix
                        spacing: Shell.AppTheme.spacingSmall

                        Location.FixQualityDot { objectName: "ReadoutQualityDot"; quality: readout.fixQuality }
                        Label {
                            objectName: "ReadoutQuality"
                            text: readout.fixQualityText
                            color: Shell.AppTheme.textSubtle
                            font.pixelSize: Shell.AppTheme.fontCaption
                        }
                    }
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
            Label {
                objectName: "ReadoutHint"
                Layout.fillWidth: true
                visible: readout.hint !== ""
                text: readout.hint
                color: Shell.AppTheme.danger
                font.pixelSize: Shell.AppTheme.fontBody
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "StaleNote"
                Layout.fillWidth: true
                visible: readout.stale
                text: qsTr("The figures below are from the last fix.")
                color: Shell.AppTheme.warning
                font.pixelSize: Shell.AppTheme.fontCaption
                font.italic: true
                wrapMode: Text.Wrap
            }
            Location.ReadoutRow { id: latRow; opacity: readout.stale ? 0.45 : 1; objectName: "LatRow"; caption: qsTr("Latitude"); Layout.fillWidth: true }
            Location.ReadoutRow { id: lonRow; opacity: readout.stale ? 0.45 : 1; objectName: "LonRow"; caption: qsTr("Longitude"); Layout.fillWidth: true }
            Location.ReadoutRow { id: altRow; opacity: readout.stale ? 0.45 : 1; objectName: "AltRow"; caption: qsTr("Altitude (m)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: haccRow; opacity: readout.stale ? 0.45 : 1; objectName: "HaccRow"; caption: qsTr("Horiz. accuracy (m)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: vaccRow; opacity: readout.stale ? 0.45 : 1; objectName: "VaccRow"; caption: qsTr("Vert. accuracy (m)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: timeRow; opacity: readout.stale ? 0.45 : 1; objectName: "TimeRow"; caption: qsTr("Fix time (ms)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: speedRow; opacity: readout.stale ? 0.45 : 1; objectName: "SpeedRow"; caption: qsTr("Speed (km/h)"); Layout.fillWidth: true }
            Location.ReadoutRow { id: magRow; objectName: "MagRow"; caption: qsTr("Magnetic heading"); wrap: true; Layout.fillWidth: true }
            Location.ReadoutRow { id: accRow; objectName: "AccRow"; caption: qsTr("Heading accuracy"); Layout.fillWidth: true }
            Location.ReadoutRow { id: trueRow; objectName: "TrueRow"; caption: qsTr("True heading"); Layout.fillWidth: true }
            Location.ReadoutRow { id: bearingRow; opacity: readout.stale ? 0.45 : 1; objectName: "BearingRow"; caption: qsTr("Bearing to reference"); Layout.fillWidth: true }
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
