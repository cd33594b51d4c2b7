import QtQuick
import QtQuick.Controls
import Vextorn.Tracking

// Bars of hours slept per day, oldest left and today right, over lines every four hours.
Item {
    id: chart

    property var hours: []      // one number per day
    property var labels: []     // one text per day, under its bar
    readonly property real ceiling: Math.max(12, Math.ceil(Math.max.apply(null, hours.concat([0])) / 4) * 4)
    readonly property int axisWidth: 28
    readonly property int labelHeight: 20

    implicitHeight: 200

    onHoursChanged: bars.requestPaint()
    onWidthChanged: bars.requestPaint()
    onHeightChanged: bars.requestPaint()

    Canvas {
        id: bars

        objectName: "SleepChartCanvas"
        anchors { left: parent.left; leftMargin: chart.axisWidth; right: parent.right; top: parent.top; bottom: parent.bottom; bottomMargin: chart.labelHeight }
        renderTarget: Canvas.Image

        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const n = chart.hours.length;
            if (n === 0 || width <= 0 || height <= 0)
                return;
            const plotTop = 6;
            const plotHeight = height - plotTop;
            ctx.strokeStyle = NightTheme.grid;
            ctx.lineWidth = 1;
            for (let h = 0; h <= chart.ceiling; h += 4) {
                const y = Math.round(plotTop + plotHeight * (1 - h / chart.ceiling)) + 0.5;
                ctx.beginPath();
                ctx.moveTo(0, y);
                ctx.lineTo(width, y);
                ctx.stroke();
            }
            const slot = width / n;
            const barWidth = Math.max(4, slot * 0.62);
            for (let i = 0; i < n; ++i) {
                const value = Math.max(0, chart.hours[i]);
                if (value <= 0)
                    continue;
                const barHeight = plotHeight * Math.min(1, value / chart.ceiling);
                const x = i * slot + (slot - barWidth) / 2;
                const y = plotTop + plotHeight - barHeight;
                const r = Math.min(5, barWidth / 2, barHeight / 2);
                ctx.fillStyle = i === n - 1 ? NightTheme.barToday : NightTheme.bar;
                ctx.beginPath();
                ctx.moveTo(x, y + barHeight);
                ctx.lineTo(x, y + r);
                ctx.arcTo(x, y, x + r, y, r);
                ctx.lineTo(x + barWidth - r, y);
                ctx.arcTo(x + barWidth, y, x + barWidth, y + r, r);
                ctx.lineTo(x + barWidth, y + barHeight);
                ctx.closePath();
                ctx.fill();
            }
        }
    }

    Repeater { // hour marks
        model: Math.floor(chart.ceiling / 4) + 1

        Label {
            x: 0
            width: chart.axisWidth - 6
            y: 6 + (bars.height - 6) * (1 - index * 4 / chart.ceiling) - height / 2
            text: index * 4 + "h"
            horizontalAlignment: Text.AlignRight
            color: NightTheme.textSubtle
            font.pixelSize: 10
        }
    }

    Row { // day labels
        anchors { left: bars.left; right: bars.right; bottom: parent.bottom }
        height: chart.labelHeight

        Repeater {
            model: chart.labels

            Label {
                width: bars.width / Math.max(1, chart.labels.length)
                height: chart.labelHeight
                text: modelData
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignBottom
                color: index === chart.labels.length - 1 ? NightTheme.text : NightTheme.textSubtle
                font.pixelSize: 10
            }
        }
    }
}
