import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Location as Location
import Vextorn.Weather as Weather

// The two position sources the weather reads: the GPS one (headless; its last reading shown here)
// and the public IP address's (looked up once when this page first opens). Each hands its
// position to the simple weather readout, which begins with the first and shows its lines here.
Item {
    id: page

    property alias gpsWeather: gpsSource
    property alias ipLocation: ipSource

    // The single-precision form of a position (7 significant digits), as the readouts write it.
    function degrees(v) { return parseFloat(v.toPrecision(7)).toString() }

    implicitHeight: column.implicitHeight

    Item {
        objectName: "GetGpsweather"

        Location.GetGpsweather { id: gpsSource; weatherData: weather }
    }
    Item {
        objectName: "GetLocation"

        Location.GetLocation { id: ipSource; weatherData: weather }
    }
    Item {
        objectName: "SourcesWeatherData"

        Weather.WeatherData {
            id: weather

            // The GPS source once it has a reading; the IP lookup's position until then.
            getgps: gpsSource.readings > 0 ? gpsSource : null
            getLocation: ipSource
            currentWeatherText: weatherNow.value
            currentTempratureText: weatherTemp.value
            cityname: weatherCity.value
        }
    }

    ColumnLayout {
        id: column

        anchors { left: parent.left; right: parent.right }
        spacing: Shell.AppTheme.spacing

        Shell.Card {
            Layout.fillWidth: true
            Layout.margins: Shell.AppTheme.spacing
            Layout.bottomMargin: 0

            ColumnLayout {
                width: parent.width
                spacing: 6

                Label { text: qsTr("From the GPS"); color: Shell.AppTheme.text; font.pixelSize: Shell.AppTheme.fontHeading; font.weight: Font.DemiBold }
                Location.ReadoutRow { objectName: "GpsLatRow"; Layout.fillWidth: true; caption: qsTr("Latitude"); value.text: gpsSource.readings > 0 ? page.degrees(gpsSource.Latidute) : "—" }
                Location.ReadoutRow { objectName: "GpsLonRow"; Layout.fillWidth: true; caption: qsTr("Longitude"); value.text: gpsSource.readings > 0 ? page.degrees(gpsSource.longitude) : "—" }
                Location.ReadoutRow { Layout.fillWidth: true; caption: qsTr("Readings"); value.text: gpsSource.readings.toString() }
            }
        }
        Shell.Card {
            Layout.fillWidth: true
            Layout.leftMargin: Shell.AppTheme.spacing
            Layout.rightMargin: Shell.AppTheme.spacing

            ColumnLayout {
                width: parent.width
                spacing: 6

                Label { text: qsTr("From the public IP address"); color: Shell.AppTheme.text; font.pixelSize: Shell.AppTheme.fontHeading; font.weight: Font.DemiBold }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Your address is sent to the lookup service while this page is open.")
                    color: Shell.AppTheme.textSubtle
                    font.pixelSize: Shell.AppTheme.fontCaption
                    wrapMode: Text.Wrap
                }
                Location.ReadoutRow { objectName: "IpStatusRow"; Layout.fillWidth: true; caption: qsTr("Lookup"); value.text: ipSource.lookupStatus }
                Location.ReadoutRow { objectName: "IpAddressRow"; Layout.fillWidth: true; caption: qsTr("Address"); value.text: ipSource.IPAddress.trim() }
                Location.ReadoutRow { Layout.fillWidth: true; caption: qsTr("Place"); value.text: [ipSource.city, ipSource.country].filter(s => s !== "").join(", ") }
                Location.ReadoutRow { objectName: "IpLatRow"; Layout.fillWidth: true; caption: qsTr("Latitude"); value.text: ipSource.recordUsable ? page.degrees(ipSource.latitude) : "—" }
                Location.ReadoutRow { objectName: "IpLonRow"; Layout.fillWidth: true; caption: qsTr("Longitude"); value.text: ipSource.recordUsable ? page.degrees(ipSource.longitude) : "—" }
            }
        }
        Shell.Card {
            Layout.fillWidth: true
            Layout.leftMargin: Shell.AppTheme.spacing
            Layout.rightMargin: Shell.AppTheme.spacing

            ColumnLayout {
                width: parent.width
                spacing: 6

                Label { text: qsTr("Weather at the position found"); color: Shell.AppTheme.text; font.pixelSize: Shell.AppTheme.fontHeading; font.weight: Font.DemiBold }
                Location.ReadoutRow { objectName: "WeatherBegun"; Layout.fillWidth: true; caption: qsTr("Position"); value.text: weather.locationInitialized ? page.degrees(weather.latitude) + ", " + page.degrees(weather.longitude) : "—" }
                Location.ReadoutRow { id: weatherNow; Layout.fillWidth: true; caption: qsTr("Now"); wrap: true }
                Location.ReadoutRow { id: weatherTemp; Layout.fillWidth: true; caption: qsTr("Temperature") }
                Location.ReadoutRow { id: weatherCity; Layout.fillWidth: true; caption: qsTr("Place") }
            }
        }
        Shell.Card {
            Layout.fillWidth: true
            Layout.leftMargin: Shell.AppTheme.spacing
            Layout.rightMargin: Shell.AppTheme.spacing
            Layout.bottomMargin: Shell.AppTheme.spacing

            Location.LocationSettings { id: settings }

            GridLayout {
                width: parent.width
                columns: 2
                columnSpacing: Shell.AppTheme.spacingSmall
                rowSpacing: Shell.AppTheme.spacingSmall

                Label { Layout.columnSpan: 2; text: qsTr("Location settings"); color: Shell.AppTheme.text; font.pixelSize: Shell.AppTheme.fontHeading; font.weight: Font.DemiBold }
                Label { text: qsTr("Source"); color: Shell.AppTheme.textSubtle; font.pixelSize: Shell.AppTheme.fontCaption }
                Location.SettingField { objectName: "SourceField"; Layout.fillWidth: true; stored: settings.source; placeholderText: "system, demo, nmea-tcp:HOST:PORT, nmea-udp:PORT, nmea-serial:PATH"; save: t => settings.setSource(t) }
                Label { text: qsTr("Antenna height (m)"); color: Shell.AppTheme.textSubtle; font.pixelSize: Shell.AppTheme.fontCaption }
                Location.SettingField { objectName: "AntennaField"; Layout.fillWidth: true; stored: settings.antennaHeight; placeholderText: "0"; save: t => settings.setAntennaHeight(t) }
                Label { text: qsTr("Good fix up to (m)"); color: Shell.AppTheme.textSubtle; font.pixelSize: Shell.AppTheme.fontCaption }
                Location.SettingField { objectName: "GoodField"; Layout.fillWidth: true; stored: settings.goodAccuracy; placeholderText: "5"; save: t => settings.setGoodAccuracy(t) }
                Label { text: qsTr("Fair fix up to (m)"); color: Shell.AppTheme.textSubtle; font.pixelSize: Shell.AppTheme.fontCaption }
                Location.SettingField { objectName: "FairField"; Layout.fillWidth: true; stored: settings.fairAccuracy; placeholderText: "15"; save: t => settings.setFairAccuracy(t) }
                Label {
                    objectName: "SettingsError"
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: settings.error
                    color: Shell.AppTheme.danger
                    font.pixelSize: Shell.AppTheme.fontBody
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    text: qsTr("A new source is used from the next start of the readout.")
                    color: Shell.AppTheme.textSubtle
                    font.pixelSize: Shell.AppTheme.fontCaption
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
