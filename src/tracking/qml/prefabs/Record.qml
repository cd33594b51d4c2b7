import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Tracking

// The row of one record: start and end time, its day and its duration. A tap on a row of a list
// opens the record for editing.
Rectangle {
    id: row

    // What the row shows; a row of a sleep's list binds them to its model's roles.
    property string startText
    property string endText
    property string dateText
    property string durationText

    objectName: "Record"
    width: parent ? parent.width : 380
    height: 64
    radius: NightTheme.radius
    color: touch.pressed && controller.interactable ? NightTheme.cardPressed : NightTheme.card
    border.color: NightTheme.cardBorder

    RecordController { id: controller }

    MouseArea {
        id: touch

        anchors.fill: parent
        onClicked: controller.onPointerClick()
    }

    Column {
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 2

        Row {
            spacing: 6

            Label {
                objectName: "Start"
                text: row.startText
                color: NightTheme.text
                font.pixelSize: NightTheme.fontHeading
                font.weight: Font.DemiBold
            }
            Label {
                text: "–"
                color: NightTheme.textSubtle
                font.pixelSize: NightTheme.fontHeading
            }
            Label {
                objectName: "End"
                text: row.endText
                color: NightTheme.text
                font.pixelSize: NightTheme.fontHeading
                font.weight: Font.DemiBold
            }
        }
        Label {
            objectName: "Date"
            text: row.dateText
            color: NightTheme.textSubtle
            font.pixelSize: NightTheme.fontCaption
        }
    }
    Label {
        objectName: "Duration"
        text: row.durationText
        anchors { right: chevron.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
        color: NightTheme.text
        font.pixelSize: NightTheme.fontBody
    }
    Shell.MenuIcon {
        id: chevron

        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: controller.interactable ? 20 : 0
        visible: controller.interactable
        kind: "back"
        rotation: 180
        size: 20
        color: NightTheme.textSubtle
    }
}
