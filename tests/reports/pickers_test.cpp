#include <gtest/gtest.h>

#include <QUrl>

#include "media_doubles.h"
#include "pictures.h"
#include "reports/camera_native.h"
#include "reports/image_modifier.h"
#include "reports/picker_screens.h"
#include "reports/rounded_image.h"
#include "toolkit/scene_manager.h"

using reports_test::MediaScene;
using testing_support::LogRecorder;

namespace {

class Pickers : public MediaScene {
protected:
    void SetUp() override {
        MediaScene::SetUp();
        ASSERT_TRUE(h.load(QStringLiteral("MYReport")));
        h.step(2);
        photo = reports_test::writePicture(h.dataDir() + QStringLiteral("/photo.png"), 4000, 3000);
        ASSERT_FALSE(photo.isEmpty());
    }
    reports::CameraNative *camera() {
        return h.component<reports::CameraNative>(QStringLiteral("ReportActions"));
    }
    QSize slotSize(const char *slot) { return h.property(QLatin1String(slot), "imageSize").toSize(); }
    QString writeBroken(const char *name, const QByteArray &bytes) {
        const QString path = h.dataDir() + QLatin1Char('/') + QLatin1String(name);
        return reports_test::writeFile(path, bytes) ? path : QString();
    }

    QString photo;
};

} // namespace

// Each source lands in its slot at its size bound and takes the buttons that asked for it away.
TEST_F(Pickers, APickedPictureFillsItsSlotAtItsBoundAndHidesItsButtons) {
    struct Case {
        const char *button, *slot;
        QSize size;
        std::vector<const char *> hidden, kept;
        std::string call;
    };
    for (const Case &c : {
             Case{"PhotoButton",
                  "PhotoSlot",
                  {2048, 1536},
                  {"PhotoButton", "VideoButton"},
                  {"LogoButton", "PictureButton"},
                  "takePicture 2048"},
             Case{"LogoButton",
                  "LogoSlot",
                  {1024, 768},
                  {"LogoButton"},
                  {"PhotoButton", "PictureButton"},
                  "pickImage"},
             Case{"PictureButton",
                  "PictureSlot",
                  {2048, 1536},
                  {"PictureButton", "PhotoButton", "VideoButton"},
                  {"LogoButton"},
                  "pickImage"},
         }) {
        ASSERT_TRUE(h.load(QStringLiteral("MYReport")));
        h.step(2);
        pickers.calls.clear();
        pickers.answer = photo;
        LogRecorder log;
        ASSERT_TRUE(h.tap(QLatin1String(c.button))) << c.button;
        EXPECT_EQ(pickers.calls, std::vector<std::string>{c.call});
        EXPECT_TRUE(shown(c.slot)) << c.slot;
        EXPECT_EQ(slotSize(c.slot), c.size) << c.slot;
        for (const char *b : c.hidden)
            EXPECT_FALSE(shown(b)) << c.button << " hides " << b;
        for (const char *b : c.kept)
            EXPECT_TRUE(shown(b)) << c.button << " keeps " << b;
        EXPECT_EQ(log.count(QStringLiteral("Image path: ") + photo), 1);
        EXPECT_EQ(log.count(QStringLiteral("Permission result: Granted")), 1);
    }
    EXPECT_EQ(pickers.lastTitle, QStringLiteral("Select a PNG image"));
    EXPECT_EQ(pickers.lastType, QStringLiteral("image/png"));
}

// The gallery buttons go as soon as the picker opens; a cancel brings back what was shown before.
TEST_F(Pickers, ACancelledGalleryPickBringsItsButtonsBack) {
    pickers.answer.reset(); // the picker stays open until the test answers
    ASSERT_TRUE(h.tap(QStringLiteral("LogoButton")));
    EXPECT_FALSE(shown("LogoButton"));
    pickers.release(QString());
    EXPECT_TRUE(shown("LogoButton"));
    EXPECT_FALSE(shown("LogoSlot"));

    // With a photo placed the photo button is gone for good; a cancelled picture pick leaves it so.
    pickers.answer = photo;
    ASSERT_TRUE(h.tap(QStringLiteral("PhotoButton")));
    pickers.answer.reset();
    ASSERT_TRUE(h.tap(QStringLiteral("PictureButton")));
    EXPECT_FALSE(shown("PictureButton"));
    pickers.release(QString());
    EXPECT_TRUE(shown("PictureButton"));
    EXPECT_FALSE(shown("PhotoButton"));
    EXPECT_FALSE(h.property(QStringLiteral("PictureSlot"), "hasImage").toBool());

    // Without a photo, both buttons the picture pick hid come back.
    ASSERT_TRUE(h.load(QStringLiteral("MYReport")));
    h.step(2);
    pickers.answer = QString();
    ASSERT_TRUE(h.tap(QStringLiteral("PictureButton")));
    EXPECT_TRUE(shown("PictureButton"));
    EXPECT_TRUE(shown("PhotoButton"));
}

TEST_F(Pickers, ThePhotoButtonDoesNothingWhileTheCameraIsBusy) {
    pickers.busy = true;
    pickers.answer = photo;
    LogRecorder log;
    ASSERT_TRUE(h.tap(QStringLiteral("PhotoButton")));
    EXPECT_TRUE(pickers.calls.empty());
    EXPECT_FALSE(log.contains(QStringLiteral("Permission result: ")));
    EXPECT_FALSE(shown("PhotoSlot"));
}

// A bomb or a cut file is refused with the log line; the slot keeps the picture it had.
TEST_F(Pickers, APictureThatCannotBeLoadedLeavesTheSlotAsItWas) {
    pickers.answer = reports_test::writePicture(h.dataDir() + QStringLiteral("/first.png"), 300, 200);
    ASSERT_TRUE(h.tap(QStringLiteral("PhotoButton")));
    ASSERT_EQ(slotSize("PhotoSlot"), QSize(300, 200));
    const QByteArray png = reports_test::encode(reports_test::gradient(600, 400), "PNG");
    for (const QString &bad : {writeBroken("bomb.png", reports_test::pngClaiming(30000, 30000)),
                               writeBroken("cut.png", png.left(png.size() / 3))}) {
        pickers.answer = bad;
        LogRecorder log;
        camera()->TakePicture(2048);
        EXPECT_EQ(log.count(QStringLiteral("Couldn't load texture from ") + bad), 1) << bad.toStdString();
        EXPECT_EQ(slotSize("PhotoSlot"), QSize(300, 200));
    }
    // A logo that cannot be loaded brings its button back, so another can be picked.
    pickers.answer = writeBroken("cut-logo.png", png.left(png.size() / 3));
    ASSERT_TRUE(h.tap(QStringLiteral("LogoButton")));
    EXPECT_TRUE(shown("LogoButton"));
    EXPECT_FALSE(shown("LogoSlot"));
}

TEST_F(Pickers, ARecordedVideoPlaysFullScreenAndACancelledOneDoesNot) {
    LogRecorder log;
    pickers.answer = QStringLiteral("/tmp/clip one.mp4");
    ASSERT_TRUE(h.tap(QStringLiteral("VideoButton")));
    pickers.answer = QString();
    ASSERT_TRUE(h.tap(QStringLiteral("VideoButton")));
    EXPECT_EQ(pickers.calls, (std::vector<std::string>{"recordVideo", "recordVideo"}));
    EXPECT_EQ(pickers.played, std::vector<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/clip one.mp4"))});
    EXPECT_EQ(log.count(QStringLiteral("Video path: /tmp/clip one.mp4")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Permission result: Granted")), 2);
}

TEST_F(Pickers, TheClockShowsTimeAndDateInTheDevicesLanguage) {
    now = QDateTime(QDate(2024, 3, 9), QTime(7, 5, 9));
    h.step();
    EXPECT_EQ(text("ClockText"), QStringLiteral("07:05:09"));
    EXPECT_EQ(text("DateText"), QStringLiteral("09 March 2024"));
}

// On the desktop the capture screen is drawn over the scene; here there is no camera to show.
TEST_F(Pickers, TheCaptureScreenSaysNoCameraAndACancelFreesTheCamera) {
    if (reports::PickerScreen::hasCamera())
        GTEST_SKIP() << "this machine has a camera";
    platform::Media::installPickers(nullptr);
    LogRecorder log;
    ASSERT_TRUE(h.tap(QStringLiteral("PhotoButton")));
    h.step();
    ASSERT_TRUE(shown("CameraCapture"));
    EXPECT_TRUE(shown("NoCameraText"));
    EXPECT_TRUE(platform::Media::pickers().isCameraBusy());
    ASSERT_TRUE(h.tap(QStringLiteral("CancelCaptureButton")));
    h.step();
    EXPECT_FALSE(platform::Media::pickers().isCameraBusy());
    EXPECT_EQ(h.find(QStringLiteral("CameraCapture")), nullptr);
    EXPECT_EQ(log.count(QStringLiteral("Image path: ")), 1);
    EXPECT_TRUE(shown("PhotoButton"));

    // Leaving the scene with the capture screen open frees the camera too.
    ASSERT_TRUE(h.tap(QStringLiteral("PhotoButton")));
    ASSERT_TRUE(platform::Media::pickers().isCameraBusy());
    ASSERT_TRUE(h.load(QStringLiteral("Start")));
    h.step();
    EXPECT_FALSE(platform::Media::pickers().isCameraBusy());
}

namespace {
bool loadFixture(testing_support::SceneHarness &h, const QString &file) {
    auto list = toolkit::SceneManager::buildList();
    if (toolkit::SceneManager::indexOf(file) < 0) {
        list.push_back({file, QUrl::fromLocalFile(QStringLiteral(REPORTS_FIXTURES_DIR "/") + file)});
        toolkit::SceneManager::setBuildList(list);
    }
    return h.load(file);
}
} // namespace

// Declared radii below 0 become 0; radii written while the screen runs are kept as given, and the
// picture is drawn with its corners cut.
TEST_F(Pickers, ANegativeRadiusInTheSceneBecomesZeroAndTheCornersAreCut) {
    ASSERT_TRUE(loadFixture(h, QStringLiteral("RoundedFixture.qml")));
    h.step();
    auto *modifier = h.component<reports::FREEIMAGEMODIFIER>(QStringLiteral("Rounded"));
    ASSERT_NE(modifier, nullptr);
    EXPECT_EQ(modifier->Radius(), QVector4D(0, 30, 0, 30));

    auto *image = qobject_cast<reports::RoundedImage *>(h.find(QStringLiteral("Rounded")));
    ASSERT_NE(image, nullptr);
    QImage red(50, 50, QImage::Format_RGB32);
    red.fill(Qt::red);
    image->setImage(red);
    h.step();
    const QImage frame = h.grab();
    const qreal dpr = h.window().devicePixelRatio();
    auto at = [&](int x, int y) { return QColor(frame.pixel(int(x * dpr), int(y * dpr))); };
    EXPECT_EQ(at(70, 70), QColor(Qt::red));    // the middle
    EXPECT_EQ(at(21, 21), QColor(Qt::red));    // top-left: radius 0, square
    EXPECT_EQ(at(118, 21), QColor(Qt::white)); // top-right: radius 30, cut
    EXPECT_EQ(at(118, 118), QColor(Qt::red));  // bottom-right: radius 0

    modifier->setRadius(QVector4D(-5, 1, 2, 3));
    EXPECT_EQ(modifier->Radius(), QVector4D(-5, 1, 2, 3));
    EXPECT_EQ(image->cornerRadii(), QVector4D(0, 1, 2, 3));
}

// On the desktop the gallery is a file dialog for PNG pictures; closing it is a cancel.
TEST_F(Pickers, TheDesktopGalleryPickerIsAFileDialogForPngPictures) {
    platform::Media::installPickers(nullptr);
    ASSERT_TRUE(h.tap(QStringLiteral("LogoButton")));
    h.step(2);
    auto *picker = h.component<reports::PickerScreen>(QStringLiteral("ImagePicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title, QStringLiteral("Select a PNG image"));
    EXPECT_EQ(picker->nameFilters, QStringList{QStringLiteral("PNG images (*.png)")});
    QObject *dialog = nullptr;
    for (QObject *child : h.find(QStringLiteral("ImagePicker"))->children())
        if (child->metaObject()->indexOfProperty("nameFilters") >= 0 && child != picker)
            dialog = child;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Select a PNG image"));
    EXPECT_FALSE(shown("LogoButton"));

    // The user picks a file: the dialog answers with its URL.
    picker->finish(QUrl::fromLocalFile(photo));
    h.step();
    EXPECT_EQ(h.property(QStringLiteral("LogoSlot"), "imageSize").toSize(), QSize(1024, 768));
    EXPECT_EQ(h.find(QStringLiteral("ImagePicker")), nullptr);
}
