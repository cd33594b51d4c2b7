import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Vextorn.Shell as Shell
import Vextorn.Reports

// The capture screen: the default camera's preview with a shutter (a photo) or a record / stop
// button (a video), and a way out; a device without a camera says so.
Rectangle {
    id: root

    objectName: "CameraCapture"
    anchors.fill: parent
    color: Shell.AppTheme.primary

    PickerScreen { id: screen }

    MouseArea { anchors.fill: parent } // nothing below is touched while the camera is open

    Loader {
        id: cameraLoader

        anchors.fill: parent
        active: screen.hasCamera
        sourceComponent: Item {
            property alias imageCapture: imageCapture
            property alias recorder: recorder

            // The image capture saves JPEG, its default format (read-only from QML).
            CaptureSession {
                camera: Camera { active: true }
                imageCapture: ImageCapture {
                    id: imageCapture

                    onImageSaved: (requestId, path) => screen.finish(path)
                    onErrorOccurred: (requestId, error, message) => { errorLabel.text = message }
                }
                recorder: MediaRecorder {
                    id: recorder

                    outputLocation: screen.outputUrl
                    onRecorderStateChanged: {
                        if (recorderState === MediaRecorder.StoppedState && actualLocation.toString() !== "")
                            screen.finish(actualLocation)
                    }
                    onErrorOccurred: (error, message) => { errorLabel.text = message }
                }
                videoOutput: preview
            }
            VideoOutput {
                id: preview

                anchors.fill: parent
            }
        }
    }

    Label {
        objectName: "NoCameraText"
        anchors.centerIn: parent
        visible: !screen.hasCamera
        text: qsTr("No camera")
        color: Shell.AppTheme.textOnPrimary
        font.pixelSize: Shell.AppTheme.fontTitle
    }
    Label {
        id: errorLabel

        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Shell.AppTheme.spacing }
        wrapMode: Text.Wrap
        color: Shell.AppTheme.textOnPrimary
    }

    RowLayout {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Shell.AppTheme.spacing }
        spacing: Shell.AppTheme.spacing

        Shell.PrimaryButton {
            objectName: "CancelCaptureButton"
            Layout.fillWidth: true
            outlined: true
            text: qsTr("Cancel")
            onClicked: screen.cancel()
        }
        Shell.PrimaryButton {
            objectName: "ShutterButton"
            Layout.fillWidth: true
            visible: screen.hasCamera
            enabled: cameraLoader.item !== null
                     && (screen.video || cameraLoader.item.imageCapture.readyForCapture)
            text: !screen.video ? qsTr("Take photo")
                                : (cameraLoader.item && cameraLoader.item.recorder.recorderState === MediaRecorder.RecordingState
                                   ? qsTr("Stop") : qsTr("Record"))
            onClicked: {
                const session = cameraLoader.item
                if (!screen.video)
                    session.imageCapture.captureToFile(screen.outputPath)
                else if (session.recorder.recorderState === MediaRecorder.RecordingState)
                    session.recorder.stop()
                else
                    session.recorder.record()
            }
        }
    }
}
