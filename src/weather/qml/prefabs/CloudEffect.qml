import QtQuick
import Vextorn.Toolkit as Toolkit
import Vextorn.Weather

// Four drifting clouds across the world; its exit state "cloudy_exit" fades them out.
Item {
    id: clouds

    property bool reduceMotion

    visible: false
    onVisibleChanged: if (visible) opacity = 1

    Repeater {
        model: [[0.05, 30, 1.0], [0.55, 80, 0.8], [0.3, 150, 1.2], [0.8, 200, 0.7]] // x (share of the width), y, size
        CloudShape {
            objectName: "Cloud" + index
            x: modelData[0] * clouds.width
            y: modelData[1]
            size: modelData[2]
            Cloud {
                minSpeed: -0.6
                maxSpeed: -0.2
                enabled: !clouds.reduceMotion
            }
        }
    }
    Toolkit.Animator {
        clips: [
            NumberAnimation { objectName: "cloudy_exit"; target: clouds; property: "opacity"; to: 0; duration: 2500 }
        ]
    }
}
