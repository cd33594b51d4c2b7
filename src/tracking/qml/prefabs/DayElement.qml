import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell
import Vextorn.Tracking

// The row of one day: its date, the number of sleeps and the total sleep. A tap opens the day.
Rectangle {
    id: row

    // What the row shows; a row of the day list binds them to its model's roles.
    property string dateText
    property string unitsText
    property string durationText

    objectName: "DayElement"
    width: parent ? parent.width : 380
    height: NightTheme.rowHeight
    radius: NightTheme.radius
    color: touch.pressed ? NightTheme.cardPressed : NightTheme.card
    border.color: NightTheme.cardBorder

    DayElementController { id: controller }

    MouseArea {
        id: touch

        anchors.fill: parent
        onClicked: controller.onPointerClick()
    }

    Rectangle {
        id: badge

        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        width: 44
        height: 44
        radius: 22
        color: NightTheme.accentStrong

        Shell.MenuIcon { anchors.centerIn: parent; kind: "sleep"; color: NightTheme.text; size: 24 }
    }
    Column {
        anchors { left: badge.right; leftMargin: 14; right: total.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 2

        Label {
            objectName: "DayLabel"
            text: row.dateText
            color: NightTheme.text
            font.pixelSize: NightTheme.fontHeading
            font.weight: Font.DemiBold
        }
        Row {
            spacing: 4

            Label {
                id: units

                objectName: "Sleep Units"
                text: row.unitsText
                color: NightTheme.accent
                font.pixelSize: NightTheme.fontCaption
                font.weight: Font.DemiBold
            }
            Label {
                text: units.text === "1" ? qsTr("sleep") : qsTr("sleeps")
                color: NightTheme.textSubtle
                font.pixelSize: NightTheme.fontCaption
            }
        }
    }
    Label {
        id: total

        objectName: "SleepDuration"
        text: row.durationText
        anchors { right: chevron.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
        color: NightTheme.text
        font.pixelSize: 20
        font.weight: Font.Medium
    }
    Shell.MenuIcon {
        id: chevron

        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        kind: "back"
        rotation: 180
        size: 20
        color: NightTheme.textSubtle
    }
}
