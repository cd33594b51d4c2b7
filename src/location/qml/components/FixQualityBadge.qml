import QtQuick
import Vextorn.Location as Location

// The last fix's quality as a dot, for the start menu's tile: shown once a fix has come, greyed
// when it is more than a minute old. It reads the location service each second and never starts
// it.
Location.FixQualityDot {
    id: badge

    objectName: "FixQualityBadge"
    implicitWidth: 14
    implicitHeight: 14
    visible: watch.hasFix
    quality: watch.recent ? watch.quality : 0
    Accessible.name: qsTr("Fix quality: %1").arg(watch.text)

    Location.FixQualityWatch { id: watch }
    Timer {
        interval: 1000
        running: true
        repeat: true
        onTriggered: watch.Refresh()
    }
}
