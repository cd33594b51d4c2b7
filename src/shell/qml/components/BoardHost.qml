import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell

// Hosts a to-do board from its own QML file; while that file is missing it shows a titled stand-in of the same name whose back actions return to the main board.
Item {
    id: host

    property url source
    property string boardName
    property string title
    property string message
    property string iconKind: "todo"
    // The stand-in's header back button: "start" loads the start scene, "main" returns to the main board.
    property string backTo: "main"
    readonly property Item board: real.item ? real.item : (standIn.item ? standIn.item : null)

    Loader {
        id: real

        anchors.fill: parent
        asynchronous: false
        source: host.source
    }

    Loader {
        id: standIn

        anchors.fill: parent
        active: real.status === Loader.Error || real.status === Loader.Null

        sourceComponent: Component {
            Item {
                objectName: host.boardName

                PlaceholderBoard { id: stand }

                AppPage {
                    anchors.fill: parent
                    title: host.title
                    onBackClicked: host.backTo === "start" ? stand.OnclickGoStart() : stand.OnClickBack()

                    PlaceholderPanel {
                        anchors.fill: parent
                        title: host.title
                        message: host.message
                        iconKind: host.iconKind

                        PrimaryButton {
                            objectName: host.boardName + "_Settings"
                            Layout.alignment: Qt.AlignHCenter
                            visible: host.boardName === "BoardMain"
                            text: qsTr("Settings")
                            onClicked: stand.OnClickGoSetting()
                        }
                        PrimaryButton {
                            objectName: host.boardName + "_Note"
                            Layout.alignment: Qt.AlignHCenter
                            visible: host.boardName === "BoardMain"
                            outlined: true
                            text: qsTr("Open a note")
                            onClicked: stand.OnClickGoText()
                        }
                    }
                }
            }
        }
    }
}
