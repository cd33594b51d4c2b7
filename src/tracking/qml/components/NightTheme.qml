pragma Singleton
import QtQuick

// The sleep log's night look: deep blue surfaces, soft indigo accents and a warm morning colour.
QtObject {
    readonly property color skyTop: "#070c22"
    readonly property color skyBottom: "#18204a"
    readonly property color header: "#0b1230"
    readonly property color card: "#1a2452"
    readonly property color cardPressed: "#253170"
    readonly property color cardBorder: "#2a3670"
    readonly property color accent: "#8c9eff"
    readonly property color accentStrong: "#5c6bc0"
    readonly property color morning: "#ffc46b"
    readonly property color morningDeep: "#f08c3a"
    readonly property color text: "#eef1ff"
    readonly property color textSubtle: "#a3acd6"
    readonly property color danger: "#ff8a80"
    readonly property color bar: "#7986cb"
    readonly property color barToday: "#b3bcff"
    readonly property color grid: "#2f3a74"
    // The two big buttons: a gradient from top to bottom, darker while pressed, and a rim.
    readonly property color sleepTop: "#6673d6"
    readonly property color sleepBottom: "#38429a"
    readonly property color sleepTopPressed: "#4a57a8"
    readonly property color sleepBottomPressed: "#2b3473"
    readonly property color sleepRim: "#2a3370"
    readonly property color morningPressed: "#e0a050"
    readonly property color morningDeepPressed: "#c8702a"
    readonly property color morningRim: "#6b4a2a"
    readonly property color iconColor: "#ffffff"

    readonly property int fontHuge: 30
    readonly property int fontTitle: 22
    readonly property int fontHeading: 17
    readonly property int fontBody: 15
    readonly property int fontCaption: 13

    readonly property int spacing: 16
    readonly property int spacingSmall: 8
    readonly property int radius: 14
    readonly property int touchTarget: 48 // the smallest pressable size
    readonly property int rowHeight: 72
}
