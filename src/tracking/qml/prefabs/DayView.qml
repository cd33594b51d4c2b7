import QtQuick
import QtQuick.Controls
import Vextorn.Tracking

// One day: its row as a header (a tap goes back to the day list) and its sleeps, latest first.
Item {
    id: view

    objectName: "DayView"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    DayDetailViewController { id: detail }

    DayElement {
        id: header

        objectName: "DayElement"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: NightTheme.spacing; topMargin: 4 }
    }

    Label {
        id: caption

        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: NightTheme.spacing; topMargin: 14 }
        text: qsTr("Sleeps of this day")
        color: NightTheme.textSubtle
        font.pixelSize: NightTheme.fontCaption
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1
    }

    Item {
        objectName: "SleepElementList"
        anchors { left: parent.left; right: parent.right; top: caption.bottom; bottom: parent.bottom; leftMargin: NightTheme.spacing + 12; rightMargin: NightTheme.spacing; topMargin: 8 }

        Rectangle { // the day's time line
            x: -12
            width: 3
            height: parent.height
            radius: 1.5
            color: NightTheme.cardBorder
        }
        ListView {
            objectName: "SleepElementContainer"
            anchors.fill: parent
            clip: true
            spacing: 8
            model: detail.model
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            delegate: SleepElement {
                required property int index
                required property string fromTo
                required property string sleepUnits
                required property string duration

                width: ListView.view.width
                fromToText: fromTo
                wakeUpsText: sleepUnits
                durationText: duration
                Component.onCompleted: detail.bindRow(index, this)
                ListView.onReused: detail.bindRow(index, this)
            }
        }
    }
}
