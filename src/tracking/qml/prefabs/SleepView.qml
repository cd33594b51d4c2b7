import QtQuick
import QtQuick.Controls
import Vextorn.Tracking

// One sleep: the day row (a tap opens that day), the sleep row and the sleep's records, latest first.
Item {
    id: view

    objectName: "SleepView"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    SleepDetailViewController { id: detail }

    DayElement {
        id: dayHeader

        objectName: "DayElement"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: NightTheme.spacing; topMargin: 4 }
    }
    SleepElement {
        id: sleepHeader

        objectName: "SleepElement"
        anchors { left: parent.left; right: parent.right; top: dayHeader.bottom; leftMargin: NightTheme.spacing + 12; rightMargin: NightTheme.spacing; topMargin: 8 }
    }

    Label {
        id: caption

        anchors { left: parent.left; right: parent.right; top: sleepHeader.bottom; margins: NightTheme.spacing; topMargin: 14 }
        text: qsTr("Phases")
        color: NightTheme.textSubtle
        font.pixelSize: NightTheme.fontCaption
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1
    }

    Item {
        objectName: "RecordList"
        anchors { left: parent.left; right: parent.right; top: caption.bottom; bottom: parent.bottom; leftMargin: NightTheme.spacing + 24; rightMargin: NightTheme.spacing; topMargin: 8 }

        ListView {
            objectName: "RecordContainer"
            anchors.fill: parent
            clip: true
            spacing: 8
            model: detail.model
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            delegate: Record {
                required property int index
                required property string start
                required property string end
                required property string date
                required property string duration

                width: ListView.view.width
                startText: start
                endText: end
                dateText: date
                durationText: duration
                Component.onCompleted: detail.bindRow(index, this)
                ListView.onReused: detail.bindRow(index, this)
            }
        }
    }
}
