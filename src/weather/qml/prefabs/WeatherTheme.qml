pragma Singleton
import QtQuick

// The weather scene's colours (one sky per classifier state, the effects and the readout card) and
// the widest the card and the settings may grow on a wide window.
QtObject {
    readonly property int contentMaxWidth: 720 // pixels
    readonly property color skyClearTop: "#3f8fd8"
    readonly property color skyClearBottom: "#a9d6f5"
    readonly property color skyRainTop: "#4b5866"
    readonly property color skyRainBottom: "#8b99a8"
    readonly property color skySnowTop: "#9fb2c6"
    readonly property color skySnowBottom: "#e8eef4"
    readonly property color skyDustTop: "#a07a4a"
    readonly property color skyDustBottom: "#e0c79a"
    readonly property color skyPlainTop: "#5b7c99"
    readonly property color skyPlainBottom: "#b8cad8"
    readonly property color ground: "#5d8a4a"
    readonly property color groundEdge: "#4b7339"
    readonly property color sun: "#ffd54f"
    readonly property color sunRay: "#ffe082"
    readonly property color cloud: "#fbfdff"
    readonly property color cloudShade: "#dfe8f0"
    readonly property color rain: "#cfe6ff"
    readonly property color snow: "#ffffff"
    readonly property color dust: "#c8a068"
    readonly property color card: "#f2ffffff"
    readonly property color cardText: "#1d2733"
    readonly property color cardSubtle: "#5f6b7a"
    readonly property color chartTemperature: "#e65100"
    readonly property color chartRain: "#8064b5f6"
    readonly property color playerBody: "#ef6c00"
    readonly property color playerSkin: "#ffcc80"
    readonly property color playerLegs: "#37474f"
    readonly property color labelBack: "#cc1b2a3a"
    readonly property color labelText: "#ffffff"
    readonly property color panelShade: "#66000000"
    readonly property color pageBackground: "transparent" // the sky shows through the page
}
