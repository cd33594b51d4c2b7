import QtQuick
import Vextorn.Weather

// A drawn cloud: two puffs on a rounded base with a soft shadow; sizes follow its width.
Item {
    id: shape

    property real size: 1 // relative to 150 x 64 pixels

    width: 150 * size
    height: 64 * size

    Rectangle { x: 2; y: parent.height * 0.45; width: parent.width - 4; height: parent.height * 0.55; radius: height / 2; color: WeatherTheme.cloudShade }
    Rectangle { x: parent.width * 0.14; y: parent.height * 0.12; width: parent.width * 0.42; height: width; radius: width / 2; color: WeatherTheme.cloud }
    Rectangle { x: parent.width * 0.44; y: 0; width: parent.width * 0.38; height: width; radius: width / 2; color: WeatherTheme.cloud }
    Rectangle { x: 0; y: parent.height * 0.4; width: parent.width; height: parent.height * 0.52; radius: height / 2; color: WeatherTheme.cloud }
}
