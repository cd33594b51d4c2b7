import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vextorn.Shell as Shell
import Vextorn.Weather
import Vextorn.Location as Location

// The weather scene: an animated sky (rain, snow, dust, clouds, sun) chosen by the readout's
// condition, a character that walks to the touch, the readout's eight lines and the classifier's
// state name. The readout's position is the device's (the GPS source on "Location_Source") once it
// has a fix; until then, and on a desktop without any source, the position set in the weather
// settings (FixedPosition). The sky keeps still with the settings' Reduce motion on, and also
// whenever the desktop has its animations turned off: either one is enough.
Rectangle {
    id: screen

    readonly property bool reduceMotion: prefs.reduceMotion || Shell.Appearance.desktopReducesMotion

    Material.theme: Shell.AppTheme.dark ? Material.Dark : Material.Light
    gradient: Gradient {
        GradientStop {
            position: 0
            color: effects.rain ? WeatherTheme.skyRainTop : effects.snow ? WeatherTheme.skySnowTop
                 : effects.dust ? WeatherTheme.skyDustTop : effects.sunny ? WeatherTheme.skyClearTop : WeatherTheme.skyPlainTop
        }
        GradientStop {
            position: 1
            color: effects.rain ? WeatherTheme.skyRainBottom : effects.snow ? WeatherTheme.skySnowBottom
                 : effects.dust ? WeatherTheme.skyDustBottom : effects.sunny ? WeatherTheme.skyClearBottom : WeatherTheme.skyPlainBottom
        }
    }

    Item {
        objectName: "WeatherManager"

        WeatherScene {
            id: scene

            onLeaving: settingsPanel.commitAll()
        }
        WeatherPreferences {
            id: prefs

            // New keys: ask the classifier again (later, once the bindings below carry them).
            onKeysChanged: if (keysLoaded) Qt.callLater(reporter.KeysReady)
        }
        WeatherApi { id: api }
        // Names that start with a capital letter read as attached properties in QML: bound here.
        Binding { target: api; property: "APP_ID"; value: prefs.appId }
        Binding { target: api; property: "API_TOKEN"; value: prefs.apiToken }
        Binding { target: readout; property: "API_key"; value: prefs.appId }
        WeatherReporter {
            id: reporter

            m_WeatherApi: api
            current: card.stateLabel
        }
        WeatherData {
            id: readout

            minutesBetweenUpdate: prefs.updateMinutes
            // Bound only after a good reading, so the source's zeros are never asked for.
            getgps: gpsSource.readings > 0 ? gpsSource : null
            getLocation: fixedPosition
            currentWeatherText: card.nowLine
            currentTempratureText: card.tempLine
            feel_Like: card.feelsLine
            max: card.maxLine
            min: card.minLine
            cityname: card.cityLine
            country: card.countryLine
            windspeed: card.windLine
        }
        Location.GetGpsweather {
            id: gpsSource

            weatherData: readout
        }
        FixedPosition {
            id: fixedPosition

            latitude: prefs.latitude
            longitude: prefs.longitude
            weatherData: readout
        }
        StateManager {
            id: effects

            weatherData: readout
            reduceMotion: screen.reduceMotion
            rainObject: rainObject
            snowObject: snowObject
            cloudyObject: cloudyObject
            sunnyObject: sunnyObject
            dustObject: dustObject
        }
    }

    Shell.AppPage {
        id: page

        anchors.fill: parent
        color: WeatherTheme.pageBackground
        title: qsTr("Weather")
        onBackClicked: scene.BackToStart()

        Item { // the world: x from -10 to 10 across its width (WorldFrame)
            id: world

            objectName: "World"
            anchors.fill: parent
            clip: true

            SunEffect {
                id: sunnyObject

                objectName: "SunnyObject"
                x: parent.width * 0.62
                y: 24
                reduceMotion: screen.reduceMotion
            }
            CloudEffect {
                id: cloudyObject

                objectName: "CloudyObject"
                anchors.fill: parent
                reduceMotion: screen.reduceMotion
            }
            ParticleEffect {
                id: rainObject

                objectName: "RainObject"
                anchors.fill: parent
                reduceMotion: screen.reduceMotion
                particleColor: WeatherTheme.rain
                particleSource: "../images/rain-drop.png"
                particleSize: 22
                particleAngle: 8
                stillWidth: 2
                stillHeight: 16
                exitState: "rain_exit"
                exitDuration: 2000
                emitterX: -40
                emitterWidth: rainObject.width + 80
                emitRate: 90
                lifeSpan: 1600 // ms
                velocity: Qt.point(-60, 560) // pixels a second
                variation: Qt.point(0, 80)
                floor: ground.y
            }
            ParticleEffect {
                id: snowObject

                objectName: "SnowObject"
                anchors.fill: parent
                reduceMotion: screen.reduceMotion
                particleColor: WeatherTheme.snow
                particleSize: 9
                stillWidth: 7
                stillHeight: 7
                exitState: "snow_exit"
                emitRate: 30
                lifeSpan: 9000
                velocity: Qt.point(0, 70)
                variation: Qt.point(25, 20)
                floor: ground.y
            }
            ParticleEffect {
                id: dustObject

                objectName: "DustObject"
                anchors.fill: parent
                reduceMotion: screen.reduceMotion
                particleColor: WeatherTheme.dust
                particleOpacity: 0.7
                emitterX: dustObject.width
                emitterWidth: 1
                emitterHeight: dustObject.height
                emitRate: 50
                lifeSpan: 7000
                velocity: Qt.point(-80, 0)
                variation: Qt.point(30, 15)
                floor: ground.y
            }

            Rectangle { // the ground the character walks on
                id: ground

                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: card.height + 96
                color: WeatherTheme.ground
                Rectangle { width: parent.width; height: 4; color: WeatherTheme.groundEdge }
            }

            WeatherCharacter {
                id: character

                objectName: "Player"
                x: world.width / 2 - width / 2
                y: ground.y - height + 6
                reduceMotion: screen.reduceMotion
                label: playerLabel
            }

            Rectangle { // the label that travels with the character and stays upright
                id: playerLabel

                objectName: "PlayerLabel"
                x: world.width / 2 - width / 2
                y: character.y - height - 4
                width: labelText.implicitWidth + 14
                height: labelText.implicitHeight + 6
                radius: height / 2
                color: WeatherTheme.labelBack
                transform: [
                    Rotation { origin.x: playerLabel.width / 2; axis { x: 1; y: 0; z: 0 } angle: character.player.labelAngles.x },
                    Rotation { origin.x: playerLabel.width / 2; axis { x: 0; y: 1; z: 0 } angle: character.player.labelAngles.y },
                    Rotation { origin.x: playerLabel.width / 2; axis { x: 0; y: 0; z: 1 } angle: character.player.labelAngles.z }
                ]

                Label {
                    id: labelText

                    anchors.centerIn: parent
                    text: qsTr("You")
                    color: WeatherTheme.labelText
                    font.pixelSize: 12
                }
            }

            ReadoutCard {
                id: card

                objectName: "ReadoutCard"
                layer.enabled: true // drawn again only when its text changes, not with every sky frame
                anchors { bottom: parent.bottom; bottomMargin: Shell.AppTheme.spacing; horizontalCenter: parent.horizontalCenter }
                width: Math.min(parent.width - 2 * Shell.AppTheme.spacing, WeatherTheme.contentMaxWidth)
                busy: readout.busy || api.busy
                reduceMotion: screen.reduceMotion
                keyless: readout.keyless
                fallbackPosition: gpsSource.readings === 0
                ageText: readout.ageText
                offline: readout.offline || api.offline
                failureText: [readout.failureText, api.failureText].filter((t, i, all) => t !== "" && all.indexOf(t) === i).join("\n")
                hourly: readout.hourly
                daily: readout.daily
                onDustClicked: effects.SpawnDust()
                onSettingsClicked: settingsPanel.visible = true
            }
        }

        Rectangle {
            anchors.fill: parent
            visible: settingsPanel.visible
            color: WeatherTheme.panelShade
            MouseArea { anchors.fill: parent; onClicked: settingsPanel.close() }
        }
        WeatherSettingsPanel {
            id: settingsPanel

            objectName: "WeatherSettingsPanel"
            anchors { top: parent.top; bottom: parent.bottom; margins: Shell.AppTheme.spacing; horizontalCenter: parent.horizontalCenter }
            width: Math.min(parent.width - 2 * Shell.AppTheme.spacing, WeatherTheme.contentMaxWidth)
            visible: false
            prefs: prefs
        }
    }
}
