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
            model: 0
            boundsBehavior: Flickable.StopAtBounds
            delegate: Item {
                width: ListView.view.width
                height: 64
                Component.onCompleted: detail.fillSlot(index, this)
            }
        }
    }
}
