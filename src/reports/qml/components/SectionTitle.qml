import QtQuick
import QtQuick.Controls
import Vextorn.Shell as Shell

// A heading inside a report page.
Label {
    color: Shell.AppTheme.textSubtle
    font.pixelSize: Shell.AppTheme.fontCaption
    font.weight: Font.DemiBold
    font.capitalization: Font.AllUppercase
}
