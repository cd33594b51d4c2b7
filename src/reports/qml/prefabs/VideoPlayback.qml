import QtQuick
import QtQuick.Controls
import QtMultimedia
import Vextorn.Shell as Shell
import Vextorn.Reports

// A recorded video over the whole window; it closes at the end or on a tap of its close button.
Rectangle {
    id: root

    objectName: "VideoPlayback"
    anchors.fill: parent
    color: Shell.AppTheme.videoBackground

    PickerScreen { id: screen }

    MouseArea { anchors.fill: parent }

    MediaPlayer {
        id: player

        source: screen.url
        videoOutput: output
        audioOutput: AudioOutput {}
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.EndOfMedia || mediaStatus === MediaPlayer.InvalidMedia)
                screen.cancel()
        }
    }
    VideoOutput {
        id: output

        anchors.fill: parent
    }
    Shell.PrimaryButton {
        objectName: "CloseVideoButton"
        anchors { right: parent.right; top: parent.top; margins: Shell.AppTheme.spacing }
        outlined: true
        text: qsTr("Close")
        onClicked: screen.cancel()
    }

    Component.onCompleted: Qt.callLater(player.play)
}
