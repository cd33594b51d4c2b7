import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Weather

// The readout card: the classifier's state name, a busy sign, the source of the readout, its
// eight lines and the Dust and Settings buttons. Its width follows the scene, up to
// WeatherTheme.contentMaxWidth.
Rectangle {
    id: card

    property bool busy
    property bool reduceMotion
    property bool keyless // the readout asks Open-Meteo, which needs no key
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
            Label { // the busy indicator's still form
                objectName: "WeatherBusyText"
                visible: card.busy && card.reduceMotion
                text: qsTr("Updating…")
                color: WeatherTheme.cardSubtle
                font.pixelSize: Shell.AppTheme.fontCaption
            }
        }
        Label {
            objectName: "WeatherSource"
            text: card.keyless ? qsTr("Open-Meteo (no key needed)") : qsTr("OpenWeatherMap")
            color: WeatherTheme.cardSubtle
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
