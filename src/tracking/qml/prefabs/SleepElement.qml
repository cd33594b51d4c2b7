import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Tracking

// The row of one sleep: from when to when, the wake-ups in between and the time slept. A tap on a
// row of a list opens the sleep; as a header it only shows.
Rectangle {
    id: row

    // What the row shows; a row of a day's list binds them to its model's roles.
    property string fromToText
    property string wakeUpsText
    property string durationText

    objectName: "SleepElement"
    width: parent ? parent.width : 380
    height: 64
    radius: NightTheme.radius
    color: touch.pressed && controller.interactable ? NightTheme.cardPressed : NightTheme.card
    border.color: NightTheme.cardBorder

    SleepElementController { id: controller }

    MouseArea {
        id: touch

        anchors.fill: parent
        onClicked: controller.onPointerClick()
    }

    Column {
        anchors { left: parent.left; leftMargin: 16; right: duration.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 2

        Label {
            objectName: "FromTo"
            text: row.fromToText
            color: NightTheme.text
            font.pixelSize: NightTheme.fontHeading
            font.weight: Font.DemiBold
        }
        Row {
            spacing: 4

            Label {
                id: wakeUps

                objectName: "Sleep Units"
                text: row.wakeUpsText
                color: NightTheme.morning
                font.pixelSize: NightTheme.fontCaption
                font.weight: Font.DemiBold
            }
            Label {
                text: wakeUps.text === "" ? qsTr("slept through") : (wakeUps.text === "1" ? qsTr("wake-up") : qsTr("wake-ups"))
                color: NightTheme.textSubtle
                font.pixelSize: NightTheme.fontCaption
            }
        }
    }
    Label {
        id: duration

        objectName: "Duration"
        text: row.durationText
        anchors { right: chevron.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
        color: NightTheme.text
        font.pixelSize: 18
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
