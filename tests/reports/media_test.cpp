/*
 * Runs the media services against real files in a temporary folder and against doubles for the
 * programs and screens they would start. Outcomes arrive through callbacks that store them in
 * local variables. The gallery, share and picker tests read those variables straight after the
 * call, so they also require the answer to come before it returns or, for a camera screen, when
 * the test gives it. Only the process runner starts real programs, and its test has to turn an
 * event loop until the exit status arrives.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "pictures.h"
#include "platform/media/gallery.h"
#include "platform/media/image_loader.h"
#include "platform/media/media_pickers.h"
#include "platform/media/share_sheet.h"
#include "fake_runner.h"
#include "support/qt_printers.h"

using platform::DesktopPickers;
using platform::DesktopShare;
using platform::FolderGallery;
using platform::GallerySaveResult;
using platform::ImageLoader;

namespace {

class Pictures : public ::testing::Test {
protected:
    // Only builds a name and creates nothing, which is why missing.png can stand for an absent
    // file.
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

// Larger pictures come out with their longest side at the bound and their aspect kept; smaller ones
// as they are.
TEST_F(Pictures, LoadingScalesToTheLongestSide) {
    const QString photo = reports_test::writePicture(path("photo.png"), 4000, 3000);
    const QString portrait = reports_test::writePicture(path("portrait.jpg"), 1500, 3000, "JPG");
    const QString small = reports_test::writePicture(path("small.png"), 300, 200);
    struct Case {
        QString file;
        int maxSide;
        QSize expected;
    };
    // The longer side sets the scale: 4000 x 3000 at 2048 gives 3000 * 2048 / 4000 = 1536 for the
    // height, while the portrait gives 1500 * 2048 / 3000 = 1024 for the width. The small picture
    // is not enlarged to 1024, and a bound of 0 means no scaling.
    for (const Case &c :
         {Case{photo, 2048, {2048, 1536}}, Case{photo, 1024, {1024, 768}}, Case{portrait, 2048, {1024, 2048}},
          Case{small, 1024, {300, 200}}, Case{photo, 0, {4000, 3000}}}) {
        QString error;
        const QImage image = ImageLoader::load(c.file, c.maxSide, &error);
        EXPECT_EQ(image.size(), c.expected)
            << c.file.toStdString() << " at " << c.maxSide << ": " << error.toStdString();
    }
}

// What must never reach the decoder whole, or comes out broken: each is refused with a reason.
TEST_F(Pictures, DamagedAndHostileFilesAreRefusedWithAReason) {
    ASSERT_TRUE(reports_test::writeFile(path("bomb.png"), reports_test::pngClaiming(20000, 20000)));
    const QByteArray png = reports_test::encode(reports_test::gradient(800, 600), "PNG");
    // The first half still has an intact header with a plausible size, so this damage shows only
    // when the pixel data is decoded.
    ASSERT_TRUE(reports_test::writeFile(path("cut.png"), png.left(png.size() / 2)));
    const QByteArray jpg = reports_test::encode(reports_test::gradient(800, 600), "JPG");
    // libjpeg fills in the missing part of a cut JPEG and merely warns, so getting an image from
    // the decoder does not prove that the file was whole.
    ASSERT_TRUE(reports_test::writeFile(path("cut.jpg"), jpg.left(jpg.size() / 2)));
    ASSERT_TRUE(reports_test::writeFile(path("text.png"), "not a picture at all"));
    for (const char *name : {"bomb.png", "cut.png", "cut.jpg", "text.png", "missing.png"}) {
        // Declared inside the loop so that the reason for one file cannot satisfy the check for
        // the next.
        QString error;
        EXPECT_TRUE(ImageLoader::load(path(name), 2048, &error).isNull()) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    // The header check alone stops the bomb: its claim is over the pixel bound.
    QString error;
    ImageLoader::load(path("bomb.png"), 2048, &error);
    EXPECT_TRUE(error.contains(QStringLiteral("20000 x 20000"))) << error.toStdString();
    // A whole JPEG with data after its end (a camera's trailer) still loads.
    ASSERT_TRUE(reports_test::writeFile(path("trailer.jpg"), jpg + QByteArray("TRAILER", 7)));
    // The end marker is not in the last two bytes here, so a test for cut files cannot simply look
    // for it there.
    EXPECT_EQ(ImageLoader::load(path("trailer.jpg"), 2048).size(), QSize(800, 600));
}

namespace {
// Keeps the latest result and counts the answers, so that a missing or repeated callback shows up
// as well as a wrong one.
struct Saved {
    int calls = 0;
    GallerySaveResult last;
    platform::Gallery::Done done() {
        // The callback points at this object, so a Saved has to stay in place until the gallery
        // has answered.
        return [this](const GallerySaveResult &r) {
            ++calls;
            last = r;
        };
    }
};
} // namespace

TEST_F(Pictures, TheGalleryNeverOverwritesAndNumbersTheNextSaves) {
    FolderGallery gallery(dir.path());
    Saved saved;
    std::vector<QString> paths;
    for (const char *content : {"first", "second", "third"}) {
        // The returned word is checked apart from the outcome of the save, which is read from the
        // callback's result.
        EXPECT_EQ(gallery.saveFile(content, QStringLiteral("My Report"),
                                   QStringLiteral("MyReport.png09 March 2024"), QStringLiteral(".png"),
                                   saved.done()),
                  QStringLiteral("Granted"));
        ASSERT_TRUE(saved.last.success) << saved.last.error.toStdString();
        paths.push_back(saved.last.path);
    }
    const QString album = dir.filePath(QStringLiteral("My Report"));
    // The .png inside the name is plain text: the suffix is still added, and the number goes
    // between the two. Numbering starts at 2 because the first save has the bare name.
    EXPECT_EQ(paths, (std::vector<QString>{album + QStringLiteral("/MyReport.png09 March 2024.png"),
                                           album + QStringLiteral("/MyReport.png09 March 2024 (2).png"),
                                           album + QStringLiteral("/MyReport.png09 March 2024 (3).png")}));
    // Distinct paths alone would not show that the first file survived the later saves, so its
    // content is read back.
    QFile first(paths[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("first"));
    EXPECT_EQ(QDir(album).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(saved.calls, 3);
}

TEST_F(Pictures, ASaveIntoAnUnwritablePlaceFailsWithTheReasonAndLeavesNoFile) {
    // A folder below a plain file can be made by nobody, root included.
    ASSERT_TRUE(reports_test::writeFile(path("plain"), "x"));
    FolderGallery gallery(path("plain") + QStringLiteral("/Pictures"));
    Saved saved;
    gallery.saveImageToGallery(reports_test::gradient(10, 10), QStringLiteral("My Report"),
                               QStringLiteral("R"), QStringLiteral(".png"), saved.done());
    // A failure must answer exactly once too; without an answer, the checks below would only see a
    // default result.
    ASSERT_EQ(saved.calls, 1);
    EXPECT_FALSE(saved.last.success);
    EXPECT_FALSE(saved.last.error.isEmpty());
    // The result names the file that was meant to be written even though the save failed.
    EXPECT_EQ(saved.last.path, path("plain") + QStringLiteral("/Pictures/My Report/R.png"));
    EXPECT_FALSE(QFileInfo::exists(saved.last.path));
}

// Without a root of its own the gallery follows the desktop's pictures folder (user-dirs.dirs).
TEST_F(Pictures, TheDefaultGalleryIsTheXdgPicturesFolder) {
    // The environment belongs to the whole process, so the old value is put back at the end. A
    // null array means the variable was not set, which is why the restore then unsets it instead
    // of storing an empty value.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QString pictures = path("Bilder");
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(QDir().mkpath(path("config")));
    ASSERT_TRUE(reports_test::writeFile(path("config/user-dirs.dirs"),
                                        "XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n"));
    qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
    // Created after the variable is set, so the test's folder is found whether the lookup happens
    // here or in albumFolder.
    FolderGallery gallery;
    // EXPECT lets the test go on to the restore below, where ASSERT would return first.
    EXPECT_EQ(gallery.albumFolder(QStringLiteral("My Report")), pictures + QStringLiteral("/My Report"));
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST(DesktopShare, MailsTheFileWhereItCanAndOpensItsFolderOtherwise) {
    // The space in the name shows that the path travels as one argument, with no quoting added.
    const QString file = QStringLiteral("/tmp/cache/shared img.png");
    const QStringList mailArgs{QStringLiteral("--subject"), QStringLiteral("Subject goes here"),
                               QStringLiteral("--body"),    QStringLiteral("My Report!09 March 2024"),
                               QStringLiteral("--attach"),  file};
    // The fallback opens the folder that holds the file, given as a URL, and not the file itself.
    const QStringList openArgs{QStringLiteral("file:///tmp/cache")};
    struct Case {
        // Program name to the exit status it will give; a program left out counts as not
        // installed.
        std::map<QString, int> installed;
        std::vector<QString> programsRun;
        QString result, target;
        QString reason = {}; // what the user is told when nothing was shared
    };
    const QString mail = QStringLiteral("xdg-email"), open = QStringLiteral("xdg-open");
    // Mail is tried first, and its success ends the matter. A failing mail program (status 3) or a
    // missing one leads to opening the folder, which still counts as shared. Only when that fails
    // too (status 4), or neither program exists, is the result NotShared with a reason.
    for (const Case &c : {
             Case{{{mail, 0}, {open, 0}}, {mail}, QStringLiteral("Shared"), mail},
             Case{{{mail, 3}, {open, 0}},
                  {mail, open},
                  QStringLiteral("Shared"),
                  QStringLiteral("file manager")},
             Case{{{open, 0}}, {open}, QStringLiteral("Shared"), QStringLiteral("file manager")},
             Case{{{open, 4}},
                  {open},
                  QStringLiteral("NotShared"),
                  QStringLiteral("file manager"),
                  QStringLiteral("xdg-open ended with status 4")},
             Case{{},
                  {},
                  QStringLiteral("NotShared"),
                  QString(),
                  QStringLiteral("neither xdg-email nor xdg-open is installed (they come with xdg-utils)")},
         }) {
        // The test keeps its own reference to read the recorded runs. The fake answers inside run,
        // so the results are complete when share returns.
        auto runner = std::make_shared<reports_test::FakeRunner>();
        runner->exitCodes = c.installed;
        DesktopShare share(runner);
        std::vector<platform::ShareResult> results;
        share.share(file, QStringLiteral("Subject goes here"), QStringLiteral("My Report!09 March 2024"),
                    [&](const platform::ShareResult &r) { results.push_back(r); });
        // One answer is due even when two programs ran, as in the case where mail fails first.
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].name, c.result);
        EXPECT_EQ(results[0].target, c.target);
        EXPECT_EQ(results[0].reason, c.reason);
        // Stops on a length mismatch, since the loop indexes both lists together.
        ASSERT_EQ(runner->runs.size(), c.programsRun.size());
        for (std::size_t i = 0; i < runner->runs.size(); ++i) {
            EXPECT_EQ(runner->runs[i].program, QStringLiteral("/usr/bin/") + c.programsRun[i]);
            EXPECT_EQ(runner->runs[i].arguments, c.programsRun[i] == mail ? mailArgs : openArgs);
        }
    }
}

// The real runner reports how a program ended, and -1 for one that cannot start.
TEST(ProcessRunner, ReportsTheExitStatusFromTheEventLoop) {
    platform::ProcessRunner runner;
    // An empty name stands for the program that cannot start; it skips find and uses a path that
    // does not exist.
    for (auto [program, expected] : {std::pair{"true", 0}, std::pair{"false", 1}, std::pair{"", -1}}) {
        const QString path =
            *program ? runner.find(QString::fromLatin1(program)) : QStringLiteral("/no/such/program");
        ASSERT_FALSE(path.isEmpty()) << program;
        // -2 is none of the expected values, so a runner that never answers is told apart from one
        // reporting -1.
        int code = -2;
        QEventLoop loop;
        // Ends the wait after ten seconds if no answer comes, so the test fails instead of
        // hanging.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        runner.run(path, {}, [&](int c) {
            code = c;
            loop.quit();
        });
        loop.exec();
        EXPECT_EQ(code, expected) << program;
    }
}

namespace {
// Holds each callback unanswered, so the test decides when a screen closes and can look at the
// pickers while it is open.
class RecordingScreens : public platform::PickerScreens {
public:
    std::vector<platform::MediaPickers::PathDone> opened;
    QString lastOutput;
    QStringList lastFilters;
    void openCamera(Capture, const QString &outputPath, platform::MediaPickers::PathDone done) override {
        lastOutput = outputPath;
        opened.push_back(std::move(done));
    }
    void openFileDialog(const QString &, const QStringList &filters,
                        platform::MediaPickers::PathDone done) override {
        lastFilters = filters;
        opened.push_back(std::move(done));
    }
    void playVideo(const QUrl &) override {}
};
} // namespace

TEST(DesktopPickers, TheCameraIsBusyUntilItsScreenAnswersAndASecondCaptureIsCancelled) {
    RecordingScreens screens;
    DesktopPickers pickers(&screens);
    EXPECT_FALSE(pickers.isCameraBusy());
    std::vector<QString> answers;
    pickers.takePicture(2048, [&](const QString &p) { answers.push_back(p); });
    EXPECT_TRUE(pickers.isCameraBusy());
    // The refused capture is answered at once with an empty path, hence "second:" with nothing
    // after it, and opens no screen of its own.
    pickers.recordVideo([&](const QString &p) { answers.push_back(QStringLiteral("second:") + p); });
    EXPECT_EQ(screens.opened.size(), 1u);
    EXPECT_EQ(answers, (std::vector<QString>{QStringLiteral("second:")}));
    // Answering the first capture frees the camera and passes on the path the screen gave, not the
    // output path proposed to it.
    screens.opened[0](QStringLiteral("/tmp/photo.jpg"));
    EXPECT_FALSE(pickers.isCameraBusy());
    EXPECT_EQ(answers.back(), QStringLiteral("/tmp/photo.jpg"));
    EXPECT_TRUE(QFileInfo(screens.lastOutput).fileName().startsWith(QStringLiteral("photo-")));

    pickers.pickImage(QStringLiteral("Select a PNG image"), QStringLiteral("image/png"),
                      [](const QString &) {});
    // The MIME type image/png has become a name filter that the file dialog can use.
    EXPECT_EQ(screens.lastFilters, QStringList{QStringLiteral("PNG images (*.png)")});
    EXPECT_FALSE(pickers.isCameraBusy()); // the gallery is no camera
}

TEST(DesktopPickers, WithoutScreensEveryPickIsCancelledAtOnce) {
    DesktopPickers pickers;
    int cancelled = 0;
    // Adds one for an empty path and nothing otherwise, so a total of 3 means that all three calls
    // were answered as cancelled before returning.
    auto count = [&](const QString &p) { cancelled += p.isEmpty(); };
    pickers.takePicture(2048, count);
    pickers.recordVideo(count);
    pickers.pickImage(QStringLiteral("Select a PNG image"), QStringLiteral("image/png"), count);
    EXPECT_EQ(cancelled, 3);
    // A capture cancelled for want of a screen must not leave the camera marked busy.
    EXPECT_FALSE(pickers.isCameraBusy());
}
