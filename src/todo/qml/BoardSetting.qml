import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo
import Vextorn.Sync as Sync

// The settings board: note text, theme and background, the on-screen log, data and a test
// reminder; its own colour is the theme's and turns half transparent while a new background is
// shown. Its sections' parts (components/Setting*, SectionTitle, ToggleSwitch, TextButton) take the
// monochrome look from the board's Material theme.
Rectangle {
    id: board

    readonly property bool mono: setting.theme === Todo.Setting.Theme.mono
    // Light text on dark: the monochrome theme, or the app's dark scheme.
    readonly property bool dark: mono || Shell.AppTheme.dark
    readonly property color ink: dark ? Todo.TodoTheme.monoInk : Shell.AppTheme.text
    readonly property color subtle: dark ? Todo.TodoTheme.monoSubtle : Shell.AppTheme.textSubtle
    readonly property color rule: dark ? Todo.TodoTheme.monoRule : Shell.AppTheme.divider

    objectName: "BoardSetting"
    color: setting.seeThrough ? Todo.TodoPalette.seeThrough : Todo.TodoPalette.bar
    Material.theme: dark ? Material.Dark : Material.Light
    Material.accent: Shell.AppTheme.accent

    // What "BackGround" shows, behind this board's own colour (decoded off the main thread, as there).
    Image {
        objectName: "SettingBackPicture"
        z: -1
        anchors.fill: parent
        source: setting.backPicture
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    Todo.Setting {
        id: setting

        inputField: fontSizeField
    }
    Todo.TranslateData {}

    Rectangle {
        id: bar

        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Shell.AppTheme.headerHeight
        color: Shell.AppTheme.primary
        z: 1

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: Shell.AppTheme.spacing
            spacing: 4

            AbstractButton {
                objectName: "SettingBackButton"
                Layout.preferredWidth: Shell.AppTheme.touchTarget
                Layout.preferredHeight: Shell.AppTheme.touchTarget
                Accessible.name: qsTr("Back")
                Accessible.role: Accessible.Button
                onClicked: setting.OnClickGoMain()
                Keys.onReturnPressed: setting.OnClickGoMain()
                Keys.onEnterPressed: setting.OnClickGoMain()

                Shell.FocusRing {}

                background: Rectangle {
                    radius: width / 2
                    color: parent.pressed ? Shell.AppTheme.primaryLight : Shell.AppTheme.clear
                }
                contentItem: Shell.MenuIcon { kind: "back"; color: Shell.AppTheme.textOnPrimary }
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Settings")
                color: Shell.AppTheme.textOnPrimary
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
        }
    }

    Flickable {
        id: flick

        objectName: "SettingsPage"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: resultBar.top }
        contentWidth: width
        contentHeight: content.implicitHeight + Shell.AppTheme.spacing
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: content

            width: flick.width
            spacing: 0

            Todo.SectionTitle { text: qsTr("Note text") }
            Todo.SettingRow {
                title: qsTr("Font size")
                help: qsTr("Notes and the on-screen log")

                TextField {
                    id: fontSizeField

                    objectName: "FontSizeField"
                    Accessible.name: qsTr("Font size")
                    Layout.preferredWidth: 84
                    Layout.preferredHeight: Shell.AppTheme.touchTarget
                    horizontalAlignment: TextInput.AlignHCenter
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9]{0,3}/ }
                    color: board.ink
                    font.pixelSize: Shell.AppTheme.fontBody + 1
                    onEditingFinished: setting.OnChangeFontSize()
                }
            }
            Todo.SettingRule {}
            Todo.SettingRow {
                title: qsTr("Font colour")
                help: qsTr("Colour %1 of %2").arg(setting.colorId + 1).arg(7)

                Rectangle {
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 40
                    radius: 10
                    color: Todo.TodoTheme.swatch

                    Label {
                        objectName: "TextColor"
                        anchors.centerIn: parent
                        text: "Aa"
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        color: setting.fontColor
                    }
                }
                Todo.TextButton {
                    objectName: "FontColorButton"
                    text: qsTr("Next")
                    Accessible.name: qsTr("Next text colour")
                    onClicked: setting.OnClickFontColorChange()
                }
            }

            Todo.SectionTitle { text: qsTr("Look") }
            Todo.SettingRow {
                title: qsTr("Theme")
                help: board.mono ? qsTr("Monochrome: light text on dark") : qsTr("Colour: dark text on light")

                Shell.PrimaryButton {
                    objectName: "ThemeButton"
                    implicitWidth: 132
                    text: board.mono ? qsTr("Use colour") : qsTr("Use mono")
                    onClicked: setting.OnClickThemeChange()
                }
            }
            Todo.SettingRule {}
            Todo.SettingRow {
                title: qsTr("App theme")
                help: Shell.Appearance.status.length > 0 ? Shell.Appearance.status
                    : qsTr("Light, dark, or as the desktop prefers: every screen")

                ComboBox {
                    objectName: "AppThemeChoice"
                    implicitWidth: 132
                    model: Shell.Appearance.choices
                    currentIndex: Shell.Appearance.choices.indexOf(Shell.Appearance.choice)
                    onActivated: index => Shell.Appearance.choice = Shell.Appearance.choices[index]
                    Accessible.name: qsTr("App theme, %1").arg(Shell.Appearance.choice)
                }
            }
            Todo.SettingRule {}
            Todo.SettingRow {
                title: qsTr("Background")
                help: qsTr("Picture behind the to-do list")

                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 56
                    radius: 8
                    clip: true
                    color: board.rule
                    border.color: board.rule

                    Image {
                        anchors.fill: parent
                        anchors.margins: 1
                        source: setting.backPicture
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.width: 80
                        asynchronous: true
                    }
                }
                Todo.TextButton {
                    objectName: "BGChangeButton"
                    text: qsTr("Next")
                    Accessible.name: qsTr("Next background")
                    onClicked: setting.OnClickBGChange()
                }
            }

            Todo.SectionTitle { text: qsTr("On-screen log") }
            Todo.SettingRow {
                title: qsTr("Show the log")
                help: qsTr("The last ten messages over the screen")

                Todo.ToggleSwitch {
                    objectName: "IsDebugLog"
                    Accessible.name: qsTr("Show the log")
                    checked: false
                    onToggled: setting.OnChangeDebugToggle(false)
                }
            }
            Todo.SettingRule {}
            Todo.SettingRow {
                title: qsTr("Information messages")
                help: qsTr("Keep them besides warnings and errors")

                Todo.ToggleSwitch {
                    objectName: "NormalToggle"
                    Accessible.name: qsTr("Information messages")
                    checked: true
                    onToggled: setting.OnChangeNormalLog(false)
                }
            }

            Todo.SectionTitle { text: qsTr("Data") }
            Todo.SettingRow {
                title: qsTr("Reload the list")
                help: qsTr("Read every to-do again from this phone")

                Todo.TextButton {
                    objectName: "ReloadButton"
                    text: qsTr("Reload")
                    Accessible.name: qsTr("Reload the list")
                    onClicked: setting.OnClickReload()
                }
            }
            Todo.SettingRule {}
            Todo.UploadSetting { target: setting; ink: board.ink; subtle: board.subtle }
            Todo.SettingRule { Layout.topMargin: 8 }
            Todo.SectionTitle { text: qsTr("Sync") }
            Sync.SyncSection { ink: board.ink; subtle: board.subtle }
            Todo.SettingRule { Layout.topMargin: 8 }
            Todo.SettingRow {
                title: qsTr("Erase all data")
                help: qsTr("Every to-do, note and setting on this phone")

                Todo.TextButton {
                    objectName: "DataDeleteButton"
                    Accessible.name: qsTr("Erase all data")
                    danger: true
                    text: qsTr("Erase")
                    onClicked: setting.OnClickDataDelete()
                }
            }

            Todo.SectionTitle { text: qsTr("Test reminder") }
            Todo.SettingRow {
                title: qsTr("Reminder id")
                help: qsTr("Set one five seconds ahead, or withdraw it")

                ComboBox {
                    objectName: "DropdownId"
                    Layout.preferredWidth: 84
                    implicitHeight: Shell.AppTheme.touchTarget
                    model: 10
                    displayText: currentIndex
                    Material.foreground: board.ink
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Shell.AppTheme.spacing
                Layout.rightMargin: Shell.AppTheme.spacing
                Layout.bottomMargin: Shell.AppTheme.spacing
                spacing: Shell.AppTheme.spacingSmall

                Item { Layout.fillWidth: true }
                Todo.TextButton {
                    objectName: "NotifyResetButton"
                    text: qsTr("Withdraw")
                    onClicked: setting.OnClickNotifyReset()
                }
                Shell.PrimaryButton {
                    objectName: "NotifySetButton"
                    text: qsTr("Set")
                    onClicked: setting.OnClickNotifySet()
                }
            }
        }
    }

    // The result of the last action.
    Rectangle {
        id: resultBar

        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: output.text.length > 0 ? Shell.AppTheme.touchTarget : 0
        color: Shell.AppTheme.primary
        clip: true

        Behavior on height { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

        Label {
            id: output

            objectName: "outputText"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Shell.AppTheme.spacing }
            color: Shell.AppTheme.textOnPrimary
            font.pixelSize: Shell.AppTheme.fontBody
            elide: Text.ElideRight
        }
    }

    Shell.ConfirmDialog {
        objectName: "DialogBack"
        anchors.fill: parent
        z: 2
        yesText: qsTr("Erase")
    }
}
