import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Location as Location

// The satellites of the location source: how many are in view and in use, a sky plot by azimuth
// (north up, east right) and elevation (the horizon on the rim, the zenith in the middle), and
// one signal bar each. Satellites used in the fix are filled.
ColumnLayout {
    id: page

    property alias view: sky

    spacing: Shell.AppTheme.spacing

    Item {
        objectName: "SatellitesView"

        Location.SatellitesView { id: sky }
    }

    Shell.Card {
        Layout.fillWidth: true
        Layout.margins: Shell.AppTheme.spacing
        Layout.bottomMargin: 0

        ColumnLayout {
            width: parent.width
            spacing: Shell.AppTheme.spacingSmall

            RowLayout {
                spacing: Shell.AppTheme.spacing

                Label {
                    objectName: "SatellitesInView"
                    text: qsTr("In view: %1").arg(sky.inView)
                    color: Shell.AppTheme.text
                    font.pixelSize: Shell.AppTheme.fontHeading
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "SatellitesInUse"
                    text: qsTr("In use: %1").arg(sky.inUse)
                    color: Shell.AppTheme.success
                    font.pixelSize: Shell.AppTheme.fontHeading
                    font.weight: Font.DemiBold
                }
            }
            Label {
                objectName: "SatellitesStatus"
                Layout.fillWidth: true
                visible: text !== ""
                text: sky.statusText
                color: Shell.AppTheme.textSubtle
                font.pixelSize: Shell.AppTheme.fontBody
                wrapMode: Text.Wrap
            }
            Item {
                id: plot

                objectName: "SkyPlot"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(page.width - 4 * Shell.AppTheme.spacing, 320)
                Layout.preferredHeight: Layout.preferredWidth

                readonly property real radius: width / 2 - 14

                Repeater {
                    // Rings at the horizon, 30° and 60° of elevation.
                    model: [0, 30, 60]

                    Rectangle {
                        required property int modelData

                        readonly property real r: plot.radius * (90 - modelData) / 90

                        x: plot.width / 2 - r
                        y: plot.height / 2 - r
                        width: 2 * r
                        height: 2 * r
                        radius: r
                        color: Shell.AppTheme.clear
                        border.color: Shell.AppTheme.divider
                        border.width: modelData === 0 ? 2 : 1
                    }
                }
                Repeater {
                    model: [{ t: "N", a: 0 }, { t: "E", a: 90 }, { t: "S", a: 180 }, { t: "W", a: 270 }]

                    Label {
                        required property var modelData

                        x: plot.width / 2 + (plot.radius + 8) * Math.sin(modelData.a * Math.PI / 180) - width / 2
                        y: plot.height / 2 - (plot.radius + 8) * Math.cos(modelData.a * Math.PI / 180) - height / 2
                        text: modelData.t
                        color: Shell.AppTheme.textSubtle
                        font.pixelSize: Shell.AppTheme.fontCaption
                        font.weight: Font.Bold
                    }
                }
                Repeater {
                    model: sky.satellites.filter(s => s.elevation >= 0 && s.azimuth >= 0)

                    Rectangle {
                        required property var modelData

                        readonly property real r: plot.radius * (90 - Math.min(90, modelData.elevation)) / 90

                        x: plot.width / 2 + r * Math.sin(modelData.azimuth * Math.PI / 180) - width / 2
                        y: plot.height / 2 - r * Math.cos(modelData.azimuth * Math.PI / 180) - height / 2
                        width: 26
                        height: 26
                        radius: 13
                        color: modelData.inUse ? Shell.AppTheme.success : Shell.AppTheme.surface
                        border.color: modelData.inUse ? Shell.AppTheme.success : Shell.AppTheme.textSubtle
                        border.width: 2

                        Label {
                            anchors.centerIn: parent
                            text: parent.modelData.id
                            color: parent.modelData.inUse ? Shell.AppTheme.textOnPrimary : Shell.AppTheme.text
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
    Shell.Card {
        Layout.fillWidth: true
        Layout.leftMargin: Shell.AppTheme.spacing
        Layout.rightMargin: Shell.AppTheme.spacing

        ColumnLayout {
            width: parent.width
            spacing: Shell.AppTheme.spacingSmall

            Label {
                text: qsTr("Signal (dB-Hz)")
                color: Shell.AppTheme.textSubtle
                font.pixelSize: Shell.AppTheme.fontCaption
            }
            Flow {
                objectName: "SignalBars"
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: sky.satellites

                    Column {
                        required property var modelData

                        spacing: 2

                        Item {
                            width: 22
                            height: 64

                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                // 50 dB-Hz is a strong signal.
                                height: Math.max(2, parent.height * Math.min(1, Math.max(0, modelData.signal) / 50))
                                radius: 3
                                color: modelData.inUse ? Shell.AppTheme.success : Shell.AppTheme.textSubtle
                            }
                        }
                        Label {
                            width: 22
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.id
                            color: Shell.AppTheme.text
                            font.pixelSize: 10
                        }
                    }
                }
            }
        }
    }
}
