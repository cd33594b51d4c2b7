import QtQuick
import Vextorn.Toolkit as Toolkit
import Vextorn.Weather

// The character that walks to the touch: legs that swing while it walks, turned about the vertical
// axis to face its way by its Player behaviour, which also keeps `label` upright above it.
Item {
    id: character

    property bool reduceMotion
    property Item label
    readonly property alias player: player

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
        running: player.walking && !character.reduceMotion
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

    Toolkit.Animator {}
    Player {
        id: player

        textme: character.label
        enabled: !character.reduceMotion
    }
}
