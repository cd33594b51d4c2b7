import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Weather

// The readout card: the classifier's state name, a busy sign, the source of the readout and where
// its position comes from, how old it is (and "Offline"), what failed, its eight lines, the next
// 24 hours and 7 days, and the Dust and Settings buttons. Its width follows the scene, up to
// WeatherTheme.contentMaxWidth.
Rectangle {
    id: card

    property bool busy
    property bool reduceMotion
    property bool keyless // the readout asks Open-Meteo, which needs no key
    property bool fallbackPosition // no location fix yet: the position of the weather settings
    property string ageText
    property bool offline
    property string failureText // what failed, one line a failure; "" when nothing did
    property var hourly: []
    property var daily: []
    readonly property alias stateLabel: stateLabel
    readonly property alias nowLine: nowLine
    readonly property alias tempLine: tempLine
    readonly property alias feelsLine: feelsLine
    readonly property alias maxLine: maxLine
    readonly property alias minLine: minLine
    readonly property alias cityLine: cityLine
    readonly property alias countryLine: countryLine
    readonly property alias windLine: windLine

    signal dustClicked()
    signal settingsClicked()

    height: cardColumn.implicitHeight + 2 * Shell.AppTheme.spacing
    radius: Shell.AppTheme.radius
    color: WeatherTheme.card

    ColumnLayout {
        id: cardColumn

        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Shell.AppTheme.spacing }
        spacing: 2

        RowLayout {
            Layout.fillWidth: true
            Label {
                id: stateLabel

                objectName: "WeatherState"
                Layout.fillWidth: true
                text: "None"
                wrapMode: Text.WordWrap
                color: WeatherTheme.cardText
                font.pixelSize: Shell.AppTheme.fontTitle
                font.weight: Font.DemiBold
            }
            BusyIndicator {
                objectName: "WeatherBusy"
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                running: card.busy && !card.reduceMotion
                visible: running
            }
        }
        Label { // the busy indicator's still form, on a line of its own
            objectName: "WeatherBusyText"
            visible: card.busy && card.reduceMotion
            text: qsTr("Updating…")
            color: WeatherTheme.cardSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
        }
        Label {
            objectName: "WeatherSource"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: (card.keyless ? qsTr("Open-Meteo (no key needed)") : qsTr("OpenWeatherMap"))
                  + (card.fallbackPosition ? qsTr(" · at the position set in weather settings (no location fix yet)") : "")
            color: WeatherTheme.cardSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
        }
        Label {
            objectName: "WeatherAge"
            visible: text !== ""
            text: [card.ageText, card.offline ? qsTr("Offline") : ""].filter(t => t !== "").join(" · ")
            color: card.offline ? Shell.AppTheme.danger : WeatherTheme.cardSubtle
            font.pixelSize: Shell.AppTheme.fontCaption
        }
        Label {
            objectName: "WeatherFailure"
            Layout.fillWidth: true
            visible: text !== ""
            wrapMode: Text.WordWrap
            text: card.failureText
            color: Shell.AppTheme.danger
            font.pixelSize: Shell.AppTheme.fontCaption
        }
        ReadoutLine { id: nowLine; objectName: "CurrentWeatherText"; font.pixelSize: Shell.AppTheme.fontHeading }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Shell.AppTheme.spacing
            rowSpacing: 2
            ReadoutLine { id: tempLine; objectName: "CurrentTempratureText"; Layout.fillWidth: true }
            ReadoutLine { id: feelsLine; objectName: "FeelLike"; Layout.fillWidth: true }
            ReadoutLine { id: maxLine; objectName: "Max"; Layout.fillWidth: true }
            ReadoutLine { id: minLine; objectName: "Min"; Layout.fillWidth: true }
            ReadoutLine { id: cityLine; objectName: "CityName"; Layout.fillWidth: true }
            ReadoutLine { id: countryLine; objectName: "Country"; Layout.fillWidth: true }
            ReadoutLine { id: windLine; objectName: "WindSpeed"; Layout.fillWidth: true }
        }
        ForecastView {
            objectName: "Forecast"
            Layout.fillWidth: true
            Layout.topMargin: Shell.AppTheme.spacingSmall
            visible: card.hourly.length > 0 || card.daily.length > 0
            hourly: card.hourly
            daily: card.daily
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Shell.AppTheme.spacingSmall
            Button {
                objectName: "DustButton"
                text: qsTr("Dust")
                onClicked: card.dustClicked()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "WeatherSettingsButton"
                text: qsTr("Settings")
                onClicked: card.settingsClicked()
            }
        }
    }
}
