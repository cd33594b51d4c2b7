import QtQuick
import Vextorn.Shell as Shell
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Reminders as Reminders
import Vextorn.Toolkit as Toolkit

// A full-screen card to pick a day and a time and set a reminder for it; hidden until shown.
Rectangle {
    id: picker

    // The next time the picked month, day, hour and minute come round (this year or the next).
    function pickedDate() {
        const now = new Date();
        const d = new Date(now.getFullYear(), month.currentIndex, day.currentIndex + 1, hour.currentIndex,
                           minute.currentIndex * 5, 0, 0);
        if (d < now)
            d.setFullYear(now.getFullYear() + 1);
        return d;
    }

    objectName: "DateTimePickerDemo"
    visible: false
    color: Shell.AppTheme.pickerScrim

    Reminders.DateTimePicker {
        id: actions

        descriptionInput: descriptionField
        pickedDateTime: picker.pickedDate()
    }

    MouseArea { anchors.fill: parent } // the card is modal
    // For the keyboard too: the focus stays in the card and Escape cancels it.
    Toolkit.ModalLayer { onCloseRequested: picker.visible = false }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 380)
        height: column.implicitHeight + 40
        radius: 16
        color: Shell.AppTheme.surface

        ColumnLayout {
            id: column

            anchors.fill: parent
            anchors.margins: 20
            spacing: 12

            Label {
                text: qsTr("Remind me")
                font.pixelSize: 22
                font.bold: true
            }
            TextField {
                id: descriptionField

                objectName: "DescriptionInput"
                Layout.fillWidth: true
                placeholderText: qsTr("What to remember")
                Accessible.name: qsTr("What to remember")
                onEditingFinished: actions.Endenter()
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 140

                Tumbler { id: month; objectName: "MonthTumbler"; model: 12; currentIndex: new Date().getMonth(); Layout.fillWidth: true
                    delegate: Label { text: Qt.locale().standaloneMonthName(modelData, Locale.ShortFormat); horizontalAlignment: Text.AlignHCenter; opacity: 1.0 - Math.abs(Tumbler.displacement) / 2 } }
                Tumbler { id: day; objectName: "DayTumbler"; model: new Date(new Date().getFullYear(), month.currentIndex + 1, 0).getDate(); currentIndex: new Date().getDate() - 1; Layout.fillWidth: true
                    delegate: Label { text: modelData + 1; horizontalAlignment: Text.AlignHCenter; opacity: 1.0 - Math.abs(Tumbler.displacement) / 2 } }
                Tumbler { id: hour; objectName: "HourTumbler"; model: 24; currentIndex: new Date().getHours(); Layout.fillWidth: true
                    delegate: Label { text: String(modelData).padStart(2, "0"); horizontalAlignment: Text.AlignHCenter; opacity: 1.0 - Math.abs(Tumbler.displacement) / 2 } }
                Tumbler { id: minute; objectName: "MinuteTumbler"; model: 12; currentIndex: Math.ceil(new Date().getMinutes() / 5) % 12; Layout.fillWidth: true
                    delegate: Label { text: String(modelData * 5).padStart(2, "0"); horizontalAlignment: Text.AlignHCenter; opacity: 1.0 - Math.abs(Tumbler.displacement) / 2 } }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Button {
                    objectName: "PickerCancel"
                    text: qsTr("Cancel")
                    flat: true
                    Layout.preferredHeight: 48
                    onClicked: picker.visible = false
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "PickerSet"
                    text: qsTr("Set reminder")
                    highlighted: true
                    Layout.preferredHeight: 48
                    onClicked: {
                        actions.Endenter();
                        actions.set();
                    }
                }
            }
        }
    }
}
