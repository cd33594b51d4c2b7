import QtQuick
import Vextorn.Toolkit as Toolkit
import Vextorn.Weather

// Four drifting clouds; its exit state "cloudy_exit" fades them out. The clouds' world runs from
// x = -5 just beyond the view's left edge to x = -10 just beyond its right edge, so a cloud that
// drifts out on the right (x at or below -10) comes back at x = -5 out of sight on the left and
// drifts in again. Each cloud is drawn once into a cached layer.
Item {
    id: clouds

    property bool reduceMotion
    readonly property real margin: 100 // pixels beyond each edge: half the widest cloud, and more
    readonly property real worldLeft: -5 // world x at this item's left edge
    readonly property real worldRight: -10 // and at its right edge

    visible: false
    onVisibleChanged: if (visible) opacity = 1

    Item {
        id: sky

        // The cloud frame: the view and a margin on either side.
        property alias worldLeft: clouds.worldLeft
        property alias worldRight: clouds.worldRight

        x: -clouds.margin
        width: clouds.width + 2 * clouds.margin
        height: clouds.height

        Repeater {
            model: [[0.2, 30, 1.0], [0.62, 80, 0.8], [0.42, 150, 1.2], [0.85, 200, 0.7]] // x (share of the width), y, size
            CloudShape {
                objectName: "Cloud" + index
                x: modelData[0] * sky.width - width / 2
                y: modelData[1]
                size: modelData[2]
                layer.enabled: true
                Cloud {
                    minSpeed: -0.06 // world units a second: a few pixels
                    maxSpeed: -0.02
                    enabled: !clouds.reduceMotion
                }
            }
        }
    }
    Toolkit.Animator {
        clips: [
            NumberAnimation { objectName: "cloudy_exit"; target: clouds; property: "opacity"; to: 0; duration: 2500 }
        ]
    }
}
