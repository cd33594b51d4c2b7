import QtQuick
import QtQuick.Controls
import Vextorn.Tracking

// "Notice": a change that was not stored (notice) and why (detail); hidden while notice is empty, a
// tap dismisses it.
Rectangle {
    id: card

    property string notice
    property string detail

    signal dismissed()

    objectName: "Notice"
    height: noticeColumn.implicitHeight + 2 * 12
    visible: notice !== ""
    radius: NightTheme.radius
    color: NightTheme.card
    border.color: NightTheme.danger

    MouseArea { anchors.fill: parent; onClicked: card.dismissed() }

    Column {
        id: noticeColumn

        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
        spacing: 2

        Label {
            objectName: "NoticeTitle"
            width: parent.width
            text: card.notice
            color: NightTheme.danger
            font.pixelSize: NightTheme.fontHeading
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "NoticeDetail"
            width: parent.width
            visible: text !== ""
            text: card.detail
            color: NightTheme.text
            font.pixelSize: NightTheme.fontCaption
            wrapMode: Text.Wrap
        }
    }
}
