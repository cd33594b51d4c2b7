pragma Singleton
import QtQuick

// The app's colours, type sizes (pixels) and spacing; every screen takes its look from here.
QtObject {
    readonly property color primary: "#1b2a3a"
    readonly property color primaryLight: "#2b4159"
    readonly property color accent: "#2e7dd7"
    readonly property color accentPressed: "#2465b0"
    readonly property color background: "#f4f6f8"
    readonly property color surface: "#ffffff"
    readonly property color divider: "#e3e7ec"
    readonly property color text: "#1d2733"
    readonly property color textSubtle: "#5f6b7a"
    readonly property color textOnPrimary: "#ffffff"
    readonly property color textOnPrimarySubtle: "#9fb3c8"
    readonly property color danger: "#c62828"
    readonly property color success: "#2e7d32"

    // One tint per start-menu destination.
    readonly property color tintTodo: "#2e7dd7"
    readonly property color tintWorkItems: "#ef6c00"
    readonly property color tintCrew: "#00897b"
    readonly property color tintReport: "#8e24aa"
    readonly property color tintCompass: "#d81b60"
    readonly property color tintQuick: "#f9a825"
    readonly property color tintProgress: "#43a047"
    readonly property color tintSleep: "#3949ab"

    readonly property int fontTitle: 22
    readonly property int fontHeading: 17
    readonly property int fontBody: 15
    readonly property int fontCaption: 13

    readonly property int spacing: 16
    readonly property int spacingSmall: 8
    readonly property int radius: 14
    readonly property int touchTarget: 48 // the smallest pressable size
    readonly property int headerHeight: 56
}
