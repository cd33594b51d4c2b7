import QtQuick
import Vextorn.Shell

// A ring round its target (the parent by default) while the keyboard focus is on it, so Tab always
// shows where typed keys go. Controls show it for keyboard focus only (visualFocus).
Rectangle {
    property Item target: parent
    property real gap: 3 // px between the target and the ring

    objectName: "FocusRing"
    x: target ? -gap : 0
    y: target ? -gap : 0
    width: target ? target.width + 2 * gap : 0
    height: target ? target.height + 2 * gap : 0
    radius: Math.min(height / 2, 12)
    z: 100
    color: AppTheme.clear
    border.width: 2
    border.color: AppTheme.accent
    visible: !!target && (target.visualFocus !== undefined ? target.visualFocus : target.activeFocus)
}
