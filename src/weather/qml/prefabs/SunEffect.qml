import QtQuick
import Vextorn.Toolkit as Toolkit
import Vextorn.Weather

// The sun: a disc with twelve turning rays; its exit state "sunny_exit" fades it out.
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
            duration: 24000 // ms a turn
            loops: Animation.Infinite
            running: sun.visible && !sun.reduceMotion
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
