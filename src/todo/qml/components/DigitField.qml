import QtQuick
import QtQuick.Controls

// A two-digit entry of the calendar's time row (the hour or the minute); done() when it is left or
// Enter is pressed.
TextField {
    property color ink

    signal done()

    width: 52
    height: 44
    horizontalAlignment: TextInput.AlignHCenter
    font.pixelSize: 17
    color: ink
    inputMethodHints: Qt.ImhDigitsOnly
    validator: RegularExpressionValidator { regularExpression: /[0-9]{0,2}/ }
    onEditingFinished: done()
}
