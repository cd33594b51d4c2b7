import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Workitems as Workitems
import Vextorn.Toolkit as Toolkit

// The second work list on the start scene's work list panel: names only, kept in the same file as
// the work item list's second list. Back (the button, or the phone's back key) returns to the
// start menu panel.
Shell.AppPage {
    id: page

    Material.accent: Shell.AppTheme.accent
    anchors.fill: parent
    title: qsTr("Crew list")
    onBackClicked: chunk.BackToMainMenu()

    Item {
        objectName: "SecondWorkListController"

        Workitems.ItemsListChunkvestrol {
            id: chunk

            dataManager: files
            smDropdown: workTypePicker.picker
            tagDropdown: tagPicker.picker
            namesView: namesList
            debug: status
            initialSeparationY: 10
            separation: 30 // rows of 48 px step by 0.5 x 48 + 30 = 54 px
        }
        Workitems.DataManager { id: files }
    }

    ToolButton {
        objectName: "Menu_Button"
        parent: page.headerBar
        enabled: !chunk.importing
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 4 }
        width: Shell.AppTheme.touchTarget
        height: Shell.AppTheme.touchTarget
        Accessible.name: qsTr("More")
        onClicked: menu.open()

        contentItem: Item {
            Column {
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: 3
                    Rectangle { width: 4; height: 4; radius: 2; color: Shell.AppTheme.onTint }
                }
            }
        }

        Menu {
            id: menu

            y: parent.height

            MenuItem {
                objectName: "Clear_Item"
                text: qsTr("Clear list")
                onTriggered: confirm.dialog.Set(qsTr("Clear the list? Work types and tags stay."),
                                                function () { chunk.ButtonClearPressed(false) })
            }
            MenuItem {
                objectName: "ClearAll_Item"
                text: qsTr("Clear list, types and tags")
                onTriggered: confirm.dialog.Set(qsTr("Clear the list and go back to the default work types and tags?"),
                                                function () { chunk.ButtonClearPressed(true) })
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Shell.Card {
            z: 2 // the add panels of the pickers open over the list
            enabled: !chunk.importing // nothing is saved over a file still being read
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 12
            padding: 12

            ColumnLayout {
                width: parent.width
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    TextField {
                        id: nameInput

                        objectName: "ItemName_Input"
                        Layout.fillWidth: true
                        placeholderText: qsTr("Name")
                        Accessible.name: qsTr("Name to add to the crew list")
                        font.pixelSize: Shell.AppTheme.fontBody
                        onAccepted: chunk.ButtonAddPressed()
                    }
                    Shell.PrimaryButton {
                        objectName: "Add_Button"
                        implicitWidth: 88
                        text: qsTr("Add")
                        onClicked: chunk.ButtonAddPressed()
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    Workitems.NamePicker {
                        id: workTypePicker

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        caption: qsTr("Work type")
                        pickerName: "SM_Dropdown"
                        panelName: "AddSM_Panel"
                        inputName: "SM_Input"
                        placeholder: qsTr("New work type")
                        onAddRequested: chunk.ButtonAddSMPressed()
                        onPanelOpenChanged: if (panelOpen) tagPicker.panelOpen = false
                    }
                    Workitems.NamePicker {
                        id: tagPicker

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        caption: qsTr("Tag")
                        pickerName: "Tag_Dropdown"
                        panelName: "AddTag_Panel"
                        inputName: "Tag_Input"
                        placeholder: qsTr("New tag")
                        onAddRequested: chunk.ButtonAddTagPressed()
                        onPanelOpenChanged: if (panelOpen) workTypePicker.panelOpen = false
                    }
                }
            }
        }

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.topMargin: 12
            text: qsTr("Names (%1)").arg(chunk.itemCount)
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
            font.weight: Font.DemiBold
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Workitems.NameListView {
                id: namesList

                anchors.fill: parent
                controller: chunk
                topGap: chunk.initialSeparationY
            }
            Label {
                visible: chunk.itemCount === 0
                width: parent.width
                y: 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: chunk.importing ? qsTr("Reading the list…") : qsTr("No names yet.")
                color: Shell.AppTheme.textSubtle
                font.pixelSize: Shell.AppTheme.fontBody
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            color: Shell.AppTheme.surface

            Rectangle { width: parent.width; height: 1; color: Shell.AppTheme.divider }
            Label {
                id: status

                objectName: "SecondList_Status_Txt"
                anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                verticalAlignment: Text.AlignVCenter
                color: Shell.AppTheme.textSubtle
                font.pixelSize: Shell.AppTheme.fontCaption
                elide: Text.ElideRight
            }
        }
    }

    // Ctrl+N: adds the typed name, or goes to the name field when it is empty.
    Shortcut {
        sequence: StandardKey.New
        enabled: visible && !Toolkit.ModalState.anyOpen
        onActivated: {
            if (nameInput.text.length > 0)
                chunk.ButtonAddPressed()
            nameInput.forceActiveFocus(Qt.ShortcutFocusReason)
        }
    }

    Shell.ConfirmDialog {
        id: confirm

        objectName: "SecondListClearDialog"
        parent: page
        anchors.fill: parent
        z: 10
        yesText: qsTr("Clear")
    }

    // The reminder picker that the rows' bell opens (hidden until then).
    Loader {
        anchors.fill: parent
        z: 20
        source: "qrc:/Vextorn/Reminders/qml/DateTimePickerDemo.qml"
    }
}
