import QtQuick
import QtQuick.Controls
import Vextorn.Weather

// One line of the readout, set by WeatherData; a line with nothing after its caption (no city
// from a keyless source) is not shown.
Label {
    visible: !/:\s*$/.test(text) && text !== ""
    color: WeatherTheme.cardText
    font.pixelSize: 15
    elide: Text.ElideRight
}
