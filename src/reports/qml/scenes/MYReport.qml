import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Reports

// The report screen: a page with a logo, a title, a photo, a picture and a note, over a layer of
// controls (header, picture buttons, save, share) that a capture hides for its frame. The page
// scrolls when it is taller than the window and keeps a readable width on wide ones.
Rectangle {
    id: scene

    // Read through here, so that nothing reads the behaviour once it is gone.
    readonly property bool capturing: report ? report.capturing : false

    Material.theme: Shell.AppTheme.dark ? Material.Dark : Material.Light
    Material.accent: Shell.AppTheme.accent
    color: Shell.AppTheme.surface

    Item { objectName: "ADS"; Shell.Ads {} }
    Item {
        objectName: "ReportActions"

        ControlReport {
            id: report

            myTitle: titleField
            myNote: noteField
            title: titleLabel
            note: noteLabel
            uidrawcanvas: controls
            status: statusLabel
            reportPage: page
            pageFlick: flick
            discardDialog: discardDialog
        }
        CameraNative {
            id: camera

            image: photoSlot
            mycamera: photoButton
            mypic: videoButton
            logoImage: logoSlot
            logoButtom: logoButton
            imageselectSlot: pictureSlot
            imageselect: pictureButton
            status: statusLabel
        }
        Clock { clockText: clockLabel; dateText: dateLabel }
    }

    Flickable { // the page as it is captured
        id: flick

        objectName: "ReportFlick"
        anchors.fill: parent
        anchors.topMargin: Shell.AppTheme.headerHeight
        anchors.bottomMargin: toolBar.height
        contentWidth: width
        contentHeight: page.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // The field being typed into, whose cursor is kept in view.
        property Item following: null

        // Keeps the place being typed at in view as a field grows under the tool bar.
        function ensureVisible(item, rect) {
            following = item
            const r = item.mapToItem(contentItem, rect.x, rect.y, rect.width, rect.height)
            if (r.y < contentY)
                contentY = r.y
            else if (r.y + r.height > contentY + height)
                contentY = Math.min(r.y + r.height - height, contentHeight - height)
        }

        // The page grows after the cursor moved onto a new line.
        onContentHeightChanged: if (following && following.activeFocus) ensureVisible(following, following.cursorRectangle)

        ScrollBar.vertical: ScrollBar { visible: !scene.capturing }

        Rectangle {
            id: page

            objectName: "ReportPage"
            x: (flick.width - width) / 2
            width: Math.min(flick.width, Shell.AppTheme.contentMaxWidth)
            height: Math.max(flick.height, column.implicitHeight + 2 * Shell.AppTheme.spacingSmall)
            color: Shell.AppTheme.surface

            ColumnLayout {
                id: column

                anchors { left: parent.left; right: parent.right; top: parent.top }
                anchors.margins: Shell.AppTheme.spacing
                anchors.topMargin: Shell.AppTheme.spacingSmall
                spacing: Shell.AppTheme.spacingSmall

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Shell.AppTheme.spacing

                    RoundedImage {
                        id: logoSlot

                        objectName: "LogoSlot"
                        visible: false
                        crop: false
                        Layout.preferredWidth: 72
                        Layout.preferredHeight: 72

                        FREEIMAGEMODIFIER { radius: Qt.vector4d(12, 12, 12, 12) }
                        PictureDrop { camera: camera; slot: CameraNative.Logo }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            id: dateLabel

                            objectName: "DateText"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignRight
                            color: Shell.AppTheme.textSubtle
                            font.pixelSize: Shell.AppTheme.fontBody
                        }
                        Label {
                            id: clockLabel

                            objectName: "ClockText"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignRight
                            color: Shell.AppTheme.textSubtle
                            font.pixelSize: Shell.AppTheme.fontCaption
                        }
                    }
                }

                Item { // the title, typed into the field that covers it until the edit ends
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(titleLabel.implicitHeight, titleField.visible ? titleField.implicitHeight : 0)

                    Label {
                        id: titleLabel

                        objectName: "TitleLabel"
                        width: parent.width
                        wrapMode: Text.Wrap
                        opacity: titleField.visible ? 0 : 1
                        color: Shell.AppTheme.text
                        font.pixelSize: Shell.AppTheme.fontTitle + 4
                        font.weight: Font.Bold

                        TapHandler { enabled: !scene.capturing; onTapped: report.editTitle() }
                    }
                    TextField {
                        id: titleField

                        objectName: "TitleField"
                        width: parent.width
                        placeholderText: qsTr("Report title")
                        font.pixelSize: Shell.AppTheme.fontTitle
                        opacity: scene.capturing ? 0 : 1
                        onEditingFinished: if (report) report.metitle()
                    }
                }

                Label {
                    objectName: "StampText"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: report ? report.stampText : ""
                    wrapMode: Text.Wrap
                    color: Shell.AppTheme.textSubtle
                    font.pixelSize: Shell.AppTheme.fontCaption
                }

                RoundedImage {
                    id: photoSlot

                    objectName: "PhotoSlot"
                    visible: false
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(width * 0.6, 520)

                    FREEIMAGEMODIFIER { radius: Qt.vector4d(10, 10, 10, 10) }
                    PictureDrop { camera: camera; slot: CameraNative.Photo }
                }
                RoundedImage {
                    id: pictureSlot

                    objectName: "PictureSlot"
                    Layout.fillWidth: true
                    Layout.preferredHeight: hasImage ? Math.min(width * 0.5, 440) : 0

                    FREEIMAGEMODIFIER { radius: Qt.vector4d(10, 10, 10, 10) }
                    PictureDrop { camera: camera; slot: CameraNative.Picture }
                }

                Item { // the note, as the title
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(noteField.visible ? noteField.height : 0, noteLabel.implicitHeight)

                    Label {
                        id: noteLabel

                        objectName: "NoteLabel"
                        width: parent.width
                        wrapMode: Text.Wrap
                        opacity: noteField.visible ? 0 : 1
                        color: Shell.AppTheme.text
                        font.pixelSize: Shell.AppTheme.fontBody + 1

                        TapHandler { enabled: !scene.capturing; onTapped: report.editNote() }
                    }
                    TextArea {
                        id: noteField

                        objectName: "NoteField"
                        width: parent.width
                        height: Math.max(120, implicitHeight)
                        wrapMode: TextEdit.Wrap
                        placeholderText: qsTr("Note")
                        font.pixelSize: Shell.AppTheme.fontBody
                        opacity: scene.capturing ? 0 : 1
                        onEditingFinished: if (report) report.meNote()
                        onCursorRectangleChanged: if (activeFocus) flick.ensureVisible(noteField, cursorRectangle)
                    }
                }
            }
        }
    }

    Item { // the editing controls, hidden while a capture is taken
        id: controls

        objectName: "UIDrawCanvas"
        anchors.fill: parent

        Shell.AppPage {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: Shell.AppTheme.headerHeight
            title: qsTr("Photo report")
            onBackClicked: report.goBack()
        }

        Rectangle {
            id: toolBar

            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: toolColumn.implicitHeight + 2 * Shell.AppTheme.spacingSmall
            color: Shell.AppTheme.background
            border.color: Shell.AppTheme.divider

            ColumnLayout {
                id: toolColumn

                anchors.fill: parent
                anchors.margins: Shell.AppTheme.spacingSmall
                spacing: Shell.AppTheme.spacingSmall

                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        id: statusLabel

                        objectName: "ReportStatus"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: Shell.AppTheme.textSubtle
                        font.pixelSize: Shell.AppTheme.fontCaption
                    }
                    Switch {
                        objectName: "StampSwitch"
                        text: qsTr("Time and place")
                        font.pixelSize: Shell.AppTheme.fontCaption
                        checked: report ? report.stampEnabled : false
                        onToggled: report.stampEnabled = checked
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Shell.AppTheme.spacingSmall

                    PictureButton { id: photoButton; objectName: "PhotoButton"; Layout.fillWidth: true; text: qsTr("Photo"); onClicked: camera.SelectCamera()
                        PictureDrop { camera: camera; slot: CameraNative.Photo } }
                    PictureButton { id: videoButton; objectName: "VideoButton"; Layout.fillWidth: true; text: qsTr("Video"); onClicked: camera.RecordVideo() }
                    PictureButton { id: logoButton; objectName: "LogoButton"; Layout.fillWidth: true; text: qsTr("Logo"); onClicked: camera.SelectImage()
                        PictureDrop { camera: camera; slot: CameraNative.Logo } }
                    PictureButton { id: pictureButton; objectName: "PictureButton"; Layout.fillWidth: true; text: qsTr("Picture"); onClicked: camera.SelectImagecamera()
                        PictureDrop { camera: camera; slot: CameraNative.Picture } }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Shell.AppTheme.spacingSmall

                    Shell.PrimaryButton { objectName: "SaveButton"; Layout.fillWidth: true; implicitWidth: 80; text: qsTr("Save"); onClicked: report.savemyreport() }
                    Shell.PrimaryButton { objectName: "ShareButton"; Layout.fillWidth: true; implicitWidth: 80; text: qsTr("Share"); onClicked: report.sharemyreport() }
                    Shell.PrimaryButton { objectName: "PdfButton"; Layout.fillWidth: true; implicitWidth: 80; outlined: true; text: qsTr("PDF"); onClicked: report.savemypdf() }
                    Shell.PrimaryButton { objectName: "NewReportButton"; Layout.fillWidth: true; implicitWidth: 60; outlined: true; text: qsTr("New"); onClicked: report.loadnewReport() }
                }
            }
        }
    }

    Shell.ConfirmDialog {
        id: discardDialog

        objectName: "DiscardDialog"
        anchors.fill: parent
        z: 10
        yesText: qsTr("Discard")
    }
}
