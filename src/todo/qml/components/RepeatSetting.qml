import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// The repeat and reminder time of the to-do open in the note editor. Each change is stored at once.
ColumnLayout {
    id: setting

    required property Todo.TodoText editor

    spacing: 4
    visible: schedule.available

    Todo.TodoSchedule {
        id: schedule

        editor: setting.editor
    }

    function apply() {
        let days = 0
        for (let i = 0; i < 7; ++i)
            if (dayRepeater.itemAt(i) && dayRepeater.itemAt(i).checked)
                days |= 1 << i
        schedule.SetRepeat(repeatBox.currentIndex, days, endBox.currentIndex, untilField.text, countBox.value)
    }

    RowLayout {
        spacing: 8

        Label {
            text: qsTr("Repeat")
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
            font.weight: Font.DemiBold
        }
        ComboBox {
            id: repeatBox

            objectName: "RepeatKind"
            Accessible.name: qsTr("Repeat: %1").arg(currentText)
            Layout.preferredWidth: 190
            model: [qsTr("Never"), qsTr("Daily"), qsTr("Weekly"), qsTr("Monthly on its day"), qsTr("Monthly on its weekday"), qsTr("Yearly")]
            currentIndex: schedule.repeatKind
            onActivated: setting.apply()
        }
    }
    RowLayout {
        spacing: 8

        Label {
            text: qsTr("Reminder")
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
            font.weight: Font.DemiBold
        }
        ComboBox {
            objectName: "RemindOffset"
            Accessible.name: qsTr("Reminder: %1").arg(currentText)
            Layout.preferredWidth: 230
            model: [qsTr("At the time"), qsTr("5 minutes before"), qsTr("15 minutes before"), qsTr("30 minutes before"), qsTr("60 minutes before"), qsTr("The day before at 18:00")]
            currentIndex: schedule.remindIndex
            onActivated: (index) => schedule.SetRemindIndex(index)
        }
    }
    RowLayout {
        visible: repeatBox.currentIndex === 2
        spacing: 2

        Repeater {
            id: dayRepeater

            model: [qsTr("Mo"), qsTr("Tu"), qsTr("We"), qsTr("Th"), qsTr("Fr"), qsTr("Sa"), qsTr("Su")]
            delegate: Button {
                required property int index
                required property string modelData

                objectName: "Weekday" + index
                Layout.preferredWidth: 44
                text: modelData
                checkable: true
                checked: (schedule.weekdays & (1 << index)) !== 0
                onClicked: setting.apply()
            }
        }
    }
    RowLayout {
        visible: repeatBox.currentIndex > 0
        spacing: 8

        Label {
            text: qsTr("Ends")
            color: Shell.AppTheme.textSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
            font.weight: Font.DemiBold
        }
        ComboBox {
            id: endBox

            objectName: "RepeatEnd"
            Layout.preferredWidth: 150
            model: [qsTr("Never"), qsTr("On date"), qsTr("After times")]
            currentIndex: schedule.endKind
            onActivated: setting.apply()
        }
        TextField {
            id: untilField

            objectName: "RepeatUntil"
            visible: endBox.currentIndex === 1
            Layout.preferredWidth: 130
            placeholderText: "yyyy-mm-dd"
            text: schedule.untilText
            inputMethodHints: Qt.ImhDate
            onEditingFinished: setting.apply()
        }
        SpinBox {
            id: countBox

            objectName: "RepeatCount"
            visible: endBox.currentIndex === 2
            from: 1
            to: 999
            value: Math.max(1, schedule.count)
            editable: true
            onValueModified: setting.apply()
        }
    }
}
