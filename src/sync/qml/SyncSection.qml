import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Todo as Todo
import Vextorn.Sync

// The "Sync" section of the to-do settings: the CalDAV account, the task list, "Sync now" with
// its status line, and the .ics export and import through the desktop's file dialog. Fields are
// stored when they are left.
ColumnLayout {
    id: section

    property color ink
    property color subtle

    Layout.fillWidth: true
    Layout.leftMargin: Shell.AppTheme.spacing
    Layout.rightMargin: Shell.AppTheme.spacing
    Layout.topMargin: 6
    spacing: Shell.AppTheme.spacingSmall

    SyncSettings { id: sync }

    Label {
        Layout.fillWidth: true
        text: qsTr("To-dos on a CalDAV server (Nextcloud, Radicale, your mail provider), the same on every device")
        color: section.subtle
        font.pixelSize: Shell.AppTheme.fontCaption
        wrapMode: Text.Wrap
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: Shell.AppTheme.spacingSmall
        rowSpacing: 2

        Label { text: qsTr("Server"); color: section.ink; font.pixelSize: Shell.AppTheme.fontBody }
        TextField {
            objectName: "SyncServer"
            Layout.fillWidth: true
            text: sync.serverUrl
            placeholderText: "https://dav.example.org/"
            placeholderTextColor: section.subtle
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            color: section.ink
            font.pixelSize: Shell.AppTheme.fontBody
            onEditingFinished: sync.SetServerUrl(text)
        }
        Label { text: qsTr("User"); color: section.ink; font.pixelSize: Shell.AppTheme.fontBody }
        TextField {
            objectName: "SyncUser"
            Layout.fillWidth: true
            text: sync.user
            inputMethodHints: Qt.ImhNoAutoUppercase
            color: section.ink
            font.pixelSize: Shell.AppTheme.fontBody
            onEditingFinished: sync.SetUser(text)
        }
        Label { text: qsTr("Password"); color: section.ink; font.pixelSize: Shell.AppTheme.fontBody }
        TextField {
            objectName: "SyncPassword"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            placeholderText: sync.passwordStored ? qsTr("stored — type to replace") : ""
            placeholderTextColor: section.subtle
            color: section.ink
            font.pixelSize: Shell.AppTheme.fontBody
            // Sent to the keyring once typed, and never shown again.
            onEditingFinished: if (text.length > 0) { sync.SetPassword(text); text = "" }
        }
    }
    Label {
        Layout.fillWidth: true
        text: sync.secretsWhere
        color: section.subtle
        font.pixelSize: Shell.AppTheme.fontCaption
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Shell.AppTheme.spacingSmall

        ComboBox {
            objectName: "SyncCalendar"
            Layout.fillWidth: true
            model: sync.calendars
            displayText: count > 0 && currentIndex >= 0 ? currentText
                                                         : (sync.calendarName.length > 0 ? sync.calendarName
                                                                                         : qsTr("No task list chosen"))
            onActivated: index => sync.ChooseCalendar(index)
        }
        Todo.TextButton {
            objectName: "SyncFind"
            text: qsTr("Find lists")
            enabled: !sync.busy
            onClicked: sync.Discover()
        }
        Todo.TextButton {
            objectName: "SyncMake"
            text: qsTr("New list")
            enabled: !sync.busy
            onClicked: sync.MakeCalendar("Vextorn")
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Shell.AppTheme.spacingSmall

        BusyIndicator {
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            running: sync.busy
            visible: sync.busy
        }
        Label {
            objectName: "SyncStatus"
            Layout.fillWidth: true
            text: sync.status
            color: section.ink
            font.pixelSize: Shell.AppTheme.fontBody
            wrapMode: Text.Wrap
        }
        Todo.TextButton {
            objectName: "SyncNow"
            text: qsTr("Sync now")
            enabled: !sync.busy
            onClicked: sync.SyncNow()
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Shell.AppTheme.spacingSmall

        Label {
            Layout.fillWidth: true
            text: qsTr("iCalendar file (.ics) for other apps")
            color: section.ink
            font.pixelSize: Shell.AppTheme.fontBody
            wrapMode: Text.Wrap
        }
        Todo.TextButton {
            objectName: "SyncExport"
            text: qsTr("Export")
            onClicked: exportDialog.open()
        }
        Todo.TextButton {
            objectName: "SyncImport"
            text: qsTr("Import")
            onClicked: importDialog.open()
        }
    }
    CheckBox {
        id: events

        objectName: "SyncImportEvents"
        text: qsTr("Import events as timed to-dos too")
        font.pixelSize: Shell.AppTheme.fontCaption
    }

    Label {
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: qsTr("Holidays of your region: a holiday calendar (.ics address or file), refreshed weekly")
        color: section.ink
        font.pixelSize: Shell.AppTheme.fontBody
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Shell.AppTheme.spacingSmall

        TextField {
            objectName: "HolidayUrl"
            Layout.fillWidth: true
            text: sync.holidayUrl
            placeholderText: "https://…/holidays.ics"
            placeholderTextColor: section.subtle
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            color: section.ink
            font.pixelSize: Shell.AppTheme.fontBody
            onEditingFinished: sync.SetHolidayUrl(text)
        }
        ComboBox {
            objectName: "HolidaySource"
            model: [qsTr("Built-in"), qsTr("Subscribed"), qsTr("Both")]
            currentIndex: sync.holidaySource
            onActivated: index => sync.SetHolidaySource(index)
        }
    }

    FileDialog {
        id: exportDialog

        title: qsTr("Export to-dos")
        fileMode: FileDialog.SaveFile
        defaultSuffix: "ics"
        nameFilters: [qsTr("iCalendar files (*.ics)")]
        onAccepted: sync.ExportTo(selectedFile)
    }
    FileDialog {
        id: importDialog

        title: qsTr("Import to-dos")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("iCalendar files (*.ics *.ical *.ifb)"), qsTr("All files (*)")]
        onAccepted: sync.ImportFrom(selectedFile, events.checked)
    }
}
