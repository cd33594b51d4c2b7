import QtQuick
import QtQuick.Controls
import Vextorn.Weather

// One line of the readout, set by WeatherData.
Label {
    color: WeatherTheme.cardText
    font.pixelSize: 15
    elide: Text.ElideRight
}
