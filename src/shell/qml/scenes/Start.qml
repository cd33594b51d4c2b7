import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Toolkit as Toolkit
import Vextorn.Shell as Shell

// The start scene: the intro, the start menu, the second work list's panel and the to-do canvas
// with its three boards.
Rectangle {
    id: start

    color: Shell.AppTheme.background

    Item { objectName: "ADS"; Shell.Ads {} }
    Item { objectName: "KeepNotification"; Shell.KeepNotification {} }
    Item { objectName: "DebugLog"; Shell.DebugLog {} }
    Item { objectName: "PopUp"; Shell.PopUp {} }

    Item {
        id: canvas1

        objectName: "Canvas1"
        anchors.fill: parent

        Rectangle {
            id: intro

            objectName: "IntroPanel"
            anchors.fill: parent
            color: Shell.AppTheme.primary

            Toolkit.Animator {
                clips: [
                    SequentialAnimation {
                        objectName: "Intro"

                        ParallelAnimation {
                            NumberAnimation { target: mark; property: "scale"; from: 0.6; to: 1; duration: 520; easing.type: Easing.OutBack }
                            NumberAnimation { target: mark; property: "opacity"; from: 0; to: 1; duration: 380 }
                        }
                        ParallelAnimation {
                            NumberAnimation { target: introText; property: "opacity"; from: 0; to: 1; duration: 360 }
                            NumberAnimation { target: introText; property: "anchors.topMargin"; from: 40; to: 20; duration: 360; easing.type: Easing.OutCubic }
                        }
                        PauseAnimation { duration: 450 }
                        NumberAnimation { target: introContent; property: "opacity"; to: 0; duration: 240 }
                    }
                ]
            }
            Shell.IntroChunk { id: introChunk; mainMenuChunk: menuPanel }

            TapHandler { onTapped: introChunk.Skip() }

            Item {
                id: introContent

                anchors.centerIn: parent
                width: parent.width
                height: mark.height + 20 + introText.height

                Rectangle {
                    id: mark

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 96
                    height: 96
                    radius: 28
                    color: Shell.AppTheme.accent
                    opacity: 0

                    Shell.MenuIcon { anchors.centerIn: parent; kind: "compass"; size: 56; lineWidth: 1.6 }
                }
                Column {
                    id: introText

                    anchors.top: mark.bottom
                    anchors.topMargin: 20
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    opacity: 0

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Vextorn"
                        color: Shell.AppTheme.textOnPrimary
                        font.pixelSize: 40
                        font.weight: Font.Bold
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Your day in the field, organised")
                        color: Shell.AppTheme.textOnPrimarySubtle
                        font.pixelSize: Shell.AppTheme.fontBody
                    }
                }
            }
        }

        Item {
            id: menuPanel

            objectName: "MainMenuPanel"
            anchors.fill: parent
            visible: false

            Shell.MainMenuChunk { version: 1.5 }
            Shell.SceneOpen {
                id: actions

                todolistcanvas: todoCanvas
                canvas: canvas1
                secondWorkListPanel: secondList
                mainMenuPanel: menuPanel
            }

            onVisibleChanged: if (visible) menuEntry.restart()

            ParallelAnimation {
                id: menuEntry

                NumberAnimation { target: menuFlick; property: "opacity"; from: 0; to: 1; duration: 260 }
                NumberAnimation { target: grid; property: "anchors.topMargin"; from: 36; to: Shell.AppTheme.spacing; duration: 320; easing.type: Easing.OutCubic }
            }

            Flickable {
                id: menuFlick

                anchors.fill: parent
                contentWidth: width
                contentHeight: menuContent.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Item {
                    id: menuContent

                    width: menuFlick.width
                    height: Math.max(menuFlick.height, versionLabel.y + versionLabel.height + Shell.AppTheme.spacing)

                    Rectangle {
                        id: hero

                        objectName: "MenuHeader"
                        width: parent.width
                        height: 196
                        color: Shell.AppTheme.primary

                        Rectangle { // rounds the bottom corners only
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: -24 }
                            height: 48
                            radius: 24
                            color: Shell.AppTheme.primary
                        }

                        ColumnLayout {
                            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24; topMargin: 36 }
                            spacing: 4

                            Label {
                                readonly property int hour: new Date().getHours()

                                text: hour < 12 ? qsTr("Good morning") : hour < 18 ? qsTr("Good afternoon") : qsTr("Good evening")
                                color: Shell.AppTheme.textOnPrimarySubtle
                                font.pixelSize: Shell.AppTheme.fontBody
                            }
                            Label {
                                text: "Vextorn"
                                color: Shell.AppTheme.textOnPrimary
                                font.pixelSize: 34
                                font.weight: Font.Bold
                            }
                            Label {
                                Layout.topMargin: 6
                                text: new Date().toLocaleDateString(Qt.locale(), "dddd, d MMMM")
                                color: Shell.AppTheme.textOnPrimary
                                opacity: 0.85
                                font.pixelSize: Shell.AppTheme.fontBody
                            }
                        }
                    }

                    GridLayout {
                        id: grid

                        objectName: "MenuGrid"
                        anchors { left: parent.left; right: parent.right; top: hero.bottom; margins: Shell.AppTheme.spacing }
                        // Tiles grow to fill a tall phone screen, within reason.
                        readonly property real tileHeight: Math.max(116, Math.min(150, (menuFlick.height - hero.height - 96 - 3 * rowSpacing) / (columns === 4 ? 2 : 4)))

                        columns: width > 760 ? 4 : 2
                        rowSpacing: 12
                        columnSpacing: 12

                        Shell.MenuTile {
                            objectName: "MenuTodo"
                            Layout.fillWidth: true
                            Layout.preferredHeight: grid.tileHeight
                            text: qsTr("To-do calendar")
                            subtitle: qsTr("Tasks and memos by day")
                            iconKind: "todo"
                            tint: Shell.AppTheme.tintTodo
                            onClicked: actions.openToDoList()
                        }
                        Shell.MenuTile {
                            objectName: "MenuWorkItems"
                            Layout.fillWidth: true
                            Layout.preferredHeight: grid.tileHeight
                            text: qsTr("Work items")
                            subtitle: qsTr("Trades and priorities")
                            iconKind: "workitems"
                            tint: Shell.AppTheme.tintWorkItems
                            onClicked: actions.openWorkItems()
                        }
                        Shell.MenuTile {
                            objectName: "MenuCrewList"
                            Layout.fillWidth: true
                            Layout.preferredHeight: grid.tileHeight
                            text: qsTr("Crew list")
                            subtitle: qsTr("Today's names")
                            iconKind: "crew"
                            tint: Shell.AppTheme.tintCrew
                            onClicked: actions.openSecondWorkList()
                        }
                        Shell.MenuTile {
                            objectName: "MenuReport"
                            Layout.fillWidth: true
                            Layout.preferredHeight: grid.tileHeight
                            text: qsTr("Photo report")
                            subtitle: qsTr("Capture and share")
                            iconKind: "report"
                            tint: Shell.AppTheme.tintReport
                            onClicked: actions.openReportScene()
                        }
                        Shell.MenuTile {
                            objectName: "MenuCompass"
                            Layout.fillWidth: true
                            Layout.preferredHeight: grid.tileHeight
                            text: qsTr("Compass")
                            subtitle: qsTr("Bearing, GPS, UTM")
                            iconKind: "compass"
                            tint: Shell.AppTheme.tintCompass
                            onClicked: actions.openQuickReport()
                        }
                        Shell.MenuTile {
                            objectName: "MenuQuickReport"
                            Layout.fillWidth: true
                            Layout.preferredHeight: grid.tileHeight
                            text: qsTr("Quick report")
                            subtitle: qsTr("A one-page day note")
                            iconKind: "quick"
                            tint: Shell.AppTheme.tintQuick
                            onClicked: actions.openQuickReport1()
                        }
                        Shell.MenuTile {
                            objectName: "MenuProgress"
                            Layout.fillWidth: true
                            Layout.preferredHeight: grid.tileHeight
                            text: qsTr("Progress")
                            subtitle: qsTr("How it's going")
                            iconKind: "progress"
                            tint: Shell.AppTheme.tintProgress
                            onClicked: actions.openProgress()
                        }
                        Shell.MenuTile {
                            objectName: "MenuTracking"
                            Layout.fillWidth: true
                            Layout.preferredHeight: grid.tileHeight
                            text: qsTr("Sleep log")
                            subtitle: qsTr("Nights and totals")
                            iconKind: "sleep"
                            tint: Shell.AppTheme.tintSleep
                            onClicked: actions.openTracking()
                        }
                        Shell.MenuTile {
                            objectName: "MenuWeather"
                            Layout.fillWidth: true
                            Layout.preferredHeight: grid.tileHeight
                            text: qsTr("Weather")
                            subtitle: qsTr("Sky, readout, air")
                            iconKind: "weather"
                            tint: Shell.AppTheme.accent
                            onClicked: actions.openWeather()
                        }
                    }

                    Label {
                        id: versionLabel

                        objectName: "Version_Txt"
                        anchors { horizontalCenter: parent.horizontalCenter; top: grid.bottom; topMargin: 20 }
                        color: Shell.AppTheme.textSubtle
                        font.pixelSize: Shell.AppTheme.fontCaption
                    }
                }
            }
        }

        Item {
            id: secondList

            objectName: "SecondWorkListPanel"
            anchors.fill: parent
            visible: false

            Loader {
                id: secondListLoader

                anchors.fill: parent
                source: "qrc:/Vextorn/Workitems/qml/SecondWorkList.qml"
            }
            Loader {
                anchors.fill: parent
                active: secondListLoader.status === Loader.Error || secondListLoader.status === Loader.Null

                sourceComponent: Component {
                    Shell.AppPage {
                        title: qsTr("Crew list")
                        onBackClicked: {
                            secondList.visible = false
                            menuPanel.visible = true
                        }

                        Shell.PlaceholderPanel {
                            anchors.fill: parent
                            title: qsTr("Crew list")
                            message: qsTr("The names of today's crew, kept on this phone.")
                            iconKind: "crew"
                            tint: Shell.AppTheme.tintCrew
                        }
                    }
                }
            }
        }
    }

    Item {
        id: todoCanvas

        objectName: "CanvasToDoList"
        anchors.fill: parent
        visible: false
        clip: true
        // A resized window keeps the board on show in view.
        onWidthChanged: if (visible) body.x = switcher.screen === 2 ? -width : switcher.screen === 1 ? -2 * width : 0

        Shell.MyCanvas {}

        Item {
            id: body

            objectName: "Body"
            width: todoCanvas.width
            height: todoCanvas.height

            Shell.Body { id: switcher }
            // The boards sit side by side: main, note text, settings.
            Shell.PanelSlider {
                animCurveType: Easing.OutCubic
                duration: 0.35
                inPosition: [Qt.vector3d(-todoCanvas.width, 0, 0), Qt.vector3d(-2 * todoCanvas.width, 0, 0)]
                outPosition: Qt.vector3d(0, 0, 0)
            }

            Shell.BoardHost {
                x: 0
                width: todoCanvas.width
                height: todoCanvas.height
                source: "qrc:/Vextorn/Todo/qml/BoardMain.qml"
                boardName: "BoardMain"
                title: qsTr("To-do calendar")
                message: qsTr("Your to-dos and memos over a month calendar.")
                backTo: "start"
            }
            Shell.BoardHost {
                x: todoCanvas.width
                width: todoCanvas.width
                height: todoCanvas.height
                source: "qrc:/Vextorn/Todo/qml/BoardText.qml"
                boardName: "BoardText"
                title: qsTr("Note")
                message: qsTr("The note of one to-do.")
            }
            Shell.BoardHost {
                x: 2 * todoCanvas.width
                width: todoCanvas.width
                height: todoCanvas.height
                source: "qrc:/Vextorn/Todo/qml/BoardSetting.qml"
                boardName: "BoardSetting"
                title: qsTr("Settings")
                message: qsTr("Fonts, colours, themes and backgrounds.")
            }
        }

        Shell.ChoiceDialog {
            objectName: "ToggleDialog"
            anchors.fill: parent
        }
    }
}
