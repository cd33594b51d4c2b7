import QtQuick
import Vextorn.Toolkit as Toolkit
import Vextorn.Weather

// The sun: a disc with twelve slowly turning rays; its exit state "sunny_exit" fades it out. The
// rays are drawn once into a cached layer and turned a little five times a second, too slow a turn
// for anyone to see it step, so the sky is not redrawn at the display's rate.
Item {
    id: sun

    property bool reduceMotion

    width: 120
    height: 120
    visible: false
    onVisibleChanged: if (visible) opacity = 1

    Item {
        id: rays

        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true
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
        Timer {
            interval: 200 // ms
            repeat: true
            running: sun.visible && !sun.reduceMotion
            onTriggered: rays.rotation = (rays.rotation + 360 * interval / 60000) % 360 // a turn a minute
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
            NumberAnimation { objectName: "sunny_exit"; target: sun; property: "opacity"; to: 0; duration: 2500 }
        ]
    }
}
