import QtQuick
import QtQuick.Controls

// A settings text field: shows the stored text and hands what was typed to `save` when editing
// ends, when it loses focus and when it goes away (leaving the page or the scene), so nothing
// typed is lost. A text `save` refuses stays in the field for the user to mend.
TextField {
    id: field

    property string stored
    property var save: function (text) { return true }
    property bool edited: false

    function commit() {
        if (edited && save(text))
            edited = false
    }

    text: stored
    selectByMouse: true
    onTextEdited: edited = true
    onEditingFinished: commit()
    onActiveFocusChanged: if (!activeFocus) commit()
    onStoredChanged: if (!edited) text = stored
    Component.onDestruction: commit()
}
