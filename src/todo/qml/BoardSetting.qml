import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// The settings board: note text, theme and background, the on-screen log, data and a test reminder; its own colour is the theme's and turns half transparent while a new background is shown.
Rectangle {
    id: board

    readonly property bool dark: setting.theme === 1
    readonly property color ink: dark ? "#f1f3f6" : Shell.AppTheme.text
    readonly property color subtle: dark ? "#b9c2cd" : Shell.AppTheme.textSubtle
    readonly property color rule: dark ? "#3dffffff" : Shell.AppTheme.divider
    readonly property color sectionInk: dark ? "#8fc1ff" : Shell.AppTheme.accent

    component SectionTitle: Label {
        Layout.fillWidth: true
        Layout.topMargin: 22
        Layout.leftMargin: Shell.AppTheme.spacing
        Layout.bottomMargin: 2
        color: board.sectionInk
        font.pixelSize: Shell.AppTheme.fontCaption
        font.weight: Font.Bold
        font.letterSpacing: 0.8
        font.capitalization: Font.AllUppercase
    }
    component Rule: Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: Shell.AppTheme.spacing
        implicitHeight: 1
        color: board.rule
    }
    // A row of a section: a title and a line of help on the left, a control on the right.
    component SettingRow: RowLayout {
        id: row

        property string title
        property string help
        default property alias control: slot.data

        Layout.fillWidth: true
        Layout.leftMargin: Shell.AppTheme.spacing
        Layout.rightMargin: Shell.AppTheme.spacing
        Layout.minimumHeight: 64
        spacing: Shell.AppTheme.spacing

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: row.title
                color: board.ink
                font.pixelSize: Shell.AppTheme.fontBody + 1
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: row.help.length > 0
                text: row.help
                color: board.subtle
                font.pixelSize: Shell.AppTheme.fontCaption
                wrapMode: Text.Wrap
            }
        }
        RowLayout {
            id: slot

            spacing: Shell.AppTheme.spacingSmall
        }
    }
    // A switch drawn without elevation effects, so it looks the same on every renderer.
    component ToggleSwitch: Switch {
        id: sw

        implicitWidth: 60
        implicitHeight: Shell.AppTheme.touchTarget

        indicator: Rectangle {
            x: sw.width - width
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 24
            radius: 12
            color: sw.checked ? Shell.AppTheme.accent : (board.dark ? "#5b6470" : "#c4cbd4")

            Behavior on color { ColorAnimation { duration: 120 } }

            Rectangle {
                x: sw.checked ? parent.width - width - 3 : 3
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                radius: 9
                color: "white"

                Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
            }
        }
        contentItem: Item {}
    }
    component TextButton: Button {
        id: tb

        property bool danger: false

        implicitHeight: Shell.AppTheme.touchTarget
        flat: true
        font.pixelSize: Shell.AppTheme.fontBody
        font.weight: Font.DemiBold
        Material.foreground: danger ? (board.dark ? "#ff8a80" : Shell.AppTheme.danger) : board.sectionInk
    }

    objectName: "BoardSetting"
    color: "white"
    Material.theme: dark ? Material.Dark : Material.Light
    Material.accent: Shell.AppTheme.accent

    // What "BackGround" shows, behind this board's own colour.
    Image {
        objectName: "SettingBackPicture"
        z: -1
        anchors.fill: parent
        source: setting.backPicture
        fillMode: Image.PreserveAspectCrop
        asynchronous: false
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
                onClicked: setting.OnClickGoMain()

                background: Rectangle {
                    radius: width / 2
                    color: parent.pressed ? Shell.AppTheme.primaryLight : "transparent"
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

            SectionTitle { text: qsTr("Note text") }
            SettingRow {
                title: qsTr("Font size")
                help: qsTr("Notes and the on-screen log")

                TextField {
                    id: fontSizeField

                    objectName: "FontSizeField"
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
            Rule {}
            SettingRow {
                title: qsTr("Font colour")
                help: qsTr("Colour %1 of %2").arg(setting.colorId + 1).arg(7)

                Rectangle {
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 40
                    radius: 10
                    color: "#8d98a5"

                    Label {
                        objectName: "TextColor"
                        anchors.centerIn: parent
                        text: "Aa"
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        color: "white"
                    }
                }
                TextButton {
                    objectName: "FontColorButton"
                    text: qsTr("Next")
                    onClicked: setting.OnClickFontColorChange()
                }
            }

            SectionTitle { text: qsTr("Look") }
            SettingRow {
                title: qsTr("Theme")
                help: board.dark ? qsTr("Monochrome: light text on dark") : qsTr("Colour: dark text on light")

                Shell.PrimaryButton {
                    objectName: "ThemeButton"
                    implicitWidth: 132
                    text: board.dark ? qsTr("Use colour") : qsTr("Use mono")
                    onClicked: setting.OnClickThemeChange()
                }
            }
            Rule {}
            SettingRow {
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
                    }
                }
                TextButton {
                    objectName: "BGChangeButton"
                    text: qsTr("Next")
                    onClicked: setting.OnClickBGChange()
                }
            }

            SectionTitle { text: qsTr("On-screen log") }
            SettingRow {
                title: qsTr("Show the log")
                help: qsTr("The last ten messages over the screen")

                ToggleSwitch {
                    objectName: "IsDebugLog"
                    checked: false
                    onToggled: setting.OnChangeDebugToggle(false)
                }
            }
            Rule {}
            SettingRow {
                title: qsTr("Information messages")
                help: qsTr("Keep them besides warnings and errors")

                ToggleSwitch {
                    objectName: "NormalToggle"
                    checked: true
                    onToggled: setting.OnChangeNormalLog(false)
                }
            }

            SectionTitle { text: qsTr("Data") }
            SettingRow {
                title: qsTr("Reload the list")
                help: qsTr("Read every to-do again from this phone")

                TextButton {
                    objectName: "ReloadButton"
                    text: qsTr("Reload")
                    onClicked: setting.OnClickReload()
                }
            }
            Rule {}
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Shell.AppTheme.spacing
                Layout.rightMargin: Shell.AppTheme.spacing
                Layout.topMargin: 10
                spacing: 2

                Label {
                    text: qsTr("Upload all to-dos")
                    color: board.ink
                    font.pixelSize: Shell.AppTheme.fontBody + 1
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Sent as JSON in a form post to this address")
                    color: board.subtle
                    font.pixelSize: Shell.AppTheme.fontCaption
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Shell.AppTheme.spacingSmall

                    TextField {
                        objectName: "UploadUrl"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Shell.AppTheme.touchTarget
                        text: setting.uploadUrl
                        placeholderText: "https://…"
                        placeholderTextColor: board.subtle
                        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                        color: board.ink
                        font.pixelSize: Shell.AppTheme.fontBody
                        onEditingFinished: setting.SetUploadUrl(text)
                    }
                    TextButton {
                        objectName: "SendDataButton"
                        text: qsTr("Upload")
                        onClicked: setting.OnClickSendData()
                    }
                }
            }
            Rule { Layout.topMargin: 8 }
            SettingRow {
                title: qsTr("Erase all data")
                help: qsTr("Every to-do, note and setting on this phone")

                TextButton {
                    objectName: "DataDeleteButton"
                    danger: true
                    text: qsTr("Erase")
                    onClicked: setting.OnClickDataDelete()
                }
            }

            SectionTitle { text: qsTr("Test reminder") }
            SettingRow {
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
                TextButton {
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
