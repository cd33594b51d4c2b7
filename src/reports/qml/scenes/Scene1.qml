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

    // The behaviour's values, read through these so that nothing reads it once it is gone.
    readonly property string dayText: quick ? quick.dayText : ""
    readonly property string stampText: quick ? quick.stampText : ""
    readonly property bool capturing: quick ? quick.capturing : false
    readonly property bool itemsRecorded: quick ? quick.itemsRecorded : true
    readonly property var todos: quick ? quick.todos : []
    readonly property var doneItems: quick ? quick.done : []
    readonly property var openItems: quick ? quick.open : []
    readonly property int moreTodos: quick ? quick.moreTodos : 0
    readonly property int moreDone: quick ? quick.moreDone : 0
    readonly property int moreOpen: quick ? quick.moreOpen : 0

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
            reportPage: page
            pageFlick: flick
            noteField: noteField
        }
    }

    Flickable { // the page as it is captured; it scrolls when the day is busier than the window
        id: flick

        objectName: "QuickReportFlick"
        anchors.fill: parent
        anchors.topMargin: Shell.AppTheme.headerHeight
        anchors.bottomMargin: toolBar.height
        contentWidth: width
        contentHeight: page.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // The field being typed into, whose cursor is kept in view.
        property Item following: null

        // Keeps the place being typed at in view as a field grows under the tool bar.
        function ensureVisible(item, rect) {
            following = item
            const r = item.mapToItem(contentItem, rect.x, rect.y, rect.width, rect.height)
            if (r.y < contentY)
                contentY = r.y
            else if (r.y + r.height > contentY + height)
                contentY = Math.min(r.y + r.height - height, contentHeight - height)
        }

        // The page grows after the cursor moved onto a new line.
        onContentHeightChanged: if (following && following.activeFocus) ensureVisible(following, following.cursorRectangle)

        ScrollBar.vertical: ScrollBar { visible: !scene.capturing }

        Rectangle {
            id: page

            objectName: "QuickReportContent"
            x: (flick.width - width) / 2
            width: Math.min(flick.width, Shell.AppTheme.contentMaxWidth)
            height: Math.max(flick.height, column.implicitHeight + 2 * Shell.AppTheme.spacingSmall)
            color: Shell.AppTheme.surface

    ColumnLayout {
        id: column

        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.margins: Shell.AppTheme.spacing
        anchors.topMargin: Shell.AppTheme.spacingSmall
        spacing: Shell.AppTheme.spacingSmall

        Label {
            objectName: "QuickReportDay"
            Layout.fillWidth: true
            text: scene.dayText
            wrapMode: Text.Wrap
            color: Shell.AppTheme.text
            font.pixelSize: Shell.AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Label {
            objectName: "QuickStampText"
            Layout.fillWidth: true
            visible: text !== ""
            text: scene.stampText
            wrapMode: Text.Wrap
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
        }

        SectionTitle { text: qsTr("To-dos") }
        Label {
            Layout.fillWidth: true
            visible: scene.todos.length === 0
            text: qsTr("Nothing planned")
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontBody
        }
        Repeater {
            model: scene.todos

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
            visible: scene.moreTodos > 0
            text: qsTr("+ %1 more").arg(scene.moreTodos)
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Shell.AppTheme.spacing

            Repeater {
                model: [
                    { heading: qsTr("Done"), items: scene.doneItems, more: scene.moreDone, name: "QuickDone" },
                    { heading: qsTr("Still open"), items: scene.openItems, more: scene.moreOpen, name: "QuickOpen" }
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

        Label {
            objectName: "QuickItemsUnknown"
            Layout.fillWidth: true
            visible: !scene.itemsRecorded
            text: qsTr("The work items of this day were not recorded (the quick report was not opened that day).")
            wrapMode: Text.Wrap
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
        }

        SectionTitle { text: qsTr("Note") }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(120, noteField.implicitHeight)

            Label { // what the capture shows of the note
                anchors.fill: parent
                anchors.margins: 4
                text: noteField.text
                wrapMode: Text.Wrap
                color: Shell.AppTheme.text
                font.pixelSize: Shell.AppTheme.fontBody
                visible: scene.capturing
            }
            TextArea {
                id: noteField

                objectName: "QuickNoteField"
                anchors.fill: parent
                wrapMode: TextEdit.Wrap
                placeholderText: qsTr("Note for the day")
                font.pixelSize: Shell.AppTheme.fontBody
                opacity: scene.capturing ? 0 : 1
                onEditingFinished: if (quick) quick.storeNote()
                onCursorRectangleChanged: if (activeFocus) flick.ensureVisible(noteField, cursorRectangle)
            }
        }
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
        dayYear: quick ? quick.dayYear : 0
        dayMonth: quick ? quick.dayMonth : 0
        onPicked: (year, month, day) => quick.pickDay(year, month, day)
    }
}
