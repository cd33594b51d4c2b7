import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Workitems as Workitems
import Vextorn.Toolkit as Toolkit

// The work item list: a card to type a name and pick its priority, work type and tag; the sort
// bar; and two tabs, the work items and beside them the name-only second list.
Shell.AppPage {
    id: page

    Material.accent: Shell.AppTheme.accent
    title: qsTr("Work items")
    onBackClicked: chunk.backStart()

    Item {
        objectName: "WorkItemsController"

        Workitems.ItemsListChunk {
            id: chunk

            itemsView: itemsList
            namesView: namesList
            priorityButtons: priority.behaviour
            dataManager: files
            smDropdown: workTypePicker.picker
            tagDropdown: tagPicker.picker
            debug: status
            initialSeparationY: 10
            separation: -16 // rows of 64 px step by 1.4 x 64 - 16 = 73.6 px
            initialSeparationvestrolY: 10
            separationvestrol: 30 // rows of 48 px step by 0.5 x 48 + 30 = 54 px
        }
        Workitems.DataManager { id: files }
    }

    Workitems.ListMenuButton {
        parent: page.headerBar
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 4 }
        enabled: !chunk.importing
        controller: chunk
        confirmDialog: confirm
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Shell.Card {
            id: inputCard

            z: 2 // the add panels of the pickers open over what lies below
            enabled: !chunk.importing // nothing is saved over files still being read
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
                        placeholderText: qsTr("New work item")
                        Accessible.name: qsTr("Name of the new work item")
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
                Workitems.PrioritySelector {
                    id: priority

                    objectName: "PriorityButtons"
                    Layout.fillWidth: true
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

        Workitems.SortBar {
            enabled: !chunk.importing
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 6
            controller: chunk
        }

        TabBar {
            id: tabs

            objectName: "ListTabs"
            Layout.fillWidth: true
            Material.background: Shell.AppTheme.background

            TabButton {
                objectName: "ItemsTab"
                Accessible.name: text
                text: qsTr("Work items (%1)").arg(chunk.itemCount)
                font.capitalization: Font.MixedCase
            }
            TabButton {
                objectName: "NamesTab"
                Accessible.name: text
                text: qsTr("Names (%1)").arg(chunk.itemCountvestrol)
                font.capitalization: Font.MixedCase
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            Item {
                ListView {
                    id: itemsList

                    objectName: "ItemsScroll"
                    anchors.fill: parent
                    clip: true
                    model: chunk.model
                    reuseItems: true
                    currentIndex: -1 // no row is held as the current one: every row goes as it scrolls away
                    // Rows are made at once for what is in view and 300 px (four rows) either side,
                    // and none ahead of time beyond that.
                    cacheBuffer: 0
                    displayMarginBeginning: 300
                    displayMarginEnd: 300
                    boundsBehavior: Flickable.StopAtBounds
                    // The first row stands initialSeparationY below the top of the content, and as
                    // much room is left below the last.
                    header: Item { width: 1; height: chunk.initialSeparationY }
                    footer: Item { width: 1; height: chunk.initialSeparationY }
                    delegate: Workitems.WorkItemRow { list: chunk }

                    ScrollIndicator.vertical: ScrollIndicator {}

                    // The content holds the rows; found by name as the list's content area.
                    Component.onCompleted: contentItem.objectName = "ListContent"
                }
                Label {
                    visible: chunk.itemCount === 0
                    width: parent.width
                    y: 48
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: chunk.importing ? qsTr("Reading the list…")
                                          : qsTr("No work items yet.\nType a name above and tap Add.")
                    color: Shell.AppTheme.textSubtle
                    font.pixelSize: Shell.AppTheme.fontBody
                }
            }
            Item {
                Workitems.NameListView {
                    id: namesList

                    anchors.fill: parent
                    controller: chunk
                    topGap: chunk.initialSeparationvestrolY
                }
                Label {
                    visible: chunk.itemCountvestrol === 0
                    width: parent.width
                    y: 48
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: chunk.importing ? qsTr("Reading the list…")
                                          : qsTr("Every item you add also lands here by name.")
                    color: Shell.AppTheme.textSubtle
                    font.pixelSize: Shell.AppTheme.fontBody
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            color: Shell.AppTheme.surface

            Rectangle { width: parent.width; height: 1; color: Shell.AppTheme.divider }
            Label {
                id: status

                objectName: "Status_Txt"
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

        objectName: "ClearDialog"
        parent: page
        anchors.fill: parent
        z: 10
        yesText: qsTr("Clear")
    }

    // "Deleted "name"" after a swipe, with its Undo (and Ctrl+Z).
    Shell.UndoPanel {
        parent: page
        z: 9
    }
}
