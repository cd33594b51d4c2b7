#include <gtest/gtest.h>

#include <QTest>

#include "exif_orientation.h"
#include "fake_runner.h"
#include "media_doubles.h"
#include "pictures.h"
#include "platform/media/share_sheet.h"
#include "reports/camera_native.h"
#include "platform/media/media.h"
#include "reports/control_report.h"
#include "reports/picker_screens.h"
#include "shell/ads.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using reports_test::MediaScene;

namespace {

// The report screen with the desktop's own pickers: the real file dialog of the gallery pick.
class ReportBackKey : public MediaScene {
protected:
    void SetUp() override {
        MediaScene::SetUp();
        platform::Media::installPickers(nullptr);
        ASSERT_TRUE(h.load(QStringLiteral("MYReport")));
        h.step(2);
    }
    QString scene() const { return toolkit::SceneManager::activeSceneName(); }
    void escape() {
        QTest::keyClick(&h.window(), Qt::Key_Escape);
        h.step(3);
    }
    // Types into the field, then clicks into the other one.
    void typeAndLeave(const char *field, const QString &text) {
        ASSERT_TRUE(h.type(QLatin1String(field), text));
        ASSERT_TRUE(h.tap(QLatin1String(qstrcmp(field, "TitleField") == 0 ? "NoteField" : "TitleField")));
    }
    QQuickItem *inDialog(const char *name) {
        return toolkit::Objects::findBelow(h.find(QStringLiteral("DiscardDialog")), QLatin1String(name));
    }
};

} // namespace

// Escape closes the picker and the field's edit; the report stays; with something on the page the
// back key asks first, and the question's own Escape is Cancel.
TEST_F(ReportBackKey, EscapeInAPickerOrAFieldKeepsTheReportAndLeavingAsksFirst) {
    typeAndLeave("TitleField", QStringLiteral("Trench 4"));
    ASSERT_TRUE(h.tap(QStringLiteral("PictureButton")));
    h.step(2);
    ASSERT_NE(h.find(QStringLiteral("ImagePicker")), nullptr);
    escape();
    EXPECT_EQ(h.find(QStringLiteral("ImagePicker")), nullptr);
    EXPECT_EQ(scene(), QStringLiteral("MYReport"));
    EXPECT_TRUE(shown("PictureButton")); // the cancelled pick brings its button back
    EXPECT_EQ(text("TitleLabel"), QStringLiteral("Trench 4"));

    // Typing into the note: Escape ends the edit, the text goes onto the page.
    ASSERT_TRUE(h.type(QStringLiteral("NoteField"), QStringLiteral("Shoring checked")));
    escape();
    EXPECT_EQ(scene(), QStringLiteral("MYReport"));
    EXPECT_EQ(text("NoteLabel"), QStringLiteral("Shoring checked"));

    // The back key now asks; Escape on the question cancels it.
    escape();
    EXPECT_EQ(scene(), QStringLiteral("MYReport"));
    ASSERT_TRUE(shown("DiscardDialog"));
    EXPECT_EQ(inDialog("DialogText")->property("text").toString(), QStringLiteral("Discard this report?"));
    escape();
    EXPECT_FALSE(shown("DiscardDialog"));
    EXPECT_EQ(scene(), QStringLiteral("MYReport"));

    // Discard leaves for Start.
    escape();
    EXPECT_EQ(inDialog("YesButton")->property("text").toString(), QStringLiteral("Discard"));
    ASSERT_TRUE(h.tap(inDialog("YesButton")));
    h.step(2);
    EXPECT_EQ(scene(), QStringLiteral("Start"));
}

TEST_F(ReportBackKey, AnEmptyReportLeavesAtOnce) {
    escape();
    EXPECT_EQ(scene(), QStringLiteral("Start"));
}

// A click out of an empty field keeps it; with a text it gives way to the page's label, and a tap
// on the label opens it again with the text.
TEST_F(ReportBackKey, AnEmptyClickOutKeepsTheFieldAndATapOnTheTextEditsItAgain) {
    ASSERT_TRUE(h.tap(QStringLiteral("TitleField")));
    ASSERT_TRUE(h.tap(QStringLiteral("NoteField")));
    ASSERT_TRUE(h.tap(QStringLiteral("TitleField")));
    EXPECT_TRUE(shown("TitleField"));
    EXPECT_TRUE(shown("NoteField"));

    typeAndLeave("TitleField", QStringLiteral("Pit 2"));
    EXPECT_FALSE(shown("TitleField"));
    EXPECT_EQ(text("TitleLabel"), QStringLiteral("Pit 2"));
    ASSERT_TRUE(h.tap(QStringLiteral("TitleLabel")));
    ASSERT_TRUE(shown("TitleField"));
    EXPECT_EQ(text("TitleField"), QStringLiteral("Pit 2"));
    QTest::keyClick(&h.window(), Qt::Key_End);
    ASSERT_TRUE(h.type(QStringLiteral("TitleField"), QStringLiteral(" north")));
    ASSERT_TRUE(h.tap(QStringLiteral("NoteField")));
    EXPECT_EQ(text("TitleLabel"), QStringLiteral("Pit 2 north"));
}

// What the user is told when a picture is refused or nothing can take the share.
TEST_F(ReportBackKey, ARefusedPictureAndAShareWithNoHandlerSaySoOnScreen) {
    const QString damaged = QDir(h.dataDir()).filePath(QStringLiteral("photo.jpg"));
    QByteArray jpeg = reports_test::encode(reports_test::gradient(400, 300), "JPG");
    ASSERT_TRUE(reports_test::writeFile(damaged, jpeg.left(jpeg.size() / 2)));
    auto *camera = h.component<reports::CameraNative>(QStringLiteral("ReportActions"));
    EXPECT_FALSE(camera->dropPicture(reports::CameraNative::Slot::Photo, QUrl::fromLocalFile(damaged)));
    EXPECT_TRUE(text("ReportStatus").startsWith(QStringLiteral("Couldn't use the picture photo.jpg: ")))
        << text("ReportStatus").toStdString();
    EXPECT_FALSE(shown("PhotoSlot"));

    platform::DesktopShare nothingInstalled(std::make_shared<reports_test::FakeRunner>());
    platform::Media::installShare(&nothingInstalled);
    ASSERT_TRUE(h.tap(QStringLiteral("ShareButton")));
    h.step();
    EXPECT_EQ(
        text("ReportStatus"),
        QStringLiteral("The report was not shared: neither xdg-email nor xdg-open is installed (they come "
                       "with xdg-utils)"));
    platform::Media::installShare(&share);
}

// A camera photo dropped onto the photo button fills the slot upright: its EXIF orientation (6:
// turned a quarter clockwise) is applied; a PNG dropped onto the logo slot goes in at the logo's
// limit.
TEST_F(ReportBackKey, DroppedPicturesFillTheirSlotUprightAtTheirLimit) {
    QByteArray jpeg = reports_test::encode(reports_test::gradient(3000, 1500), "JPG");
    ASSERT_TRUE(reports_test::setExifOrientation(jpeg, 6));
    const QString photo = QDir(h.dataDir()).filePath(QStringLiteral("camera.jpg"));
    ASSERT_TRUE(reports_test::writeFile(photo, jpeg));
    const QString logo =
        reports_test::writePicture(QDir(h.dataDir()).filePath(QStringLiteral("logo.png")), 2000, 1000);
    auto *camera = h.component<reports::CameraNative>(QStringLiteral("ReportActions"));
    ASSERT_TRUE(
        camera->dropPicture(reports::CameraNative::Slot::Photo, QVariantList{QUrl::fromLocalFile(photo)}));
    EXPECT_TRUE(shown("PhotoSlot"));
    EXPECT_EQ(h.property(QStringLiteral("PhotoSlot"), "imageSize").toSize(), QSize(1024, 2048));
    EXPECT_FALSE(shown("PhotoButton"));
    ASSERT_TRUE(camera->dropPicture(reports::CameraNative::Slot::Logo, QUrl::fromLocalFile(logo)));
    EXPECT_EQ(h.property(QStringLiteral("LogoSlot"), "imageSize").toSize(), QSize(1024, 512));
    EXPECT_FALSE(reports::CameraNative::acceptsDrop(QUrl(QStringLiteral("https://example.org/a.png"))));
}
