import QtQuick
import QtQuick.Particles
import Vextorn.Toolkit as Toolkit
import Vextorn.Weather

// Falling or blowing particles (rain, snow, dust): an emitter the state manager starts and stops,
// 48 particles drawn still instead when motion is reduced, and an optional exit state that fades
// the effect out. Place and aim the emitter through `emitter`.
Item {
    id: effect

    property bool reduceMotion
    property color particleColor
    property real particleWidth: 4
    property real particleHeight: 4
    property real particleAngle: 0 // degrees clockwise
    property real particleOpacity: 1 // of the moving particles only
    property string exitState // the name the state manager plays; empty: it plays none
    property int exitDuration: 2500 // ms
    property alias emitter: emitter

    visible: false
    onVisibleChanged: if (visible) opacity = 1

    ParticleSystem { id: system; paused: effect.reduceMotion }
    ItemParticle {
        system: system
        delegate: Rectangle {
            width: effect.particleWidth
            height: effect.particleHeight
            radius: Math.min(width, height) / 2
            rotation: effect.particleAngle
            color: effect.particleColor
            opacity: effect.particleOpacity
        }
    }
    Emitter {
        id: emitter

        system: system
        enabled: false
    }
    Toolkit.ParticleEmitter { emitter: emitter }
    Repeater { // drawn still when motion is reduced
        model: effect.reduceMotion ? 48 : 0
        Rectangle {
            x: (index * 89) % Math.max(1, effect.width)
            y: (index * 151) % Math.max(1, effect.height)
            width: effect.particleWidth
            height: effect.particleHeight
            radius: Math.min(width, height) / 2
            rotation: effect.particleAngle
            color: effect.particleColor
        }
    }
    Toolkit.Animator {
        clips: [
            NumberAnimation {
                objectName: effect.exitState
                target: effect
                property: "opacity"
                to: 0
                duration: effect.exitDuration
            }
        ]
    }
}
