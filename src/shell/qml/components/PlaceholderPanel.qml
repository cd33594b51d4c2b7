import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell

// A centred card that names a screen whose content is not in this build yet, with an optional action button.
Item {
    id: panel

    property string title
    property string message
    property string iconKind: "info"
    property color tint: AppTheme.accent
    property string actionText
    default property alias extra: more.data

    signal actionClicked()

    Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * AppTheme.spacing, 420)
        height: column.implicitHeight + 2 * padding

        ColumnLayout {
            id: column

            width: parent.width
            spacing: 12

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 64
                height: 64
                radius: 20
                color: panel.tint

                MenuIcon { anchors.centerIn: parent; kind: panel.iconKind; color: AppTheme.onTint; size: 36 }
            }
            Label {
                Layout.fillWidth: true
                text: panel.title
                color: AppTheme.text
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: panel.message
                visible: text.length > 0
                color: AppTheme.textSubtle
                font.pixelSize: AppTheme.fontBody
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            ColumnLayout {
                id: more

                Layout.fillWidth: true
                spacing: 8
            }
            PrimaryButton {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                visible: panel.actionText.length > 0
                text: panel.actionText
                onClicked: panel.actionClicked()
            }
        }
    }
}
