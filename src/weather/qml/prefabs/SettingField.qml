import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Weather

// A labelled text field that hands its text to commit() when it loses focus, on Enter, and when
// the panel or scene is left (commitNow), so nothing typed is lost.
ColumnLayout {
    id: field

    property alias label: caption.text
    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias inputHints: input.inputMethodHints
    property string value // the stored value; the field shows it again after each store
    property string placeholder

    signal commit(string text)

    function commitNow() {
        if (input.text === field.value)
            return
        field.commit(input.text)
        input.text = field.value // what was stored, or the old value when it was refused
    }

    spacing: 2
    Layout.fillWidth: true
    onValueChanged: input.text = field.value

    Label {
        id: caption

        color: WeatherTheme.cardSubtle
        font.pixelSize: 13
    }
    TextField {
        id: input

        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        placeholderText: field.placeholder
        text: field.value
        onEditingFinished: field.commitNow()
        onActiveFocusChanged: if (!activeFocus) field.commitNow()
    }
}
