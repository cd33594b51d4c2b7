import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell

// The undo bar at the bottom of its parent: what was just changed and its Undo button, while the
// UndoBar behaviour offers it. Ctrl+Z (the platform's undo key) takes the change back too.
Rectangle {
    id: bar

    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
    height: 52
    radius: 12
    color: Shell.AppTheme.text
    visible: undo.showing
    z: 100

    Shell.UndoBar { id: undo }

    Shortcut {
        sequences: [StandardKey.Undo]
        enabled: undo.showing
        onActivated: undo.Undo()
    }

    Label {
        objectName: "UndoText"
        anchors { left: parent.left; leftMargin: 16; right: undoButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: undo.text
        elide: Text.ElideRight
        color: Shell.AppTheme.background
        font.pixelSize: 15
    }
    Button {
        id: undoButton

        objectName: "UndoButton"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: qsTr("Undo")
        flat: true
        onClicked: undo.Undo()

        contentItem: Label {
            text: undoButton.text
            color: Shell.AppTheme.background
            font.bold: true
            font.underline: true
            font.pixelSize: 15
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
