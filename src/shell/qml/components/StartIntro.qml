import QtQuick
import QtQuick.Controls
import Vextorn.Toolkit as Toolkit
import Vextorn.Shell

// The start scene's intro: the app's mark and name fade in, then hand over to the start menu (a tap
// skips ahead). The "Intro" clip is what IntroChunk plays.
Rectangle {
    id: intro

    property Item mainMenu

    // A tap skipped the intro at this point (scene coordinates): the tile there is what was meant.
    signal skippedAt(point position)
    // The mark and the name are up and hold still for a moment: a quiet time for work ahead.
    signal holding()

    objectName: "IntroPanel"
    color: AppTheme.primary

    Toolkit.Animator {
        clips: [
            SequentialAnimation {
                objectName: "Intro"

                ParallelAnimation {
                    NumberAnimation { target: mark; property: "scale"; from: 0.6; to: 1; duration: 520; easing.type: Easing.OutBack }
                    NumberAnimation { target: mark; property: "opacity"; from: 0; to: 1; duration: 380 }
                }
                ParallelAnimation {
                    NumberAnimation { target: introText; property: "opacity"; from: 0; to: 1; duration: 360 }
                    NumberAnimation { target: introText; property: "anchors.topMargin"; from: 40; to: 20; duration: 360; easing.type: Easing.OutCubic }
                }
                ScriptAction { script: intro.holding() }
                PauseAnimation { duration: 450 }
                NumberAnimation { target: introContent; property: "opacity"; to: 0; duration: 240 }
            }
        ]
    }
    IntroChunk { id: introChunk; mainMenuChunk: intro.mainMenu }

    TapHandler {
        onTapped: (eventPoint) => {
            introChunk.Skip()
            intro.skippedAt(intro.mapToItem(null, eventPoint.position))
        }
    }
    // A key skips it too, so the start menu takes the keys at once.
    focus: true
    Keys.onPressed: (event) => {
        introChunk.Skip()
        event.accepted = true
    }
    Component.onCompleted: forceActiveFocus()

    Item {
        id: introContent

        anchors.centerIn: parent
        width: parent.width
        height: mark.height + 20 + introText.height

        Rectangle {
            id: mark

            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            radius: 28
            color: AppTheme.accent
            opacity: 0

            MenuIcon { anchors.centerIn: parent; kind: "compass"; size: 56; lineWidth: 1.6 }
        }
        Column {
            id: introText

            anchors.top: mark.bottom
            anchors.topMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            opacity: 0

            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Vextorn"
                color: AppTheme.textOnPrimary
                font.pixelSize: 40
                font.weight: Font.Bold
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Your day in the field, organised")
                color: AppTheme.textOnPrimarySubtle
                font.pixelSize: AppTheme.fontBody
            }
        }
    }
}
