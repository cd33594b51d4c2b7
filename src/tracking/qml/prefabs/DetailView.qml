import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Tracking

// Edits one record: start, end and note; saves, deletes (stored records only) or goes back.
Item {
    id: view

    objectName: "DetailView"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    DetailViewController { id: detail }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
        contentHeight: form.implicitHeight + 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form

            x: NightTheme.spacing
            y: 4
            width: parent.width - 2 * NightTheme.spacing
            spacing: 12

            Label {
                objectName: "Title"
                color: NightTheme.text
                font.pixelSize: NightTheme.fontTitle
                font.weight: Font.DemiBold
            }
            DateTimeSelector {
                objectName: "StartDateTimeSelector"
                Layout.fillWidth: true
                caption: qsTr("Fell asleep")
            }
            DateTimeSelector {
                objectName: "EndDateTimeSelector"
                Layout.fillWidth: true
                caption: qsTr("Woke up")
            }
            TextField {
                objectName: "HintInput"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                placeholderText: qsTr("Note (dreams, how you slept …)")
                placeholderTextColor: NightTheme.textSubtle
                color: NightTheme.text
                font.pixelSize: NightTheme.fontBody
                leftPadding: 14
                background: Rectangle {
                    radius: 10
                    color: NightTheme.card
                    border.color: parent.activeFocus ? NightTheme.accent : NightTheme.cardBorder
                }
            }
        }
    }

    RowLayout { // the actions stay in reach below the form
        id: footer

        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: NightTheme.spacing; bottomMargin: 10 }
        spacing: NightTheme.spacingSmall

        NightButton {
            objectName: "DetailBackButton"
            kind: "flat"
            text: qsTr("Back")
            onClicked: detail.onBack()
        }
        NightButton {
            objectName: "DeleteButton"
            kind: "danger"
            text: qsTr("Delete")
            onClicked: detail.onDelete()
        }
        Item { Layout.fillWidth: true }
        NightButton {
            objectName: "SaveButton"
            text: qsTr("Save")
            onClicked: detail.onSave()
        }
    }
}
