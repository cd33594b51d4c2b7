import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Workitems as Workitems

// A row of the name-only second work list, made by its list view (WorkListScreen.secondModel) for
// the record in view and bound to its name. Its remove button shows only where a work item list
// controller can take the removal.
Rectangle {
    id: row

    required property int index
    required property string productName
    // The controller that owns the list.
    property Workitems.WorkListScreen list

    // The list's left inset and width: 0.05 and 0.9 of the content area's width.
    x: ListView.view ? 0.05 * ListView.view.width : 0
    width: ListView.view ? 0.9 * ListView.view.width : 320
    height: 48
    radius: 10
    color: Shell.AppTheme.surface
    border.color: Shell.AppTheme.outline

    Component.onCompleted: if (list) list.bindNameRow(index, row)
    ListView.onReused: if (list) list.bindNameRow(index, row)
    ListView.onPooled: if (list) list.releaseNameRow(row)

    Workitems.ItemListScriptvestrol { id: script }

    RowLayout {
        anchors { fill: parent; leftMargin: 14; rightMargin: script.canRemove || script.canOpenGalender || script.canOpenNotification ? 2 : 14 }
        spacing: 0

        Rectangle {
            Layout.preferredWidth: 8
            Layout.preferredHeight: 8
            Layout.rightMargin: 12
            radius: 4
            color: Shell.AppTheme.tintCrew
        }
        Label {
            objectName: "Product_Txt"
            Layout.fillWidth: true
            text: row.productName
            color: Shell.AppTheme.text
            font.pixelSize: Shell.AppTheme.fontBody
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        ToolButton {
            objectName: "Galender_Button"
            visible: script.canOpenGalender
            Layout.preferredWidth: Shell.AppTheme.touchTarget
            Layout.preferredHeight: Shell.AppTheme.touchTarget
            Accessible.name: qsTr("Calendar")
            onClicked: script.openGalender()

            contentItem: Item {
                Shell.MenuIcon { anchors.centerIn: parent; lineWidth: 2.2; size: 20; path: "M5 5h14a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V7a2 2 0 0 1 2-2z M3 10h18 M8 3v4 M16 3v4"; color: Shell.AppTheme.textSubtle }
            }
        }
        ToolButton {
            objectName: "Notification_Button"
            visible: script.canOpenNotification
            Layout.preferredWidth: Shell.AppTheme.touchTarget
            Layout.preferredHeight: Shell.AppTheme.touchTarget
            Accessible.name: qsTr("Reminder")
            onClicked: script.OnclickGoNotification()

            contentItem: Item {
                Shell.MenuIcon { anchors.centerIn: parent; lineWidth: 2.2; size: 20; path: "M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18z M12 7v5l3 2"; color: Shell.AppTheme.textSubtle }
            }
        }
        ToolButton {
            objectName: "Remove_Button"
            visible: script.canRemove
            Layout.preferredWidth: Shell.AppTheme.touchTarget
            Layout.preferredHeight: Shell.AppTheme.touchTarget
            Accessible.name: qsTr("Remove")
            onClicked: script.RemoveItempelu()

            contentItem: Item {
                Shell.MenuIcon { anchors.centerIn: parent; lineWidth: 2.2; size: 18; kind: "close"; color: Shell.AppTheme.textSubtle }
            }
        }
    }
}
