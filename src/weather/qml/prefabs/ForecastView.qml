import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Weather

// The next 24 hours (temperature as a line, precipitation as bars, drawn once per answer) and the
// next 7 days (high, low and condition).
ColumnLayout {
    id: view

    property var hourly: [] // {label, temperature °C, precipitation mm}
    property var daily: []  // {label, high °C, low °C, condition}

    spacing: 4

    Label {
        visible: view.hourly.length > 0
        text: qsTr("Next 24 hours: %1 … %2 °C, %3 mm")
              .arg(Math.round(Math.min(...view.hourly.map(h => h.temperature))))
              .arg(Math.round(Math.max(...view.hourly.map(h => h.temperature))))
              .arg(view.hourly.reduce((sum, h) => sum + h.precipitation, 0).toFixed(1))
        color: WeatherTheme.cardSubtle
        font.pixelSize: Shell.AppTheme.fontCaption
    }
    Canvas {
        id: chart

        objectName: "HourlyChart"
        Layout.fillWidth: true
        Layout.preferredHeight: 64
        visible: view.hourly.length > 1
        onWidthChanged: requestPaint()
        Connections { target: view; function onHourlyChanged() { chart.requestPaint() } }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const hours = view.hourly
            if (hours.length < 2)
                return
            const labelSpace = 14 // pixels under the chart for the hour labels
            const h = height - labelSpace
            const step = width / hours.length
            const temps = hours.map(x => x.temperature)
            const lo = Math.min(...temps), hi = Math.max(...temps)
            const span = Math.max(1, hi - lo)
            const wettest = Math.max(1, ...hours.map(x => x.precipitation)) // mm; 1 mm fills a fifth
            ctx.fillStyle = WeatherTheme.chartRain
            for (let i = 0; i < hours.length; ++i) {
                const bar = h * Math.min(1, hours[i].precipitation / Math.max(5, wettest))
                ctx.fillRect(i * step + 1, h - bar, step - 2, bar)
            }
            ctx.strokeStyle = WeatherTheme.chartTemperature
            ctx.lineWidth = 2
            ctx.beginPath()
            for (let i = 0; i < hours.length; ++i) {
                const x = i * step + step / 2
                const y = 4 + (h - 8) * (1 - (temps[i] - lo) / span)
                if (i === 0)
                    ctx.moveTo(x, y)
                else
                    ctx.lineTo(x, y)
            }
            ctx.stroke()
            ctx.fillStyle = WeatherTheme.cardSubtle
            ctx.font = "10px sans-serif"
            for (let i = 0; i < hours.length; i += 6)
                ctx.fillText(hours[i].label + ":00", i * step, height - 2)
        }
    }
    RowLayout {
        objectName: "DailyForecast"
        Layout.fillWidth: true
        spacing: 2
        visible: view.daily.length > 0

        Repeater {
            model: view.daily
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 0
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: modelData.label
                    color: WeatherTheme.cardText
                    font.pixelSize: Shell.AppTheme.fontCaption
                    font.weight: Font.DemiBold
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: Math.round(modelData.high) + "° " + Math.round(modelData.low) + "°"
                    color: WeatherTheme.cardText
                    font.pixelSize: Shell.AppTheme.fontCaption
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: modelData.condition
                    color: WeatherTheme.cardSubtle
                    font.pixelSize: 11
                }
            }
        }
    }
}
