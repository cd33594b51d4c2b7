import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell

// The start menu's content: a greeting header, one tile per destination and the version line
// ("Version_Txt", filled by MainMenuChunk). A tile's press emits open with the SceneOpen action
// that shows its screen.
Flickable {
    id: menuFlick

    // One row per tile: its object name, texts, icon, the theme colour it is tinted with, and the action.
    readonly property var destinations: [
        { name: "MenuTodo", title: qsTr("To-do calendar"), subtitle: qsTr("Tasks and memos by day"), icon: "todo", tint: "tintTodo", action: "openToDoList" },
        { name: "MenuWorkItems", title: qsTr("Work items"), subtitle: qsTr("Trades and priorities"), icon: "workitems", tint: "tintWorkItems", action: "openWorkItems" },
        { name: "MenuCrewList", title: qsTr("Crew list"), subtitle: qsTr("Today's names"), icon: "crew", tint: "tintCrew", action: "openSecondWorkList" },
        { name: "MenuReport", title: qsTr("Photo report"), subtitle: qsTr("Capture and share"), icon: "report", tint: "tintReport", action: "openReportScene" },
        { name: "MenuCompass", title: qsTr("Compass"), subtitle: qsTr("Bearing, GPS, UTM"), icon: "compass", tint: "tintCompass", action: "openQuickReport" },
        { name: "MenuQuickReport", title: qsTr("Quick report"), subtitle: qsTr("A one-page day note"), icon: "quick", tint: "tintQuick", action: "openQuickReport1" },
        { name: "MenuProgress", title: qsTr("Progress"), subtitle: qsTr("How it's going"), icon: "progress", tint: "tintProgress", action: "openProgress" },
        { name: "MenuTracking", title: qsTr("Sleep log"), subtitle: qsTr("Nights and totals"), icon: "sleep", tint: "tintSleep", action: "openTracking" },
        { name: "MenuWeather", title: qsTr("Weather"), subtitle: qsTr("Sky, readout, air"), icon: "weather", tint: "accent", action: "openWeather" }
    ]

    signal open(string action)
    // The tiles have slid in: the menu is at rest.
    signal entered()

    // Slides the tiles in; the panel plays it each time it is shown.
    function playEntry() { menuEntry.restart() }
    // The keyboard focus to tile i (clamped); with a ring when the keyboard moved it.
    function focusTile(i, reason) {
        const tile = tiles.itemAt(Math.max(0, Math.min(tiles.count - 1, i)))
        if (tile)
            tile.forceActiveFocus(reason === undefined ? Qt.TabFocusReason : reason)
    }
    // Opens the tile under a point of this menu (a tap made while the intro still played, where
    // the tile stands once the menu is laid out); false when no tile is there.
    function openAt(point) {
        menuEntry.complete()
        const p = grid.mapFromItem(menuFlick, point.x, point.y)
        const tile = grid.childAt(p.x, p.y)
        if (!tile || tile.tileAction === undefined)
            return false
        tile.clicked()
        return true
    }

    contentWidth: width
    contentHeight: menuContent.height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ParallelAnimation {
        id: menuEntry

        onFinished: menuFlick.entered()

        NumberAnimation { target: menuFlick; property: "opacity"; from: 0; to: 1; duration: 260 }
        NumberAnimation { target: grid; property: "anchors.topMargin"; from: 36; to: AppTheme.spacing; duration: 320; easing.type: Easing.OutCubic }
    }

    Item {
        id: menuContent

        width: menuFlick.width
        height: Math.max(menuFlick.height, versionLabel.y + versionLabel.height + AppTheme.spacing)

        StartHeader {
            id: hero

            width: parent.width
        }

        GridLayout {
            id: grid

            objectName: "MenuGrid"
            anchors { horizontalCenter: parent.horizontalCenter; top: hero.bottom; topMargin: AppTheme.spacing }
            width: Math.min(parent.width - 2 * AppTheme.spacing, AppTheme.contentMaxWidth)
            // Tiles grow to fill a tall phone screen, within reason.
            readonly property real tileHeight: Math.max(116, Math.min(150, (menuFlick.height - hero.height - 96 - (rows - 1) * rowSpacing) / rows))

            readonly property int rows: Math.ceil(menuFlick.destinations.length / columns)

            columns: width > 760 ? 4 : 2
            rowSpacing: 12
            columnSpacing: 12

            Repeater {
                id: tiles

                model: menuFlick.destinations

                MenuTile {
                    required property var modelData
                    required property int index
                    readonly property string tileAction: modelData.action

                    objectName: modelData.name
                    Layout.fillWidth: true
                    Layout.preferredHeight: grid.tileHeight
                    text: modelData.title
                    subtitle: modelData.subtitle
                    iconKind: modelData.icon
                    tint: AppTheme[modelData.tint]
                    onClicked: menuFlick.open(modelData.action)
                    Keys.onLeftPressed: menuFlick.focusTile(index - 1)
                    Keys.onRightPressed: menuFlick.focusTile(index + 1)
                    Keys.onUpPressed: menuFlick.focusTile(index - grid.columns)
                    Keys.onDownPressed: menuFlick.focusTile(index + grid.columns)

                    // The location fix's quality dot, from the location module when the app has it.
                    Loader {
                        anchors { right: parent.right; top: parent.top; margins: 14 }
                        active: modelData.name === "MenuCompass"
                        source: "qrc:/Vextorn/Location/qml/components/FixQualityBadge.qml"
                    }
                }
            }
        }

        Label {
            id: versionLabel

            objectName: "Version_Txt"
            anchors { horizontalCenter: parent.horizontalCenter; top: grid.bottom; topMargin: 20 }
            color: AppTheme.textSubtle
            font.pixelSize: AppTheme.fontCaption
        }
    }
}
