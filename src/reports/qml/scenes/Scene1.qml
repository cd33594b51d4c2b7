import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Reports

// The quick report: one page about one day that fills itself (the day's to-dos with their times,
// the work items done and still open) with a note of the user's own; saved, shared or written as
// PDF like the report screen. "Pick a day" changes the day.
Rectangle {
    id: scene

    Material.theme: Shell.AppTheme.dark ? Material.Dark : Material.Light
    objectName: "QuickReportPage"
    color: Shell.AppTheme.surface

    Item {
        objectName: "QuickReportActions"

        Shell.CalenderOpen { id: calendarOpen; mycalender: calendarPanel }
        Shell.ControlCalender { id: control }
        QuickReport {
            id: quick

            uidrawcanvas: controls
            status: statusLabel
            reportPage: scene
            noteField: noteField
        }
    }

    ColumnLayout { // the page as it is captured
        anchors.fill: parent
        anchors.topMargin: Shell.AppTheme.headerHeight + Shell.AppTheme.spacingSmall
        anchors.bottomMargin: toolBar.height + Shell.AppTheme.spacingSmall
        anchors.leftMargin: Shell.AppTheme.spacing
        anchors.rightMargin: Shell.AppTheme.spacing
        spacing: Shell.AppTheme.spacingSmall

        Label {
            objectName: "QuickReportDay"
            Layout.fillWidth: true
            text: quick.dayText
            wrapMode: Text.Wrap
            color: Shell.AppTheme.text
            font.pixelSize: Shell.AppTheme.fontTitle
            font.weight: Font.Bold
        }

        SectionTitle { text: qsTr("To-dos") }
        Label {
            Layout.fillWidth: true
            visible: quick.todos.length === 0
            text: qsTr("Nothing planned")
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontBody
        }
        Repeater {
            model: quick.todos

            RowLayout {
                required property var modelData

                objectName: "QuickTodoRow"
                Layout.fillWidth: true
                spacing: Shell.AppTheme.spacingSmall

                Label {
                    objectName: "QuickTodoTime"
                    text: modelData.time
                    color: Shell.AppTheme.accent
                    font.pixelSize: Shell.AppTheme.fontBody
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "QuickTodoTitle"
                    Layout.fillWidth: true
                    text: modelData.title !== "" ? modelData.title : qsTr("(no title)")
                    elide: Text.ElideRight
                    color: Shell.AppTheme.text
                    font.pixelSize: Shell.AppTheme.fontBody
                }
            }
        }
        Label {
            objectName: "QuickMoreTodos"
            visible: quick.moreTodos > 0
            text: qsTr("+ %1 more").arg(quick.moreTodos)
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Shell.AppTheme.spacing

            Repeater {
                model: [
                    { heading: qsTr("Done"), items: quick.done, more: quick.moreDone, name: "QuickDone" },
                    { heading: qsTr("Still open"), items: quick.open, more: quick.moreOpen, name: "QuickOpen" }
                ]

                ColumnLayout {
                    required property var modelData

                    objectName: modelData.name
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 2

                    SectionTitle { text: modelData.heading + " (" + (modelData.items.length + modelData.more) + ")" }
                    Repeater {
                        model: modelData.items

                        Label {
                            required property var modelData

                            objectName: "QuickItemName"
                            Layout.fillWidth: true
                            text: modelData.caption !== "" ? modelData.name + " — " + modelData.caption : modelData.name
                            elide: Text.ElideRight
                            color: Shell.AppTheme.text
                            font.pixelSize: Shell.AppTheme.fontCaption
                        }
                    }
                    Label {
                        visible: modelData.more > 0
                        text: qsTr("+ %1 more").arg(modelData.more)
                        color: Shell.AppTheme.textSubtle
                        font.pixelSize: Shell.AppTheme.fontCaption
                    }
                }
            }
        }

        SectionTitle { text: qsTr("Note") }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 80

            Label { // what the capture shows of the note
                anchors.fill: parent
                anchors.margins: 4
                text: noteField.text
                wrapMode: Text.Wrap
                color: Shell.AppTheme.text
                font.pixelSize: Shell.AppTheme.fontBody
                visible: quick.capturing
            }
            TextArea {
                id: noteField

                objectName: "QuickNoteField"
                anchors.fill: parent
                wrapMode: TextEdit.Wrap
                placeholderText: qsTr("Note for the day")
                font.pixelSize: Shell.AppTheme.fontBody
                opacity: quick.capturing ? 0 : 1
                onEditingFinished: quick.storeNote()
            }
        }
    }

    Item { // the controls, hidden while a capture is taken
        id: controls

        objectName: "QuickReportControls"
        anchors.fill: parent

        Shell.AppPage {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: Shell.AppTheme.headerHeight
            title: qsTr("Quick report")
            onBackClicked: control.OnclickGoStart()
        }

        Rectangle {
            id: toolBar

            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: toolColumn.implicitHeight + 2 * Shell.AppTheme.spacingSmall
            color: Shell.AppTheme.background
            border.color: Shell.AppTheme.divider

            ColumnLayout {
                id: toolColumn

                anchors.fill: parent
                anchors.margins: Shell.AppTheme.spacingSmall
                spacing: Shell.AppTheme.spacingSmall

                Label {
                    id: statusLabel

                    objectName: "QuickReportStatus"
                    Layout.fillWidth: true
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    color: Shell.AppTheme.textSubtle
                    font.pixelSize: Shell.AppTheme.fontCaption
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Shell.AppTheme.spacingSmall

                    Shell.PrimaryButton { objectName: "PickDayButton"; Layout.fillWidth: true; implicitWidth: 80; outlined: true; text: qsTr("Pick a day"); onClicked: calendarOpen.openmyCalender() }
                    Shell.PrimaryButton { objectName: "QuickSaveButton"; Layout.fillWidth: true; implicitWidth: 60; text: qsTr("Save"); onClicked: quick.savemyreport() }
                    Shell.PrimaryButton { objectName: "QuickShareButton"; Layout.fillWidth: true; implicitWidth: 60; text: qsTr("Share"); onClicked: quick.sharemyreport() }
                    Shell.PrimaryButton { objectName: "QuickPdfButton"; Layout.fillWidth: true; implicitWidth: 60; outlined: true; text: qsTr("PDF"); onClicked: quick.savemypdf() }
                }
            }
        }
    }

    DayPickerPanel {
        id: calendarPanel

        anchors.fill: parent
        dayYear: quick.dayYear
        dayMonth: quick.dayMonth
        onPicked: (year, month, day) => quick.pickDay(year, month, day)
    }
}
