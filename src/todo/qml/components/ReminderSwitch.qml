import QtQuick
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo

// The reminder switch of a row (48 px touch area), drawn with plain items as every listed row has
// one. checked is its state; toggled() tells that the user switched it.
Item {
    id: control

    property bool checked: false
    property string spokenTitle // the to-do's title, for a screen reader

    signal toggled()

    implicitWidth: 56
    implicitHeight: Shell.AppTheme.touchTarget
    Accessible.name: (spokenTitle.length > 0 ? qsTr("Reminder for %1").arg(spokenTitle) : qsTr("Reminder"))
                     + (checked ? qsTr(", on") : qsTr(", off"))
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked
    activeFocusOnTab: enabled
    Keys.onSpacePressed: flip()
    Keys.onReturnPressed: flip()
    Keys.onEnterPressed: flip()

    function flip() {
        checked = !checked
        toggled()
    }

    Rectangle {
        id: track

        anchors.centerIn: parent
        width: 44
        height: 26
        radius: 13
        color: control.checked ? Shell.AppTheme.accent : Todo.TodoTheme.outline

        Rectangle {
            width: 22
            height: 22
            radius: 11
            y: 2
            x: control.checked ? track.width - width - 2 : 2
            color: Todo.TodoTheme.onAccent
            border.color: Todo.TodoTheme.knobEdge
        }
    }
    TapHandler {
        onTapped: control.flip()
    }

    Shell.FocusRing { gap: 1 }
}
