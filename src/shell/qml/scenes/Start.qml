import QtQuick
import QtQuick.Controls

// The start menu.
Rectangle {
    id: start

    color: "#f4f6f8"

    Label {
        anchors.centerIn: parent
        text: "Vextorn"
        font.pixelSize: 32
    }
}
