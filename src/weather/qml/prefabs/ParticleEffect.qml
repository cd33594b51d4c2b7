import QtQuick
import Vextorn.Toolkit as Toolkit
import Vextorn.Weather

// Falling or blowing particles (rain, snow, dust): an emitter the state manager starts and stops,
// 48 particles drawn still instead when motion is reduced, and an optional exit state that fades
// the effect out. The particle field exists only while the effect shows with full motion: a
// hidden or still effect leaves nothing that asks Qt Quick for frames. The moving particles step
// ParticleField.kStepsPerSecond times a second, each step as far as their speed takes them in
// that time, and are one small image each.
Item {
    id: effect

    property bool reduceMotion
    property color particleColor
    property url particleSource: "../images/soft-dot.png" // white on transparent, tinted
    property real particleSize: 6 // pixels
    property real particleAngle: 0 // degrees clockwise
    property real stillWidth: 4 // pixels of a still particle
    property real stillHeight: 4
    property real particleOpacity: 1 // of the moving particles only
    property string exitState // the name the state manager plays; empty: it plays none
    property int exitDuration: 2500 // ms
    // Placement and aim of the emitter, applied each time it is made.
    property real emitterX: 0
    property real emitterY: 0
    property real emitterWidth: width
    property real emitterHeight: 1
    property real emitRate: 30 // particles a second
    property int lifeSpan: 3000 // ms
    property point velocity // pixels a second
    property point variation // ± pixels a second, on each axis
    property real floor: height // item y: below it a particle is hidden and ends
    readonly property QtObject emitter: moving.item

    visible: false
    onVisibleChanged: if (visible) opacity = 1

    Loader {
        id: moving

        anchors.fill: parent
        active: effect.visible && !effect.reduceMotion
        sourceComponent: ParticleField {
            enabled: false
            opacity: effect.particleOpacity
            source: effect.particleSource
            color: effect.particleColor
            particleAngle: effect.particleAngle
            particleSize: effect.particleSize
            emitterRect: Qt.rect(effect.emitterX, effect.emitterY, effect.emitterWidth, effect.emitterHeight)
            emitRate: effect.emitRate
            lifeSpan: effect.lifeSpan
            velocity: effect.velocity
            variation: effect.variation
            floor: effect.floor
        }
    }
    Toolkit.ParticleEmitter { emitter: effect.emitter }
    Repeater { // drawn still when motion is reduced
        model: effect.reduceMotion && effect.visible ? 48 : 0
        Rectangle {
            x: (index * 89) % Math.max(1, effect.width)
            y: (index * 151) % Math.max(1, effect.height)
            width: effect.stillWidth
            height: effect.stillHeight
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
