import QtQuick
import Vextorn.Weather

// A drawn cloud: three overlapping puffs on a flat base.
Item {
    id: shape

    width: 150
    height: 64

    Rectangle { x: 0; y: 26; width: parent.width; height: 38; radius: 19; color: WeatherTheme.cloud }
    Rectangle { x: parent.width * 0.14; y: 8; width: parent.width * 0.42; height: width; radius: width / 2; color: WeatherTheme.cloud }
    Rectangle { x: parent.width * 0.44; y: 0; width: parent.width * 0.38; height: width; radius: width / 2; color: WeatherTheme.cloud }
    Rectangle { x: 10; y: 52; width: parent.width - 20; height: 10; radius: 5; color: WeatherTheme.cloudShade }
}
