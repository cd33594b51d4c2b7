import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Toolkit as Toolkit
import Vextorn.Shell as Shell

// The start scene: the intro, the start menu, the second work list's panel and the to-do canvas
// with its three boards.
Rectangle {
    id: start

    Material.theme: Shell.AppTheme.dark ? Material.Dark : Material.Light
    color: Shell.AppTheme.background

    Item { objectName: "ADS"; Shell.Ads {} }
    Item { objectName: "KeepNotification"; Shell.KeepNotification {} }
    Item { objectName: "DebugLog"; Shell.DebugLog {} }
    Item { objectName: "PopUp"; Shell.PopUp {} }

    Item {
        id: canvas1

        objectName: "Canvas1"
        anchors.fill: parent

        Shell.StartIntro {
            anchors.fill: parent
            mainMenu: menuPanel
            onSkippedAt: (position) => menuFlick.pendingTap = position
            // The to-do screen is the one most opened: readied while nothing moves (the intro's
            // pause, else once the menu's tiles have slid in).
            onHolding: actions.prepareToDoList()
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

            onVisibleChanged: {
                if (!visible)
                    return
                menuFlick.playEntry()
                menuFlick.focusTile(0, Qt.OtherFocusReason)
                // A tap on a tile's place during the intro opens that tile.
                if (menuFlick.pendingTap !== undefined) {
                    const at = menuFlick.mapFromItem(null, menuFlick.pendingTap.x, menuFlick.pendingTap.y)
                    menuFlick.pendingTap = undefined
                    menuFlick.openAt(at)
                }
            }

            Shell.StartMenu {
                id: menuFlick

                property var pendingTap

                anchors.fill: parent
                onOpen: (action) => actions[action]()
                onEntered: actions.prepareToDoList()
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
                onStatusChanged: if (status === Loader.Error) Shell.LoadFailure.report(secondListLoader)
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
        onWidthChanged: if (visible) body.x = switcher.boardX(width)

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

            // Only the board on show takes the focus and Tab: the others sit beside it, out of view.
            Shell.BoardHost {
                x: 0
                width: todoCanvas.width
                height: todoCanvas.height
                enabled: switcher.screen === 0
                source: "qrc:/Vextorn/Todo/qml/BoardMain.qml"
            }
            Shell.BoardHost {
                x: todoCanvas.width
                width: todoCanvas.width
                height: todoCanvas.height
                enabled: switcher.screen === 2
                source: "qrc:/Vextorn/Todo/qml/BoardText.qml"
            }
            Shell.BoardHost {
                x: 2 * todoCanvas.width
                width: todoCanvas.width
                height: todoCanvas.height
                enabled: switcher.screen === 1
                source: "qrc:/Vextorn/Todo/qml/BoardSetting.qml"
            }
        }

        Shell.ChoiceDialog {
            objectName: "ToggleDialog"
            anchors.fill: parent
        }
    }
}
