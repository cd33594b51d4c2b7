import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Controls.Material
import Vextorn.Shell as Shell
import Vextorn.Location as Location

// The compact position panel with its UTM line: the rose turned by the true heading, latitude,
// longitude and altitude, the failure line, easting, northing and zone, and the copy button.
Item {
    id: panel

    property color textColor: Shell.AppTheme.text
    property color subtleColor: Shell.AppTheme.textSubtle
    property color alertColor: Shell.AppTheme.danger
    property alias gps: getGps
    property alias utm: converter
    property alias clipboard: copier
    property string copiedText

    implicitHeight: layout.implicitHeight

    Item {
        objectName: "GetGps"

        Location.GetGps {
            id: getGps

            lon: lonText
            elev: elevText
            gpsOut: outText
            compass: rose
            compasstext: headingText
            // Upper-case names are set from script: QML reads them as attached objects.
            Component.onCompleted: Lat = latText
        }
    }
    Item {
        objectName: "LatLngUTMConverter"

        Location.LatLngUTMConverter {
            id: converter

            x: eastingText
            y: northingText
            zone: zoneText
            getgps: getGps
        }
    }
    Item {
        objectName: "PositionClipboard"

        Location.PositionClipboard { id: copier; getgps: getGps; converter: converter }
    }

    ColumnLayout {
        id: layout

        anchors { left: parent.left; right: parent.right }
        spacing: Shell.AppTheme.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            spacing: Shell.AppTheme.spacing

            Item {
                Layout.preferredWidth: 112
                Layout.preferredHeight: 112

                Location.CompassRose {
                    id: rose

                    objectName: "Rose"
                    anchors.fill: parent
                    ringColor: panel.textColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label { text: qsTr("Latitude"); color: panel.subtleColor; font.pixelSize: Shell.AppTheme.fontCaption }
                Label { id: latText; objectName: "LatText"; color: panel.textColor; font.pixelSize: Shell.AppTheme.fontHeading; font.family: "monospace" }
                Label { text: qsTr("Longitude"); color: panel.subtleColor; font.pixelSize: Shell.AppTheme.fontCaption }
                Label { id: lonText; objectName: "LonText"; color: panel.textColor; font.pixelSize: Shell.AppTheme.fontHeading; font.family: "monospace" }
                RowLayout {
                    spacing: Shell.AppTheme.spacing

                    Label { text: qsTr("Altitude"); color: panel.subtleColor; font.pixelSize: Shell.AppTheme.fontCaption }
                    Label { id: elevText; objectName: "ElevText"; color: panel.textColor; font.pixelSize: Shell.AppTheme.fontBody; font.family: "monospace" }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Shell.AppTheme.spacing

                    Label { text: qsTr("Heading"); color: panel.subtleColor; font.pixelSize: Shell.AppTheme.fontCaption }
                    // "No compass on this device" wraps inside the card.
                    Label { id: headingText; objectName: "HeadingText"; Layout.fillWidth: true; wrapMode: Text.Wrap; color: panel.textColor; font.pixelSize: Shell.AppTheme.fontBody }
                }
            }
        }
        Label {
            id: outText

            objectName: "GpsOut"
            Layout.fillWidth: true
            visible: text !== ""
            color: panel.alertColor
            font.pixelSize: Shell.AppTheme.fontBody
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        // Until a reading completes the converter shows (0, 0).
        Row {
            Layout.fillWidth: true
            spacing: Shell.AppTheme.spacingSmall
            opacity: converter.hasReading ? 1 : 0.4

            Label { text: qsTr("UTM"); color: panel.subtleColor; font.pixelSize: Shell.AppTheme.fontCaption; anchors.baseline: zoneText.baseline }
            Label { id: zoneText; objectName: "ZoneText"; color: panel.textColor; font.pixelSize: Shell.AppTheme.fontBody; font.weight: Font.Bold }
            Label { text: "E"; color: panel.subtleColor; font.pixelSize: Shell.AppTheme.fontCaption; anchors.baseline: zoneText.baseline }
            Label { id: eastingText; objectName: "EastingText"; color: panel.textColor; font.pixelSize: Shell.AppTheme.fontBody; font.family: "monospace" }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Shell.AppTheme.spacingSmall

            Row {
                Layout.fillWidth: true
                spacing: Shell.AppTheme.spacingSmall
                opacity: converter.hasReading ? 1 : 0.4

                Label { text: "N"; color: panel.subtleColor; font.pixelSize: Shell.AppTheme.fontCaption; anchors.baseline: northingText.baseline }
                Label { id: northingText; objectName: "NorthingText"; color: panel.textColor; font.pixelSize: Shell.AppTheme.fontBody; font.family: "monospace" }
            }
            Button {
                objectName: "CopyPosition"
                text: panel.copiedText !== "" ? qsTr("Copied") : qsTr("Copy")
                enabled: getGps.hasReading
                flat: true
                Material.foreground: panel.textColor
                opacity: enabled ? 1 : 0.4
                onClicked: panel.copiedText = copier.Copy()
            }
            ToolButton {
                objectName: "PositionForms"
                text: "⋯"
                enabled: getGps.hasReading
                opacity: enabled ? 1 : 0.4
                Material.foreground: panel.textColor
                Accessible.name: qsTr("Copy or share the position as…")
                onClicked: forms.open()

                Menu {
                    id: forms

                    MenuItem { objectName: "CopyDegrees"; text: qsTr("Copy as degrees"); onTriggered: panel.copiedText = copier.CopyAs("degrees") }
                    MenuItem { objectName: "CopyUtm"; text: qsTr("Copy as UTM"); onTriggered: panel.copiedText = copier.CopyAs("utm") }
                    MenuItem { objectName: "CopyGeo"; text: qsTr("Copy as geo: link"); onTriggered: panel.copiedText = copier.CopyAs("geo") }
                    MenuSeparator {}
                    MenuItem { objectName: "ShareDegrees"; text: qsTr("Share as degrees"); onTriggered: copier.Share("degrees") }
                    MenuItem { objectName: "ShareUtm"; text: qsTr("Share as UTM"); onTriggered: copier.Share("utm") }
                    MenuItem { objectName: "ShareGeo"; text: qsTr("Share as geo: link"); onTriggered: copier.Share("geo") }
                }
            }
        }
    }
}
