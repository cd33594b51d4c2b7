import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Particles
import Vextorn.Shell as Shell
import Vextorn.Toolkit as Toolkit
import Vextorn.Weather
import Vextorn.Location as Location

// The weather scene: an animated sky (rain, snow, dust, clouds, sun) chosen by the readout's
// condition, a character that walks to the touch, the readout's eight lines and the classifier's
// state name. The readout's position is the device's (the GPS source on "Location_Source") once it
// has a fix; until then, and on a desktop without any source, the position set in the weather
// settings (FixedPosition).
Rectangle {
    id: screen

    readonly property bool reduceMotion: prefs.reduceMotion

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
            current: stateLabel
        }
        WeatherData {
            id: readout

            minutesBetweenUpdate: prefs.updateMinutes
            // Bound only after a good reading, so the source's zeros are never asked for.
            getgps: gpsSource.readings > 0 ? gpsSource : null
            getLocation: fixedPosition
            currentWeatherText: nowLine
            currentTempratureText: tempLine
            feel_Like: feelsLine
            max: maxLine
            min: minLine
            cityname: cityLine
            country: countryLine
            windspeed: windLine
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
        color: "transparent"
        title: qsTr("Weather")
        onBackClicked: scene.BackToStart()

        Item { // the world: x from -10 to 10 across its width (WorldFrame)
            id: world

            objectName: "World"
            anchors.fill: parent
            clip: true

            Item {
                id: sunnyObject

                objectName: "SunnyObject"
                x: parent.width * 0.62
                y: 24
                width: 120
                height: 120
                visible: false
                onVisibleChanged: if (visible) opacity = 1

                Item {
                    id: rays

                    anchors.fill: parent
                    Repeater {
                        model: 12
                        Rectangle {
                            x: rays.width / 2 - width / 2
                            y: 0
                            width: 6
                            height: rays.height / 2
                            radius: 3
                            color: WeatherTheme.sunRay
                            transform: Rotation { origin.x: 3; origin.y: rays.height / 2; angle: index * 30 }
                        }
                    }
                    RotationAnimation on rotation {
                        from: 0
                        to: 360
                        duration: 24000
                        loops: Animation.Infinite
                        running: sunnyObject.visible && !screen.reduceMotion
                    }
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 72
                    height: 72
                    radius: 36
                    color: WeatherTheme.sun
                }
                Toolkit.Animator {
                    clips: [
                        NumberAnimation { objectName: "sunny_exit"; target: sunnyObject; property: "opacity"; to: 0; duration: 2500 }
                    ]
                }
            }

            Item {
                id: cloudyObject

                objectName: "CloudyObject"
                anchors.fill: parent
                visible: false
                onVisibleChanged: if (visible) opacity = 1

                Repeater {
                    model: [[0.05, 30, 1.0], [0.55, 80, 0.8], [0.3, 150, 1.2], [0.8, 200, 0.7]]
                    CloudShape {
                        objectName: "Cloud" + index
                        x: modelData[0] * world.width
                        y: modelData[1]
                        size: modelData[2]
                        Cloud {
                            minSpeed: -0.6
                            maxSpeed: -0.2
                            enabled: !screen.reduceMotion
                        }
                    }
                }
                Toolkit.Animator {
                    clips: [
                        NumberAnimation { objectName: "cloudy_exit"; target: cloudyObject; property: "opacity"; to: 0; duration: 2500 }
                    ]
                }
            }

            Item {
                id: rainObject

                objectName: "RainObject"
                anchors.fill: parent
                visible: false
                onVisibleChanged: if (visible) opacity = 1

                ParticleSystem { id: rainSystem; paused: screen.reduceMotion }
                ItemParticle {
                    system: rainSystem
                    delegate: Rectangle { width: 2; height: 16; radius: 1; color: WeatherTheme.rain; rotation: 8 }
                }
                Emitter {
                    id: rainEmitter

                    system: rainSystem
                    x: -40
                    width: parent.width + 80
                    height: 1
                    emitRate: 90
                    lifeSpan: 1600
                    velocity: PointDirection { x: -60; y: 560; yVariation: 80 }
                    enabled: false
                }
                Toolkit.ParticleEmitter { emitter: rainEmitter }
                Repeater { // drawn still when motion is reduced
                    model: screen.reduceMotion ? 48 : 0
                    Rectangle {
                        x: (index * 89) % Math.max(1, rainObject.width)
                        y: (index * 151) % Math.max(1, rainObject.height)
                        width: 2; height: 16; radius: 1; rotation: 8
                        color: WeatherTheme.rain
                    }
                }
                Toolkit.Animator {
                    clips: [
                        NumberAnimation { objectName: "rain_exit"; target: rainObject; property: "opacity"; to: 0; duration: 2000 }
                    ]
                }
            }

            Item {
                id: snowObject

                objectName: "SnowObject"
                anchors.fill: parent
                visible: false
                onVisibleChanged: if (visible) opacity = 1

                ParticleSystem { id: snowSystem; paused: screen.reduceMotion }
                ItemParticle {
                    system: snowSystem
                    delegate: Rectangle { width: 7; height: 7; radius: 3.5; color: WeatherTheme.snow }
                }
                Emitter {
                    id: snowEmitter

                    system: snowSystem
                    width: parent.width
                    height: 1
                    emitRate: 30
                    lifeSpan: 9000
                    velocity: PointDirection { y: 70; yVariation: 20; xVariation: 25 }
                    enabled: false
                }
                Toolkit.ParticleEmitter { emitter: snowEmitter }
                Repeater { // drawn still when motion is reduced
                    model: screen.reduceMotion ? 48 : 0
                    Rectangle {
                        x: (index * 89) % Math.max(1, snowObject.width)
                        y: (index * 151) % Math.max(1, snowObject.height)
                        width: 7; height: 7; radius: 3.5; rotation: 0
                        color: WeatherTheme.snow
                    }
                }
                Toolkit.Animator {
                    clips: [
                        NumberAnimation { objectName: "snow_exit"; target: snowObject; property: "opacity"; to: 0; duration: 2500 }
                    ]
                }
            }

            Item {
                id: dustObject

                objectName: "DustObject"
                anchors.fill: parent
                visible: false
                onVisibleChanged: if (visible) opacity = 1

                ParticleSystem { id: dustSystem; paused: screen.reduceMotion }
                ItemParticle {
                    system: dustSystem
                    delegate: Rectangle { width: 4; height: 4; radius: 2; color: WeatherTheme.dust; opacity: 0.7 }
                }
                Emitter {
                    id: dustEmitter

                    system: dustSystem
                    x: parent.width
                    width: 1
                    height: parent.height
                    emitRate: 50
                    lifeSpan: 7000
                    velocity: PointDirection { x: -80; xVariation: 30; yVariation: 15 }
                    enabled: false
                }
                Toolkit.ParticleEmitter { emitter: dustEmitter }
                Repeater { // drawn still when motion is reduced
                    model: screen.reduceMotion ? 48 : 0
                    Rectangle {
                        x: (index * 89) % Math.max(1, dustObject.width)
                        y: (index * 151) % Math.max(1, dustObject.height)
                        width: 4; height: 4; radius: 2; rotation: 0
                        color: WeatherTheme.dust
                    }
                }
            }

            Rectangle { // the ground the character walks on
                id: ground

                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: card.height + 96
                color: WeatherTheme.ground
                Rectangle { width: parent.width; height: 4; color: WeatherTheme.groundEdge }
            }

            Item {
                id: character

                objectName: "Player"
                x: world.width / 2 - width / 2
                y: ground.y - height + 6
                width: 36
                height: 64

                transform: Rotation {
                    origin.x: character.width / 2
                    axis { x: 0; y: 1; z: 0 }
                    angle: player.eulerAngles.y
                }

                Rectangle { // legs
                    id: leftLeg

                    x: 10; y: 44; width: 6; height: 20; radius: 3
                    color: WeatherTheme.playerLegs
                    transformOrigin: Item.Top
                }
                Rectangle {
                    id: rightLeg

                    x: 20; y: 44; width: 6; height: 20; radius: 3
                    color: WeatherTheme.playerLegs
                    transformOrigin: Item.Top
                }
                Rectangle { x: 6; y: 20; width: 24; height: 28; radius: 8; color: WeatherTheme.playerBody }
                Rectangle { x: 8; y: 0; width: 20; height: 20; radius: 10; color: WeatherTheme.playerSkin }
                Rectangle { x: 22; y: 7; width: 4; height: 4; radius: 2; color: WeatherTheme.playerLegs } // the eye shows the way it faces

                SequentialAnimation {
                    running: player.walking && !screen.reduceMotion
                    loops: Animation.Infinite
                    onStopped: { leftLeg.rotation = 0; rightLeg.rotation = 0 }
                    ParallelAnimation {
                        NumberAnimation { target: leftLeg; property: "rotation"; to: 25; duration: 220 }
                        NumberAnimation { target: rightLeg; property: "rotation"; to: -25; duration: 220 }
                    }
                    ParallelAnimation {
                        NumberAnimation { target: leftLeg; property: "rotation"; to: -25; duration: 220 }
                        NumberAnimation { target: rightLeg; property: "rotation"; to: 25; duration: 220 }
                    }
                }

                Toolkit.Animator { id: playerAnim }
                Player {
                    id: player

                    textme: playerLabel
                    enabled: !screen.reduceMotion
                }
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
                    Rotation { origin.x: playerLabel.width / 2; axis { x: 1; y: 0; z: 0 } angle: player.labelAngles.x },
                    Rotation { origin.x: playerLabel.width / 2; axis { x: 0; y: 1; z: 0 } angle: player.labelAngles.y },
                    Rotation { origin.x: playerLabel.width / 2; axis { x: 0; y: 0; z: 1 } angle: player.labelAngles.z }
                ]

                Label {
                    id: labelText

                    anchors.centerIn: parent
                    text: qsTr("You")
                    color: WeatherTheme.labelText
                    font.pixelSize: 12
                }
            }

            Rectangle {
                id: card

                objectName: "ReadoutCard"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Shell.AppTheme.spacing }
                height: cardColumn.implicitHeight + 2 * Shell.AppTheme.spacing
                radius: Shell.AppTheme.radius
                color: WeatherTheme.card

                ColumnLayout {
                    id: cardColumn

                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Shell.AppTheme.spacing }
                    spacing: 2

                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            id: stateLabel

                            objectName: "WeatherState"
                            Layout.fillWidth: true
                            text: "None"
                            wrapMode: Text.WordWrap
                            color: WeatherTheme.cardText
                            font.pixelSize: Shell.AppTheme.fontTitle
                            font.weight: Font.DemiBold
                        }
                        BusyIndicator {
                            objectName: "WeatherBusy"
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            running: (readout.busy || api.busy) && !screen.reduceMotion
                            visible: running
                        }
                        Label { // the busy indicator's still form
                            objectName: "WeatherBusyText"
                            visible: (readout.busy || api.busy) && screen.reduceMotion
                            text: qsTr("Updating…")
                            color: WeatherTheme.cardSubtle
                            font.pixelSize: Shell.AppTheme.fontCaption
                        }
                    }
                    Label {
                        objectName: "WeatherSource"
                        text: readout.keyless ? qsTr("Open-Meteo (no key needed)") : qsTr("OpenWeatherMap")
                        color: WeatherTheme.cardSubtle
                        font.pixelSize: Shell.AppTheme.fontCaption
                    }
                    ReadoutLine { id: nowLine; objectName: "CurrentWeatherText"; font.pixelSize: Shell.AppTheme.fontHeading }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: 2
                        columnSpacing: Shell.AppTheme.spacing
                        rowSpacing: 2
                        ReadoutLine { id: tempLine; objectName: "CurrentTempratureText"; Layout.fillWidth: true }
                        ReadoutLine { id: feelsLine; objectName: "FeelLike"; Layout.fillWidth: true }
                        ReadoutLine { id: maxLine; objectName: "Max"; Layout.fillWidth: true }
                        ReadoutLine { id: minLine; objectName: "Min"; Layout.fillWidth: true }
                        ReadoutLine { id: cityLine; objectName: "CityName"; Layout.fillWidth: true }
                        ReadoutLine { id: countryLine; objectName: "Country"; Layout.fillWidth: true }
                        ReadoutLine { id: windLine; objectName: "WindSpeed"; Layout.fillWidth: true }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: Shell.AppTheme.spacingSmall
                        Button {
                            objectName: "DustButton"
                            text: qsTr("Dust")
                            onClicked: effects.SpawnDust()
                        }
                        Item { Layout.fillWidth: true }
                        Button {
                            objectName: "WeatherSettingsButton"
                            text: qsTr("Settings")
                            onClicked: settingsPanel.visible = true
                        }
                    }
                }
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
            anchors { fill: parent; margins: Shell.AppTheme.spacing }
            visible: false
            prefs: prefs
        }
    }
}
