pragma Singleton
import QtQuick
import Vextorn.Shell

// The app's colours, type sizes (pixels) and spacing; every screen takes its look from here.
// Colours forward the C++ palette (AppPalette), the one place they are defined and changed.
QtObject {
    readonly property color primary: AppPalette.primary
    readonly property color primaryLight: AppPalette.primaryLight
    readonly property color accent: AppPalette.accent
    readonly property color accentPressed: AppPalette.accentPressed
    readonly property color background: AppPalette.background
    readonly property color surface: AppPalette.surface
    readonly property color divider: AppPalette.divider
    readonly property color text: AppPalette.text
    readonly property color textSubtle: AppPalette.textSubtle
    readonly property color textOnPrimary: AppPalette.textOnPrimary
    readonly property color textOnPrimarySubtle: AppPalette.textOnPrimarySubtle
    readonly property color onTint: AppPalette.onTint
    readonly property color danger: AppPalette.danger
    readonly property color warning: AppPalette.warning
    readonly property color success: AppPalette.success
    readonly property color shadow: AppPalette.shadow
    readonly property color shadowStrong: AppPalette.shadowStrong
    readonly property color outline: AppPalette.outline
    readonly property color scrim: AppPalette.scrim
    readonly property color interstitialScrim: AppPalette.interstitialScrim
    readonly property color pickerScrim: AppPalette.pickerScrim
    readonly property color tintTodo: AppPalette.tintTodo
    readonly property color tintWorkItems: AppPalette.tintWorkItems
    readonly property color tintCrew: AppPalette.tintCrew
    readonly property color tintReport: AppPalette.tintReport
    readonly property color tintCompass: AppPalette.tintCompass
    readonly property color tintQuick: AppPalette.tintQuick
    readonly property color tintProgress: AppPalette.tintProgress
    readonly property color tintSleep: AppPalette.tintSleep
    readonly property color priorityNone: AppPalette.priorityNone
    readonly property color doneFill: AppPalette.doneFill
    readonly property color rowText: AppPalette.rowText
    readonly property color chipWork: AppPalette.chipWork
    readonly property color chipWorkText: AppPalette.chipWorkText
    readonly property color chipTag: AppPalette.chipTag
    readonly property color chipTagText: AppPalette.chipTagText
    readonly property color cameraBackground: AppPalette.cameraBackground
    readonly property color cameraBar: AppPalette.cameraBar
    readonly property color cameraPanel: AppPalette.cameraPanel
    readonly property color overlayChip: AppPalette.overlayChip
    readonly property color overlayLine: AppPalette.overlayLine
    readonly property color overlayText: AppPalette.overlayText
    readonly property color alertOnDark: AppPalette.alertOnDark
    readonly property color needleNorth: AppPalette.needleNorth
    readonly property color statusOff: AppPalette.statusOff
    readonly property color videoBackground: AppPalette.videoBackground

    readonly property int fontTitle: 22
    readonly property int fontHeading: 17
    readonly property int fontBody: 15
    readonly property int fontCaption: 13

    readonly property int spacing: 16
    readonly property int spacingSmall: 8
    readonly property int radius: 14
    readonly property int touchTarget: 48 // the smallest pressable size
    readonly property int headerHeight: 56
    // Lists and forms stop growing past this width (pixels) and sit centred on a wide window.
    readonly property int contentMaxWidth: 880
}
