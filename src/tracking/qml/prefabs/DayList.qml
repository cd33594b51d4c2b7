import QtQuick
import QtQuick.Controls
import Vextorn.Tracking

// The day list: one row per day of the history, latest first. Rows are made as they scroll into
// view.
Item {
    id: view

    objectName: "DayList"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    DayOverviewController { id: overview }

    Label {
        id: heading

        anchors { left: parent.left; right: parent.right; top: parent.top; margins: NightTheme.spacing; topMargin: 4 }
        text: qsTr("Your nights")
        color: NightTheme.textSubtle
        font.pixelSize: NightTheme.fontCaption
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1
    }

    ListView {
        objectName: "DayContainer"
        anchors { left: parent.left; right: parent.right; top: heading.bottom; bottom: parent.bottom; margins: NightTheme.spacing; topMargin: 8; bottomMargin: 0 }
        clip: true
        spacing: 8
        model: overview.model
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: DayElement {
            required property int index
            required property string date
            required property string sleepUnits
            required property string duration

            width: ListView.view.width
            dateText: date
            unitsText: sleepUnits
            durationText: duration
            Component.onCompleted: overview.bindRow(index, this)
            ListView.onReused: overview.bindRow(index, this)
        }
        footer: Item { height: NightTheme.spacing }

        ScrollBar.vertical: ScrollBar {}
    }

    Label {
        objectName: "EmptyHint"
        anchors.centerIn: parent
        width: parent.width - 4 * NightTheme.spacing
        visible: overview.count === 0 && !overview.historyUnreadable
        text: qsTr("No nights recorded yet.\nTap the moon when you go to bed.")
        color: NightTheme.textSubtle
        font.pixelSize: NightTheme.fontBody
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        lineHeight: 1.3
    }

    Label {
        objectName: "HistoryUnreadable"
        anchors.centerIn: parent
        width: parent.width - 4 * NightTheme.spacing
        visible: overview.historyUnreadable
        text: overview.historyUnreadableText
        color: NightTheme.danger
        font.pixelSize: NightTheme.fontBody
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        lineHeight: 1.3
    }
}
