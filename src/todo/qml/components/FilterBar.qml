import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo
import Vextorn.Toolkit as Toolkit

// The bar under the list: the filter drop-down "Dropdown" (options in Main.SelectOpt order, with
// the number listed) and the search field "SearchField". Both push their value to the board.
Rectangle {
    id: bar

    required property Todo.Main board

    objectName: "TextInput"
    height: 64
    color: Todo.TodoPalette.bar

    // Ctrl+F: to the search field.
    Shortcut {
        sequence: StandardKey.Find
        enabled: bar.enabled && bar.visible && !Toolkit.ModalState.anyOpen
        onActivated: searchInput.forceActiveFocus(Qt.ShortcutFocusReason)
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Todo.TodoTheme.rowBorder
    }

    ComboBox {
        id: dropdown

        objectName: "Dropdown"
        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: 156
        height: 48
        font.pixelSize: 14
        Accessible.name: qsTr("Filter: %1").arg(currentText)
        model: [qsTr("All"), qsTr("Pointed day"), qsTr("This month"), qsTr("Previous"), qsTr("Future"), qsTr("Memo"), qsTr("Search"), qsTr("Open"), qsTr("Done")]
        displayText: currentText + "  ·  " + bar.board.listedCount
        onCurrentIndexChanged: bar.board.selectOpt = currentIndex

        // The board changes the filter too (a tap on a day points it at that day).
        Connections {
            target: bar.board
            function onSelectOptChanged() { dropdown.currentIndex = bar.board.selectOpt }
        }

        Shell.FocusRing { target: dropdown; gap: 2 }

        // A light pill of its own, readable on the bar in either theme.
        background: Rectangle {
            radius: 22
            color: dropdown.down ? Todo.TodoTheme.pressedSurface : Todo.TodoTheme.surface
            border.color: dropdown.activeFocus ? Shell.AppTheme.accent : Todo.TodoTheme.outline
        }
    }

    Rectangle {
        objectName: "SearchField"

        property alias text: searchInput.text

        anchors { left: dropdown.right; leftMargin: 8; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        height: 44
        radius: 22
        color: Todo.TodoPalette.field
        border.color: searchInput.activeFocus ? Shell.AppTheme.accent : Todo.TodoTheme.outline

        MainIcon {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            kind: "search"
            size: 18
            color: Shell.AppTheme.textSubtle
        }
        TextInput {
            id: searchInput

            objectName: "SearchText"
            anchors { left: parent.left; leftMargin: 38; right: clearSearch.left; verticalCenter: parent.verticalCenter }
            font.pixelSize: 15
            color: Todo.TodoPalette.text
            clip: true
            selectByMouse: true
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTr("Search")
            onTextChanged: bar.board.searchText = text

            Shell.FocusRing { gap: 6 }

            Label {
                anchors.verticalCenter: parent.verticalCenter
                visible: searchInput.text.length === 0 && !searchInput.activeFocus
                text: qsTr("Search titles")
                color: Todo.TodoTheme.hint
                font.pixelSize: 15
            }
        }
        AbstractButton {
            id: clearSearch

            objectName: "ClearSearch"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: visible ? 40 : 8
            height: 40
            visible: searchInput.text.length > 0
            focusPolicy: Qt.NoFocus
            Accessible.name: qsTr("Clear the search")
            onClicked: searchInput.text = ""

            contentItem: Item { MainIcon { anchors.centerIn: parent; kind: "close"; size: 16; color: Shell.AppTheme.textSubtle } }
        }
    }
}
