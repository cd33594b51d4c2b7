import QtQuick
import Vextorn.Shell

// A white rounded surface with a soft edge; its children go inside the padding.
Item {
    id: card

    property int padding: AppTheme.spacing
    property color color: AppTheme.surface
    default property alias content: inner.data

    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding

    Rectangle { // the shadow
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: AppTheme.radius
        color: AppTheme.shadow
    }
    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radius
        color: card.color
        border.color: AppTheme.divider
    }
    Item {
        id: inner

        anchors.fill: parent
        anchors.margins: card.padding
    }
}
