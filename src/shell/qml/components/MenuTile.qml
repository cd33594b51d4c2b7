import QtQuick
import QtQuick.Controls
import Vextorn.Shell

// A start-menu destination: a pressable card with a tinted icon, a title and a one-line subtitle.
AbstractButton {
    id: tile

    property string iconKind: "info"
    property color tint: AppTheme.accent
    property string subtitle

    implicitWidth: 180
    implicitHeight: 116
    Accessible.name: subtitle.length > 0 ? text + ", " + subtitle : text
    Accessible.role: Accessible.Button
    // Enter opens a focused tile as Space does.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            radius: AppTheme.radius
            color: AppTheme.shadow
        }
        Rectangle {
            anchors.fill: parent
            radius: AppTheme.radius
            color: tile.down ? AppTheme.pressedTint(tile.tint) : AppTheme.surface
            border.color: tile.visualFocus ? tile.tint : AppTheme.divider
            border.width: tile.visualFocus ? 2 : 1
        }
    }

    contentItem: Item {
        Rectangle {
            id: badge

            x: 14
            y: 14
            width: 44
            height: 44
            radius: 12
            color: tile.tint

            MenuIcon {
                anchors.centerIn: parent
                kind: tile.iconKind
                color: AppTheme.onTint
                size: 26
            }
        }
        Label {
            id: title

            anchors { left: parent.left; right: parent.right; bottom: subtitleLabel.top; leftMargin: 14; rightMargin: 14; bottomMargin: 2 }
            text: tile.text
            color: AppTheme.text
            font.pixelSize: AppTheme.fontHeading - 1
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Label {
            id: subtitleLabel

            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 }
            text: tile.subtitle
            color: AppTheme.textSubtle
            font.pixelSize: AppTheme.fontCaption
            elide: Text.ElideRight
        }
    }
}
