import QtQuick
import Vextorn.Reports

// Takes an image file dropped from the desktop onto a picture slot or its button and hands it to
// the camera behaviour for that slot.
DropArea {
    id: drop

    required property CameraNative camera
    required property int slot

    anchors.fill: parent
    keys: ["text/uri-list"]
    onEntered: drag => drag.accepted = camera.acceptsDrop(drag.urls)
    onDropped: drop => {
        if (camera.dropPicture(slot, drop.urls))
            drop.acceptProposedAction()
    }
}
