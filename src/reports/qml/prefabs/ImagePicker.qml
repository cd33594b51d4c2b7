import QtQuick
import QtQuick.Dialogs
import Vextorn.Reports

// The gallery picker on the desktop: a file dialog for one picture.
Item {
    id: root

    objectName: "ImagePicker"

    PickerScreen { id: screen }

    FileDialog {
        id: dialog

        title: screen.title
        nameFilters: screen.nameFilters
        fileMode: FileDialog.OpenFile
        currentFolder: screen.startFolder
        onAccepted: screen.finish(selectedFile)
        onRejected: screen.cancel()
    }

    // The picker's title and filters are set once the template is made.
    Component.onCompleted: Qt.callLater(dialog.open)
}
