import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// The note editor board: the to-do's title, its note in a large card, a mark while the note is unsaved, and save.
Rectangle {
    id: board

    // The editor, for the repeat setting (whose own property of that name would hide the id).
    readonly property Todo.TodoText noteEditor: editor

    objectName: "BoardText"
    color: Shell.AppTheme.background

    Todo.TodoText {
        id: editor

        inputField: note
        inputTitle: title
        changedSign: mark
        leaveDialog: leaveQuestion
    }

    Rectangle {
        id: bar

        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Shell.AppTheme.headerHeight
        color: Shell.AppTheme.primary
        z: 1

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: Shell.AppTheme.spacingSmall
            spacing: 4

            AbstractButton {
                id: backButton

                objectName: "NoteBackButton"
                Layout.preferredWidth: Shell.AppTheme.touchTarget
                Layout.preferredHeight: Shell.AppTheme.touchTarget
                Accessible.name: qsTr("Back to the list")
                Accessible.role: Accessible.Button
                onClicked: editor.OnClickGoBack()
                Keys.onReturnPressed: editor.OnClickGoBack()
                Keys.onEnterPressed: editor.OnClickGoBack()

                Shell.FocusRing {}

                background: Rectangle {
                    radius: width / 2
                    color: parent.pressed ? Shell.AppTheme.primaryLight : Shell.AppTheme.clear
                }
                contentItem: Shell.MenuIcon { kind: "back"; color: Shell.AppTheme.textOnPrimary }
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Note")
                color: Shell.AppTheme.textOnPrimary
                font.pixelSize: 20
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Rectangle {
                id: mark

                objectName: "ChangedSign"
                visible: false
                Layout.preferredHeight: 26
                Layout.preferredWidth: markLabel.implicitWidth + 20
                radius: 13
                color: Todo.TodoTheme.saveFill

                Label {
                    id: markLabel

                    anchors.centerIn: parent
                    text: qsTr("Unsaved")
                    color: Todo.TodoTheme.saveInk
                    font.pixelSize: Shell.AppTheme.fontCaption
                    font.weight: Font.DemiBold
                }
            }
            AbstractButton {
                objectName: "SaveButton"
                Layout.preferredHeight: Shell.AppTheme.touchTarget
                Layout.preferredWidth: Math.max(Shell.AppTheme.touchTarget, saveLabel.implicitWidth + 28)
                enabled: editor.hasNote && editor.isChanged
                Accessible.name: qsTr("Save")
                Accessible.role: Accessible.Button
                onClicked: editor.OnClickSave()
                Keys.onReturnPressed: editor.OnClickSave()
                Keys.onEnterPressed: editor.OnClickSave()

                Shell.FocusRing {}

                background: Rectangle {
                    anchors.centerIn: parent
                    width: parent.width
                    height: 38
                    radius: 19
                    color: parent.pressed ? Shell.AppTheme.accentPressed : Shell.AppTheme.accent
                    opacity: parent.enabled ? 1 : 0.35
                }
                contentItem: Label {
                    id: saveLabel

                    text: qsTr("Save")
                    color: Shell.AppTheme.textOnPrimary
                    font.pixelSize: Shell.AppTheme.fontBody
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: Shell.AppTheme.spacing }
        spacing: Shell.AppTheme.spacingSmall

        Label {
            text: qsTr("Title")
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
            font.weight: Font.DemiBold
        }
        TextField {
            id: title

            objectName: "InputTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            enabled: editor.hasNote
            placeholderText: qsTr("What is it about?")
            font.pixelSize: Shell.AppTheme.fontHeading
            font.weight: Font.DemiBold
            color: Shell.AppTheme.text
            leftPadding: 14
            rightPadding: 14
            Accessible.name: qsTr("Title")
            onTextEdited: editor.TitleModified()

            background: Rectangle {
                radius: 10
                color: Shell.AppTheme.surface
                border.width: title.activeFocus ? 2 : 1
                border.color: title.activeFocus ? Shell.AppTheme.accent : Shell.AppTheme.divider
            }
        }

        Todo.RepeatSetting {
            Layout.fillWidth: true
            Layout.topMargin: Shell.AppTheme.spacingSmall
            editor: board.noteEditor
        }

        Label {
            Layout.topMargin: Shell.AppTheme.spacingSmall
            text: qsTr("Note")
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
            font.weight: Font.DemiBold
        }
        // The note's card: dark under a light text colour (the mono theme's, or a light font colour),
        // so the note always reads.
        Rectangle {
            objectName: "NoteCard"
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: Shell.AppTheme.radius
            color: note.color.hslLightness > 0.6 ? Todo.TodoTheme.darkInk : Shell.AppTheme.surface
            border.color: note.activeFocus ? Shell.AppTheme.accent : Shell.AppTheme.divider
            border.width: note.activeFocus ? 2 : 1

            ScrollView {
                id: scroll

                anchors.fill: parent
                anchors.margins: 2
                clip: true

                TextArea {
                    id: note

                    objectName: "TodoTextField"
                    enabled: editor.hasNote
                    wrapMode: TextEdit.Wrap
                    placeholderText: editor.hasNote ? qsTr("Write a note…") : qsTr("Open a to-do's note from its row.")
                    font.pointSize: 11
                    color: Todo.TodoPalette.note
                    selectByMouse: true
                    Accessible.name: qsTr("Note")
                    // Tab leaves the note for the next control, as in any form; Ctrl+Tab types a tab.
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: backButton
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 12
                    bottomPadding: 12
                    background: null
                    onTextChanged: editor.TextEdited()

                    // Each paragraph reads in the direction of its own first strong character.
                    Todo.BlockDirection { document: note.textDocument }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: editor.hasNote
            text: qsTr("Escape saves and goes back; the arrow asks before it leaves unsaved changes.")
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
            wrapMode: Text.Wrap
        }
    }

    Shell.ConfirmDialog {
        id: leaveQuestion

        objectName: "NoteLeaveDialog"
        anchors.fill: parent
        z: 2
        cancelText: qsTr("Keep editing")
        otherText: qsTr("Discard")
        yesText: qsTr("Save")
        onOther: editor.Discard()
    }
}
