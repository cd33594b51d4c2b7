import QtQuick
import Vextorn.Shell as Shell

// The fix quality at a glance: green good, amber fair, red poor, grey unknown (FixQuality's
// classes 1, 2, 3 and 0).
Rectangle {
    property int quality: 0

    implicitWidth: 12
    implicitHeight: 12
    radius: width / 2
    color: quality === 1 ? Shell.AppTheme.success
         : quality === 2 ? Shell.AppTheme.warning
         : quality === 3 ? Shell.AppTheme.danger
         : Shell.AppTheme.statusOff
    border.color: Shell.AppTheme.surface
    border.width: 1
}
