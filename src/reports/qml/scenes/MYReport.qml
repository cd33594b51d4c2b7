import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vextorn.Shell as Shell
import Vextorn.Reports

// The report screen: a page with a logo, a title, a photo, a picture and a note, over a layer of
// controls (header, picture buttons, save, share) that a capture hides for its frame.
Rectangle {
    id: scene

    Material.theme: Shell.AppTheme.dark ? Material.Dark : Material.Light
    objectName: "ReportPage"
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
            reportPage: scene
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
        }
        Clock { clockText: clockLabel; dateText: dateLabel }
    }

    ColumnLayout { // the page as it is captured
        id: page

        anchors.fill: parent
        anchors.topMargin: Shell.AppTheme.headerHeight + Shell.AppTheme.spacingSmall
        anchors.bottomMargin: toolBar.height + Shell.AppTheme.spacingSmall
        anchors.leftMargin: Shell.AppTheme.spacing
        anchors.rightMargin: Shell.AppTheme.spacing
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
                color: Shell.AppTheme.text
                font.pixelSize: Shell.AppTheme.fontTitle + 4
                font.weight: Font.Bold
            }
            TextField {
                id: titleField

                objectName: "TitleField"
                width: parent.width
                placeholderText: qsTr("Report title")
                font.pixelSize: Shell.AppTheme.fontTitle
                opacity: report.capturing ? 0 : 1
                onEditingFinished: report.metitle()
            }
        }

        RoundedImage {
            id: photoSlot

            objectName: "PhotoSlot"
            visible: false
            Layout.fillWidth: true
            Layout.preferredHeight: 220

            FREEIMAGEMODIFIER { radius: Qt.vector4d(10, 10, 10, 10) }
        }
        RoundedImage {
            id: pictureSlot

            objectName: "PictureSlot"
            Layout.fillWidth: true
            Layout.preferredHeight: hasImage ? 180 : 0

            FREEIMAGEMODIFIER { radius: Qt.vector4d(10, 10, 10, 10) }
        }

        Item { // the note, as the title
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                id: noteLabel

                objectName: "NoteLabel"
                width: parent.width
                wrapMode: Text.Wrap
                color: Shell.AppTheme.text
                font.pixelSize: Shell.AppTheme.fontBody + 1
            }
            TextArea {
                id: noteField

                objectName: "NoteField"
                width: parent.width
                height: Math.min(parent.height, Math.max(120, implicitHeight))
                wrapMode: TextEdit.Wrap
                placeholderText: qsTr("Note")
                font.pixelSize: Shell.AppTheme.fontBody
                opacity: report.capturing ? 0 : 1
                onEditingFinished: report.meNote()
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

                Label {
                    id: statusLabel

                    objectName: "ReportStatus"
                    Layout.fillWidth: true
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    color: Shell.AppTheme.textSubtle
                    font.pixelSize: Shell.AppTheme.fontCaption
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Shell.AppTheme.spacingSmall

                    PictureButton { id: photoButton; objectName: "PhotoButton"; Layout.fillWidth: true; text: qsTr("Photo"); onClicked: camera.SelectCamera() }
                    PictureButton { id: videoButton; objectName: "VideoButton"; Layout.fillWidth: true; text: qsTr("Video"); onClicked: camera.RecordVideo() }
                    PictureButton { id: logoButton; objectName: "LogoButton"; Layout.fillWidth: true; text: qsTr("Logo"); onClicked: camera.SelectImage() }
                    PictureButton { id: pictureButton; objectName: "PictureButton"; Layout.fillWidth: true; text: qsTr("Picture"); onClicked: camera.SelectImagecamera() }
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
}
