/*
 * Drives the "MYReport" scene with taps and typed text and checks what comes out: PNG and PDF
 * files in the album folder, hand-overs to a share target, log lines and the status text.
 * ReportScreen loads the scene before each of its tests and adds helpers that type, locate an item
 * and read a saved picture back, whose pixels are then counted by colour. Tests that need another
 * gallery, share target or picker install it through platform::Media before the tap that uses it.
 * The expected names and texts hold only while the screen takes 9 March 2024 as the day.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTest>

#include "fake_runner.h"
#include "media_doubles.h"
#include "pdf_text.h"
#include "pictures.h"
#include "reports/control_report.h"
#include "reports/picker_screens.h"
#include "toolkit/scene_manager.h"

using reports_test::MediaScene;
using testing_support::LogRecorder;

namespace {

// Colours of the theme: the page's text, the controls' accent and the page.
const QColor kText(0x1d, 0x27, 0x33);
// Counting this colour tells whether controls are in an image: over 100 pixels in the live window,
// 0 in a saved picture.
const QColor kAccent(0x2e, 0x7d, 0xd7);
const QColor kPage(0xff, 0xff, 0xff);

// Compares each channel by itself, limits included, and ignores alpha. With the default tolerance
// the accent's red, 0x2e or 46, matches from 36 to 56, so slight rendering differences pass while
// strongly blended edge pixels of text don't count.
bool near(QRgb p, const QColor &c, int tolerance = 10) {
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance &&
           std::abs(qBlue(p) - c.blue()) <= tolerance;
}

int countNear(const QImage &image, const QRect &area, const QColor &c) {
    int n = 0;
    // Clipping keeps pixel() inside the image. An area wholly outside, or a null image, leaves an
    // empty rectangle whose bottom lies above its top, so the loops don't run and the count is 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixel(x, y), c);
    return n;
}

class ReportScreen : public MediaScene {
protected:
    void SetUp() override {
        // The base goes first because the lines below already use its h. If the scene doesn't
        // load, the fatal failure in SetUp makes gtest skip the test body.
        MediaScene::SetUp();
        ASSERT_TRUE(h.load(QStringLiteral("MYReport")));
        h.step(2);
    }
    // Lets a test call the report's own methods, such as loadnewReport() and meNote(), without a
    // button. It looks the component up on each call, so a test needn't hold a pointer across a
    // scene change.
    reports::ControlReport *report() {
        return h.component<reports::ControlReport>(QStringLiteral("ReportActions"));
    }

    // Types into a field and ends the edit with Enter, as a user does.
    void typeAndEnter(const char *field, const QString &text) {
        // A failed ASSERT_TRUE leaves only this helper: Enter isn't sent, but the calling test
        // runs on, already marked as failed.
        ASSERT_TRUE(h.type(QLatin1String(field), text));
        // The key goes to the window, which passes it to the focused item, so the field must still
        // have the focus here.
        QTest::keyClick(&h.window(), Qt::Key_Return);
        h.step();
    }
    // The name must belong to an item in the loaded scene. The result is in scene units, so using
    // it on a picture takes a device pixel ratio of 1.
    QRect sceneRect(const char *name) {
        QQuickItem *item = h.find(QLatin1String(name));
        // toAlignedRect() rounds outwards, so no edge pixel of the item is lost: an item from x
        // 10.4 to 30.4 gives columns 10 up to 31.
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
    }
    // The index follows the order of albumFiles(). With too few files the result is a null image,
    // in which countNear finds 0 pixels, so a check for "more than" some pixels fails instead of
    // crashing.
    QImage savedPicture(int index = 0) {
        const QStringList files = albumFiles();
        if (index >= files.size())
            return {};
        return QImage(album() + QLatin1Char('/') + files[index]);
    }
};

} // namespace

// The picture shows the typed title and none of the controls; the controls are back afterwards.
TEST_F(ReportScreen, TheCaptureHidesTheControlsForItsFrameOnly) {
    LogRecorder log;
    typeAndEnter("TitleField", QStringLiteral("Trench 4 inspection"));
    EXPECT_EQ(text("TitleLabel"), QStringLiteral("Trench 4 inspection"));
    // Ending the edit swaps the field for the label, so the title can't be typed again on this
    // page.
    EXPECT_FALSE(shown("TitleField"));
    // The screen as the user sees it has the controls.
    EXPECT_GT(countNear(h.grab(), h.grab().rect(), kAccent), 100);

    // No step follows the tap: the capture, the file and the return of the controls must all be
    // finished when tap() comes back.
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    EXPECT_TRUE(shown("UIDrawCanvas"));
    EXPECT_TRUE(shown("SaveButton"));

    // The date goes behind "MyReport.png" and the extension follows once more, so the first ".png"
    // is just part of the name.
    ASSERT_EQ(albumFiles(), QStringList{QStringLiteral("MyReport.png09 March 2024.png")});
    const QImage picture = savedPicture();
    // The picture is in device pixels: a window of 800 by 600 at ratio 2 gives 1600 by 1200. This
    // check also catches a null picture, for which the accent count of 0 below would hold as well.
    EXPECT_EQ(picture.size(), h.window().size() * h.window().devicePixelRatio());
    EXPECT_FALSE(picture.hasAlphaChannel());
    EXPECT_GT(countNear(picture, sceneRect("TitleLabel"), kText), 50);
    EXPECT_EQ(countNear(picture, picture.rect(), kAccent), 0);
    // Where the header bar was, the page shows through.
    const QRect header(QPoint(0, 0), QSize(picture.width(), 50));
    // All pixels of the strip must match: for a picture 800 wide that is 800 * 50 = 40000, so a
    // single pixel left over from the bar fails the test.
    EXPECT_EQ(countNear(picture, header, kPage), header.width() * header.height());

    const QString path = album() + QStringLiteral("/MyReport.png09 March 2024.png");
    EXPECT_EQ(log.count(QStringLiteral("Media save result: True ") + path), 1);
    EXPECT_EQ(log.count(QStringLiteral("Permission result: Granted")), 1);
    EXPECT_TRUE(text("ReportStatus").contains(QStringLiteral("My Report")))
        << text("ReportStatus").toStdString();
}

// A title typed but not yet ended (no Enter, still focused) is on the picture too.
TEST_F(ReportScreen, TextStillBeingTypedGoesOntoThePage) {
    // Plain type() leaves the edit open, unlike typeAndEnter, so the save itself has to move the
    // field's text into the label before the capture.
    ASSERT_TRUE(h.type(QStringLiteral("TitleField"), QStringLiteral("Unfinished")));
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    EXPECT_EQ(text("TitleLabel"), QStringLiteral("Unfinished"));
    EXPECT_GT(countNear(savedPicture(), sceneRect("TitleLabel"), kText), 50);
}

// A second save on the same day gets " (2)" instead of replacing the first. On the desktop the
// number stands before the closing extension; on a phone the name ends with the date, so the
// number comes last.
TEST_F(ReportScreen, SavesOnOneDayKeepEveryFileInEveryLanguage) {
    struct Case {
        QLocale::Language language;
        bool phone;
        // In the order albumFiles() gives them: the space in " (2).png" sorts before the dot of
        // ".png", so the second save is listed first. Without an extension the shorter name comes
        // first.
        QStringList files;
    };
    // A default-constructed QLocale takes the current default, which the loop changes and the end
    // of the test puts back.
    const QLocale old;
    for (const Case &c : {Case{QLocale::English,
                               false,
                               {QStringLiteral("MyReport.png09 March 2024 (2).png"),
                                QStringLiteral("MyReport.png09 March 2024.png")}},
                          Case{QLocale::German,
                               false,
                               {QStringLiteral("MyReport.png09 März 2024 (2).png"),
                                QStringLiteral("MyReport.png09 März 2024.png")}},
                          Case{QLocale::English,
                               true,
                               {QStringLiteral("MyReport.png09 March 2024"),
                                QStringLiteral("MyReport.png09 March 2024 (2)")}}}) {
        // Without this the files of the case before would turn up in the next list too.
        QDir(album()).removeRecursively();
        // The month's name in the file comes from the default locale, hence "März" in the German
        // case.
        QLocale::setDefault(QLocale(c.language));
        h.platform().setPhone(c.phone);
        ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
        ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
        EXPECT_EQ(albumFiles(), c.files) << c.language << c.phone;
    }
    QLocale::setDefault(old);
    h.platform().setPhone(false);
}

TEST_F(ReportScreen, AFailedSaveIsLoggedWithItsReasonShownAndTheControlsComeBack) {
    // A plain file stands where a parent folder is needed, so nothing can be created below it.
    // Unlike removed write permission, this also stops a user with full rights.
    ASSERT_TRUE(reports_test::writeFile(h.dataDir() + QStringLiteral("/plain"), "x"));
    platform::FolderGallery blocked(h.dataDir() + QStringLiteral("/plain/Pictures"));
    platform::Media::installGallery(&blocked);
    LogRecorder log;
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    const QString path =
        h.dataDir() + QStringLiteral("/plain/Pictures/My Report/MyReport.png09 March 2024.png");
    const auto &lines = log.lines();
    // Searches for the line instead of counting it, because its position is needed: the reason
    // must come directly after it.
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const auto &l) {
        return l.message == QStringLiteral("Media save result: False ") + path;
    });
    ASSERT_NE(it, lines.end());
    // Both asserts have to end the test here, since the next check reads the element behind the
    // one found.
    ASSERT_NE(it + 1, lines.end());
    EXPECT_FALSE((it + 1)->message.isEmpty()); // the reason, on a line of its own
    EXPECT_TRUE(text("ReportStatus").startsWith(QStringLiteral("Couldn't save")))
        << text("ReportStatus").toStdString();
    EXPECT_TRUE(shown("UIDrawCanvas"));
}

// Each share writes "shared img.png" afresh and hands it over with the subject and the dated text.
TEST_F(ReportScreen, EveryShareOverwritesTheSharedFileAndHandsItOver) {
    LogRecorder log;
    typeAndEnter("TitleField", QStringLiteral("First"));
    ASSERT_TRUE(h.tap(QStringLiteral("ShareButton")));
    // After Enter the title field is hidden, so the second title needs a new page to be typed on.
    report()->loadnewReport();
    h.step(2);
    typeAndEnter("TitleField", QStringLiteral("Second, a longer title"));
    ASSERT_TRUE(h.tap(QStringLiteral("ShareButton")));

    const QString file = h.platform().folders().temporaryCachePath + QStringLiteral("/shared img.png");
    ASSERT_EQ(share.calls.size(), 2u);
    // The double keeps the file's bytes for each call, so the first picture can still be checked
    // and compared after the second share has replaced the file.
    for (const auto &call : share.calls) {
        EXPECT_EQ(call.file, file);
        EXPECT_EQ(call.subject, QStringLiteral("Subject goes here"));
        EXPECT_EQ(call.text, QStringLiteral("My Report!09 March 2024"));
        EXPECT_FALSE(QImage::fromData(call.content, "PNG").isNull());
    }
    EXPECT_NE(share.calls[0].content, share.calls[1].content);
    QFile onDisk(file);
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    // Byte for byte the second picture: nothing of the first may remain, even if that one was
    // longer.
    EXPECT_EQ(onDisk.readAll(), share.calls[1].content);
    EXPECT_EQ(log.count(QStringLiteral("Share result: Shared, selected app: recording")), 2);
    EXPECT_TRUE(albumFiles().isEmpty()); // a share saves nothing into the gallery
}

// The controls come back when the mail program has been started, not when it has finished.
TEST_F(ReportScreen, TheControlsComeBackWithoutWaitingForTheHandOver) {
    auto runner = std::make_shared<reports_test::FakeRunner>();
    runner->exitCodes = {{QStringLiteral("xdg-email"), 0}};
    // The fake holds back the program's end in pending until the test calls it, which separates
    // "started" from "finished".
    runner->answerLater = true;
    platform::DesktopShare desktop(runner);
    platform::Media::installShare(&desktop);
    LogRecorder log;
    ASSERT_TRUE(h.tap(QStringLiteral("ShareButton")));
    EXPECT_TRUE(shown("UIDrawCanvas"));
    ASSERT_EQ(runner->runs.size(), 1u);
    EXPECT_TRUE(runner->runs[0].arguments.contains(h.platform().folders().temporaryCachePath +
                                                   QStringLiteral("/shared img.png")));
    // The program has started but not ended, so no result may be logged although the controls are
    // already back.
    EXPECT_FALSE(log.contains(QStringLiteral("Share result: ")));
    // Plays the end of the program with the exit code 0 set above; only now is the result logged.
    runner->pending.at(0)();
    EXPECT_EQ(log.count(QStringLiteral("Share result: Shared, selected app: xdg-email")), 1);
    // desktop is destroyed with this test, so the fixture's own double is installed again.
    platform::Media::installShare(&share);
}

// The file is written before the hand-over. When that fails the share target isn't called at all,
// and the failure shows in the log and the status text.
TEST_F(ReportScreen, ASharedFileThatCannotBeWrittenHandsNothingOver) {
    // A folder where the file should be: no one can replace it with a file.
    ASSERT_TRUE(QDir().mkpath(h.platform().folders().temporaryCachePath + QStringLiteral("/shared img.png")));
    LogRecorder log;
    ASSERT_TRUE(h.tap(QStringLiteral("ShareButton")));
    EXPECT_TRUE(share.calls.empty());
    EXPECT_TRUE(log.contains(QStringLiteral("Couldn't write ")));
    EXPECT_TRUE(text("ReportStatus").startsWith(QStringLiteral("Couldn't share")))
        << text("ReportStatus").toStdString();
    EXPECT_TRUE(shown("UIDrawCanvas"));
}

// Right-to-left and CJK titles and notes reach the page as typed.
TEST_F(ReportScreen, ArabicAndJapaneseTextIsPlacedOnThePage) {
    const QString arabic = QStringLiteral("تقرير الموقع");
    const QString japanese = QStringLiteral("現場の報告書");
    typeAndEnter("TitleField", arabic);
    ASSERT_TRUE(h.type(QStringLiteral("NoteField"), japanese));
    // Places the note by a direct call, where the title above was placed with Enter.
    report()->meNote();
    h.step();
    EXPECT_EQ(text("TitleLabel"), arabic);
    EXPECT_EQ(text("NoteLabel"), japanese);
    // A matching text alone doesn't prove that anything was laid out; a content width above 20
    // does.
    for (const char *label : {"TitleLabel", "NoteLabel"})
        EXPECT_GT(h.property(QLatin1String(label), "contentWidth").toDouble(), 20) << label;
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    EXPECT_GT(countNear(savedPicture(), sceneRect("TitleLabel"), kText), 30);
}

TEST_F(ReportScreen, SaveAsPdfWritesOnePageWithTheTitleBesideThePictures) {
    LogRecorder log;
    typeAndEnter("TitleField", QStringLiteral("Culvert survey"));
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("PdfButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("PdfButton")));
    // Numbers are counted per extension: the PNG saved first doesn't push the first PDF to " (2)",
    // only the second PDF gets it.
    EXPECT_EQ(albumFiles(), (QStringList{QStringLiteral("MyReport.png09 March 2024 (2).pdf"),
                                         QStringLiteral("MyReport.png09 March 2024.pdf"),
                                         QStringLiteral("MyReport.png09 March 2024.png")}));
    QFile pdf(album() + QStringLiteral("/MyReport.png09 March 2024.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // simplified() below turns each run of white space into one space, so a title still matches
    // when the PDF's text breaks between its words.
    const reports_test::PdfText content(pdf.readAll());
    EXPECT_EQ(content.pages(), 1);
    EXPECT_TRUE(content.text().simplified().contains(QStringLiteral("Culvert survey")))
        << content.text().toStdString();
    EXPECT_TRUE(content.text().simplified().contains(QStringLiteral("09 March 2024")));
    EXPECT_FALSE(content.text().contains(QStringLiteral("Save"))); // no control went into it
    EXPECT_EQ(log.count(QStringLiteral("PDF save result: True ")), 2);
}

TEST_F(ReportScreen, ANewReportStartsFromAnEmptyPage) {
    typeAndEnter("TitleField", QStringLiteral("Old"));
    ASSERT_TRUE(h.tap(QStringLiteral("NewReportButton")));
    h.step();
    // The scene has the same name before and after, so the empty label and the visible field are
    // what show that the page is new.
    EXPECT_EQ(toolkit::SceneManager::activeSceneName(), QStringLiteral("MYReport"));
    EXPECT_EQ(text("TitleLabel"), QString());
    EXPECT_TRUE(shown("TitleField"));
}

// From the start menu: a title, a note and a picture from a file, saved as PNG and PDF into the
// pictures folder; a second save keeps both pictures.
TEST_F(MediaScene, FromTheStartMenuAReportWithAPictureEndsUpInThePicturesFolder) {
    platform::Media::installPickers(nullptr); // the desktop's own file dialog
    const QString picture = reports_test::writePicture(h.dataDir() + QStringLiteral("/site.png"), 3000, 2000);
    ASSERT_TRUE(h.load(QStringLiteral("Start")));
    h.step(1);
    ASSERT_TRUE(h.tap(QStringLiteral("IntroPanel")));
    h.step(1);
    ASSERT_TRUE(h.tap(QStringLiteral("MenuReport")));
    h.step(2);
    ASSERT_EQ(toolkit::SceneManager::activeSceneName(), QStringLiteral("MYReport"));

    ASSERT_TRUE(h.type(QStringLiteral("TitleField"), QStringLiteral("Pump station")));
    QTest::keyClick(&h.window(), Qt::Key_Return);
    // The note gets no Enter, yet it's expected in the PDF at the end.
    ASSERT_TRUE(h.type(QStringLiteral("NoteField"), QStringLiteral("Inlet cleared.")));
    ASSERT_TRUE(h.tap(QStringLiteral("PictureButton")));
    h.step();
    auto *dialog = h.component<reports::PickerScreen>(QStringLiteral("ImagePicker"));
    ASSERT_NE(dialog, nullptr);
    // Stands in for the user choosing a file in the dialog.
    dialog->finish(QUrl::fromLocalFile(picture));
    h.step();
    // The longer side is brought down to 2048 and the other follows: 2000 * 2048 / 3000 = 1365.3,
    // so 1365.
    EXPECT_EQ(h.property(QStringLiteral("PictureSlot"), "imageSize").toSize(), QSize(2048, 1365));

    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("PdfButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    EXPECT_EQ(albumFiles(), (QStringList{QStringLiteral("MyReport.png09 March 2024 (2).png"),
                                         QStringLiteral("MyReport.png09 March 2024.pdf"),
                                         QStringLiteral("MyReport.png09 March 2024.png")}));
    QFile pdf(album() + QStringLiteral("/MyReport.png09 March 2024.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const reports_test::PdfText content(pdf.readAll());
    EXPECT_EQ(content.images(), 1);
    EXPECT_TRUE(content.text().simplified().contains(QStringLiteral("Inlet cleared.")));
}
