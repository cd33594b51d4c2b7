import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Weather

// The weather settings: keys, hosts, the update period, the fallback position and reduce motion.
// Keys are shown as dots; a key still at its placeholder shows an empty field.
Rectangle {
    id: panel

    property WeatherPreferences prefs

    function keyText(v, placeholder) { return v === placeholder ? "" : v }
    // Stores every field that still holds unsaved text.
    function commitAll() {
        for (const f of [appIdField, tokenField, schemeField, owmField, aqiField, geoField, meteoField,
                         periodField, latField, lonField])
            f.commitNow()
    }
    function close() {
        commitAll()
        panel.visible = false
    }

    color: Shell.AppTheme.surface
    radius: Shell.AppTheme.radius

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Shell.AppTheme.spacing
        spacing: Shell.AppTheme.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: qsTr("Weather settings")
                color: Shell.AppTheme.text
                font.pixelSize: Shell.AppTheme.fontHeading
                font.weight: Font.DemiBold
            }
            Button {
                objectName: "WeatherSettingsClose"
                text: qsTr("Done")
                onClicked: panel.close()
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: fields.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: fields

                width: parent.width
                spacing: Shell.AppTheme.spacingSmall

                Label {
                    objectName: "WeatherKeysWhere"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: panel.prefs ? panel.prefs.whereKeysAre : ""
                    color: Shell.AppTheme.textSubtle
                    font.pixelSize: Shell.AppTheme.fontCaption
                }
                SettingField {
                    id: appIdField

                    objectName: "WeatherAppId"
                    label: qsTr("OpenWeatherMap key (without one, Open-Meteo is asked)")
                    placeholder: "Enter you APP_ID"
                    echoMode: TextInput.Password
                    value: panel.prefs ? panel.keyText(panel.prefs.appId, "Enter you APP_ID") : ""
                    onCommit: (t) => panel.prefs.setValue("appId", t)
                }
                SettingField {
                    id: tokenField

                    objectName: "WeatherApiToken"
                    label: qsTr("Air-quality token")
                    placeholder: "Enter your API_TOKEN"
                    echoMode: TextInput.Password
                    value: panel.prefs ? panel.keyText(panel.prefs.apiToken, "Enter your API_TOKEN") : ""
                    onCommit: (t) => panel.prefs.setValue("apiToken", t)
                }
                SettingField {
                    id: periodField

                    objectName: "WeatherPeriod"
                    label: qsTr("Update period (minutes; one request every minutes × 10 s)")
                    inputHints: Qt.ImhFormattedNumbersOnly
                    value: panel.prefs ? String(panel.prefs.updateMinutes) : ""
                    onCommit: (t) => panel.prefs.setValue("updateMinutes", t)
                }
                RowLayout {
                    Layout.fillWidth: true
                    SettingField {
                        id: latField

                        objectName: "WeatherLatitude"
                        label: qsTr("Latitude (°)")
                        inputHints: Qt.ImhFormattedNumbersOnly
                        value: panel.prefs ? String(panel.prefs.latitude) : ""
                        onCommit: (t) => panel.prefs.setValue("latitude", t)
                    }
                    SettingField {
                        id: lonField

                        objectName: "WeatherLongitude"
                        label: qsTr("Longitude (°)")
                        inputHints: Qt.ImhFormattedNumbersOnly
                        value: panel.prefs ? String(panel.prefs.longitude) : ""
                        onCommit: (t) => panel.prefs.setValue("longitude", t)
                    }
                }
                Switch {
                    objectName: "WeatherReduceMotion"
                    text: qsTr("Reduce motion")
                    checked: panel.prefs ? panel.prefs.reduceMotion : false
                    onToggled: panel.prefs.setValue("reduceMotion", checked ? "True" : "False")
                }
                Label {
                    objectName: "WeatherDesktopStill"
                    Layout.fillWidth: true
                    visible: Shell.Appearance.desktopReducesMotion
                    wrapMode: Text.WordWrap
                    text: qsTr("The desktop has animations turned off: the sky keeps still whatever this switch says.")
                    color: Shell.AppTheme.textSubtle
                    font.pixelSize: Shell.AppTheme.fontCaption
                }
                Label {
                    objectName: "WeatherHostOverride"
                    Layout.fillWidth: true
                    visible: panel.prefs && panel.prefs.hostOverride !== ""
                    wrapMode: Text.WordWrap
                    text: panel.prefs ? qsTr("VEXTORN_WEATHER_HOST=%1 is set: every service is asked there, whatever the fields below hold.").arg(panel.prefs.hostOverride) : ""
                    color: Shell.AppTheme.danger
                    font.pixelSize: Shell.AppTheme.fontCaption
                }
                SettingField {
                    id: schemeField

                    objectName: "WeatherScheme"
                    label: qsTr("Scheme (https; http only for a local stand-in)")
                    value: panel.prefs ? panel.prefs.scheme : ""
                    onCommit: (t) => panel.prefs.setValue("scheme", t)
                }
                SettingField {
                    id: owmField

                    objectName: "WeatherOwmHost"
                    label: qsTr("OpenWeatherMap host")
                    value: panel.prefs ? panel.prefs.openWeatherMapHost : ""
                    onCommit: (t) => panel.prefs.setValue("openWeatherMapHost", t)
                }
                SettingField {
                    id: aqiField

                    objectName: "WeatherAqiHost"
                    label: qsTr("Air-quality host")
                    value: panel.prefs ? panel.prefs.airQualityHost : ""
                    onCommit: (t) => panel.prefs.setValue("airQualityHost", t)
                }
                SettingField {
                    id: geoField

                    objectName: "WeatherGeoHost"
                    label: qsTr("IP geolocation host")
                    value: panel.prefs ? panel.prefs.geolocationHost : ""
                    onCommit: (t) => panel.prefs.setValue("geolocationHost", t)
                }
                SettingField {
                    id: meteoField

                    objectName: "WeatherMeteoHost"
                    label: qsTr("Open-Meteo host")
                    value: panel.prefs ? panel.prefs.openMeteoHost : ""
                    onCommit: (t) => panel.prefs.setValue("openMeteoHost", t)
                }
            }
        }
    }
}
