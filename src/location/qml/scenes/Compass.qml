import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtMultimedia
import Vextorn.Shell as Shell
import Vextorn.Location as Location

// The field readout: the back camera's live picture, a level dial kept upright against the
// phone's roll, and over it the GPS rose, the position, the UTM line and the copy button. The
// back key (or the header's back button) returns to "Start", camera or not.
Rectangle {
    id: scene

    color: Shell.AppTheme.cameraBackground

    Item {
        objectName: "CompassBack"

        Shell.SceneBack { id: back }
    }
    Item {
        objectName: "SceneLink"

        Location.SceneLink { id: link }
    }

    // The picture takes the feed's proportions and covers the screen.
    Item {
        id: fit

        property real aspectRatio: 16 / 9

        objectName: "CameraFit"
        anchors.centerIn: parent
        width: Math.max(parent.width, parent.height * aspectRatio)
        height: width / aspectRatio

        VideoOutput {
            id: picture

            property real mirrorScale: 1

            objectName: "CameraPicture"
            anchors.fill: parent
            fillMode: VideoOutput.Stretch
            transform: Scale { origin.x: picture.width / 2; origin.y: picture.height / 2; yScale: picture.mirrorScale }
        }
    }

    Item {
        id: view

        objectName: "CompassView"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Shell.AppTheme.headerHeight + 40
        width: 240
        height: 240

        Location.Compass { id: compass; bg: picture; fit: fit }

        // A level line and ring: turned against the roll, they stay level over the picture.
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Shell.AppTheme.clear
            border.color: Shell.AppTheme.overlayLine
            border.width: 2
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width + 40
            height: 2
            color: Shell.AppTheme.overlayText
        }
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            color: Shell.AppTheme.tintCompass
        }
    }

    Label {
        objectName: "CameraMessage"
        anchors { horizontalCenter: parent.horizontalCenter; top: view.bottom; topMargin: Shell.AppTheme.spacing }
        visible: text !== ""
        text: compass.message
        color: Shell.AppTheme.onTint
        font.pixelSize: Shell.AppTheme.fontHeading
        font.weight: Font.Bold
        padding: Shell.AppTheme.spacingSmall
        background: Rectangle { color: Shell.AppTheme.overlayChip; radius: Shell.AppTheme.radius / 2 }
    }

    // Header: back, title, the detail screens.
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Shell.AppTheme.headerHeight
        color: Shell.AppTheme.cameraBar

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: Shell.AppTheme.spacingSmall

            AbstractButton {
                objectName: "BackButton"
                Layout.preferredWidth: Shell.AppTheme.touchTarget
                Layout.preferredHeight: Shell.AppTheme.touchTarget
                Accessible.name: qsTr("Back")
                onClicked: back.GoBack()

                background: Rectangle { radius: width / 2; color: parent.pressed ? Shell.AppTheme.primaryLight : Shell.AppTheme.clear }
                contentItem: Shell.MenuIcon { kind: "back"; color: Shell.AppTheme.textOnPrimary }
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Compass")
                color: Shell.AppTheme.textOnPrimary
                font.pixelSize: Shell.AppTheme.fontTitle
                font.weight: Font.DemiBold
            }
            Button {
                objectName: "OpenDetails"
                text: qsTr("GPS details")
                flat: true
                Material.foreground: Shell.AppTheme.textOnPrimary
                onClicked: link.Open("Location")
            }
        }
    }

    Rectangle {
        objectName: "FieldCard"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Shell.AppTheme.spacingSmall }
        height: gpsPanel.implicitHeight + 2 * Shell.AppTheme.spacing
        radius: Shell.AppTheme.radius
        color: Shell.AppTheme.cameraPanel

        Location.GpsPanel {
            id: gpsPanel

            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Shell.AppTheme.spacing }
            textColor: Shell.AppTheme.onTint
            subtleColor: Shell.AppTheme.textOnPrimarySubtle
            alertColor: Shell.AppTheme.alertOnDark
        }
    }
}
