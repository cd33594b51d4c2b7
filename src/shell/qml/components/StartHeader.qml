import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell

// The start menu's header: a greeting for the time of day, the app's name and today's date.
Rectangle {
    objectName: "MenuHeader"
    height: 196
    color: AppTheme.primary

    Rectangle { // rounds the bottom corners only
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: -24 }
        height: 48
        radius: 24
        color: AppTheme.primary
    }

    ColumnLayout {
        // In line with the tiles below on a wide window.
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Math.max(24, (parent.width - AppTheme.contentMaxWidth) / 2 + 8); topMargin: 36 }
        spacing: 4

        Label {
            readonly property int hour: new Date().getHours()

            text: hour < 12 ? qsTr("Good morning") : hour < 18 ? qsTr("Good afternoon") : qsTr("Good evening")
            color: AppTheme.textOnPrimarySubtle
            font.pixelSize: AppTheme.fontBody
        }
        Label {
            text: "Vextorn"
            color: AppTheme.textOnPrimary
            font.pixelSize: 34
            font.weight: Font.Bold
        }
        Label {
            Layout.topMargin: 6
            text: new Date().toLocaleDateString(Qt.locale(), "dddd, d MMMM")
            color: AppTheme.textOnPrimary
            opacity: 0.85
            font.pixelSize: AppTheme.fontBody
        }
    }
}
