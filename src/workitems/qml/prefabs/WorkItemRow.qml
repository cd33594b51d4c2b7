import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Workitems as Workitems

// A row of the work item list, made by its list view (ItemsListChunk.model) for the record in view
// and bound to that record's roles: the priority mark, the name, the work type and tag, and the done
// button (undo while done). Swiping the row to the right deletes the item; a tap edits it in place.
// The view hands the row on to other records as the list scrolls; `list` learns which one it shows.
Rectangle {
    id: row

    required property int index
    required property string productName
    required property color priorityColor
    required property string supermarket
    required property string tag
    required property bool bought
    // The controller that owns the list.
    property Workitems.ItemsListChunk list

    // The list's left inset and width: 0.05 and 0.9 of the content area's width.
    x: ListView.view ? 0.05 * ListView.view.width : 0
    width: ListView.view ? 0.9 * ListView.view.width : 320
    height: 64
    radius: 12
    color: script.bought ? script.boughtColor : script.notBoughtColor
    border.color: Shell.AppTheme.outline

    Component.onCompleted: if (list) list.bindRow(index, row)
    ListView.onReused: if (list) list.bindRow(index, row)
    ListView.onPooled: {
        // An edit scrolled out of view is kept, as it would be on leaving the field.
        if (script.editing)
            editor.save()
        if (list)
            list.releaseRow(row)
    }

    Workitems.ItemListScript {
        id: script

        bought: row.bought
        boughtButtons: doneButtons
        boughtColor: Workitems.WorkTheme.doneRow
        notBoughtColor: Workitems.WorkTheme.openRow
    }

    MouseArea {
        objectName: "Swipe_Area"
        anchors.fill: parent
        onPressed: (mouse) => script.OnPointerDown(mapToItem(null, mouse.x, mouse.y))
        onPositionChanged: (mouse) => script.OnDrag(mapToItem(null, mouse.x, mouse.y))
        onReleased: (mouse) => script.OnPointerUp(mapToItem(null, mouse.x, mouse.y))
        onCanceled: script.OnPointerUp(Qt.point(0, 0))
    }

    Rectangle {
        id: mark

        objectName: "PriorityColor"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 10 }
        width: 6
        radius: 3
        // A priority outside Low, Med and High has no colour of its own.
        color: row.priorityColor.valid ? row.priorityColor : Workitems.WorkTheme.priorityNone
    }
    ColumnLayout {
        anchors { left: mark.right; leftMargin: 12; right: doneButtons.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
        spacing: 5

        Label {
            objectName: "Product_Txt"
            Layout.fillWidth: true
            // Qt's text layout shapes right-to-left scripts and aligns them by their own direction.
            text: row.productName
            color: script.bought ? Workitems.WorkTheme.doneName : Workitems.WorkTheme.openName
            font.pixelSize: Shell.AppTheme.fontHeading
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            Layout.fillWidth: true
            spacing: 6
            clip: true

            Label {
                objectName: "SM_Txt"
                text: row.supermarket
                visible: text !== ""
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                color: Shell.AppTheme.chipWorkText
                font.pixelSize: Shell.AppTheme.fontCaption
                background: Rectangle { radius: 9; color: Shell.AppTheme.chipWork }
            }
            Label {
                objectName: "Tag_Txt"
                text: row.tag
                visible: text !== ""
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                color: Shell.AppTheme.chipTagText
                font.pixelSize: Shell.AppTheme.fontCaption
                background: Rectangle { radius: 9; color: Shell.AppTheme.chipTag }
            }
        }
    }
    Item {
        id: doneButtons

        objectName: "BoughtButtons"
        anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
        width: Shell.AppTheme.touchTarget
        height: Shell.AppTheme.touchTarget

        RoundButton {
            objectName: "Bought_Button"
            anchors.fill: parent
            visible: !script.bought
            flat: true
            Accessible.name: qsTr("Mark done")
            onClicked: script.ButtonBoughtPressed(true)

            contentItem: Item {
                Shell.MenuIcon { anchors.centerIn: parent; lineWidth: 2.2; kind: "check"; color: Shell.AppTheme.success }
            }
        }
        RoundButton {
            objectName: "ToBuy_Button"
            anchors.fill: parent
            visible: script.bought
            flat: true
            Accessible.name: qsTr("Mark open")
            onClicked: script.ButtonBoughtPressed(false)

            contentItem: Item {
                Shell.MenuIcon { anchors.centerIn: parent; lineWidth: 2.2; path: "M9 14L4 9l5-5 M4 9h10.5a5.5 5.5 0 0 1 0 11H11"; color: Shell.AppTheme.onTint }
            }
        }
    }

    // Editing in place after a tap: name, work type, tag and priority over the row; Enter or the
    // editor losing the focus stores them.
    FocusScope {
        id: editor

        function save() { script.FinishEdit(nameField.text, typeBox.editText, tagBox.editText, priorityBox.currentIndex) }
        // The focus left the editor, not for one of its own pickers' lists.
        function leftEditor() {
            if (script.editing && !editor.activeFocus && !typeBox.popup.visible && !tagBox.popup.visible && !priorityBox.popup.visible)
                save()
        }

        objectName: "ItemEditor"
        anchors.fill: parent
        visible: script.editing
        z: 5
        onVisibleChanged: if (visible) { nameField.text = script.editName; nameField.forceActiveFocus(); nameField.selectAll() }
        onActiveFocusChanged: if (!activeFocus) Qt.callLater(leftEditor)
        Keys.onReturnPressed: save()
        Keys.onEnterPressed: save()

        Rectangle {
            anchors.fill: parent
            radius: row.radius
            color: Shell.AppTheme.surface
            border.color: Shell.AppTheme.accent
            border.width: 2
        }
        RowLayout {
            anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
            spacing: 4

            TextField {
                id: nameField

                objectName: "EditName"
                Layout.fillWidth: true
                Layout.minimumWidth: 90
                font.pixelSize: Shell.AppTheme.fontBody
                onAccepted: editor.save()
            }
            ComboBox {
                id: typeBox

                objectName: "EditType"
                Layout.preferredWidth: 80
                editable: true
                model: script.types
                onActivated: nameField.forceActiveFocus()
                Component.onCompleted: editText = script.editType
                Connections { target: script; function onEditingChanged() { typeBox.editText = script.editType } }
            }
            ComboBox {
                id: tagBox

                objectName: "EditTag"
                Layout.preferredWidth: 80
                editable: true
                model: script.tags
                onActivated: nameField.forceActiveFocus()
                Component.onCompleted: editText = script.editTag
                Connections { target: script; function onEditingChanged() { tagBox.editText = script.editTag } }
            }
            ComboBox {
                id: priorityBox

                objectName: "EditPriority"
                Layout.preferredWidth: 88
                model: [qsTr("Low"), qsTr("Med"), qsTr("High")]
                currentIndex: script.editPriority
                onActivated: nameField.forceActiveFocus()
            }
        }
    }
}
