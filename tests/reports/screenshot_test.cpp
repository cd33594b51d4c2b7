// The report screens filled in as a user leaves them. With VEXTORN_SCREENSHOT_DIR set, the window
// is also saved there as report.png, quick-report.png and progress.png.

#include <gtest/gtest.h>

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include "media_doubles.h"
#include "seed.h"

using reports_test::MediaScene;

namespace {

// A drawn site photo: sky, ground and a shored trench.
QImage sitePhoto() {
    // A new QImage has undefined pixels. The two fills below cover rows 0 to 559 and 560 to 999,
    // so the whole image is set before the trench is drawn.
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 560);
    sky.setColorAt(0, QColor(0x7f, 0xb3, 0xe6));
    sky.setColorAt(1, QColor(0xd9, 0xe9, 0xf5));
    p.fillRect(0, 0, 1600, 560, sky);
    p.fillRect(0, 560, 1600, 440, QColor(0x9a, 0x7b, 0x55));
    p.setBrush(QColor(0x4a, 0x38, 0x27));
    p.setPen(Qt::NoPen);
    // The trench widens downwards, from 600 at the top to 900 at the lower edge, 150 more on each
    // side.
    p.drawPolygon(QPolygon({QPoint(500, 600), QPoint(1100, 600), QPoint(1250, 1000), QPoint(350, 1000)}));
    p.setBrush(QColor(0xe0, 0xa1, 0x2b));
    // Draws five posts, at x 520, 660, 800, 940 and 1080. The last one ends at 1106, still inside
    // the trench, whose right side has moved out to 1115 at row 640.
    for (int x = 520; x < 1100; x += 140)
        p.drawRect(x, 640, 26, 360);
    return image;
}

QImage logo() {
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(QColor(0x1b, 0x2a, 0x3a));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xf9, 0xa8, 0x25));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(60, 60, 280, 280));
    // Text is drawn with the pen, which was switched off for the disc. In the background colour
    // the letters look cut out of it.
    p.setPen(QColor(0x1b, 0x2a, 0x3a));
    QFont f;
    // A size in pixels keeps the letters in proportion to the 400 pixel image whatever the
    // screen's resolution.
    f.setPixelSize(150);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 400, 400), Qt::AlignCenter, QStringLiteral("VX"));
    return image;
}

class Shots : public MediaScene {
protected:
    void save(const char *name) {
        // An unset variable and an empty one both give an empty string, and then nothing is saved
        // while the tests' other checks still run. The folder must exist already, since
        // QImage::save doesn't create it; a failed save fails the test.
        const QString dir = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(h.grab().save(QDir(dir).filePath(QLatin1String(name))));
        }
    }
    // The file format follows from the extension in the name. The path comes back only when the
    // picture was written, otherwise an empty string.
    QString write(const char *name, const QImage &image) {
        const QString path = h.dataDir() + QLatin1Char('/') + QLatin1String(name);
        return image.save(path) ? path : QString();
    }
};

// Times in March 2024: at(9, 11, 30) is 9 March, 11:30.
QDateTime at(int day, int h, int m = 0) {
    return QDateTime(QDate(2024, 3, day), QTime(h, m));
}

} // namespace

TEST_F(Shots, AFilledReport) {
    ASSERT_TRUE(h.load(QStringLiteral("MYReport")));
    h.step(2);
    ASSERT_TRUE(h.type(QStringLiteral("TitleField"), QStringLiteral("Trench 4 — shoring check")));
    QTest::keyClick(&h.window(), Qt::Key_Return);
    ASSERT_TRUE(
        h.type(QStringLiteral("NoteField"),
               QStringLiteral("Shoring in place along the whole run. Water at 1.2 m after the rain; pump "
                              "running. Next check Monday 08:00.")));
    // One answer serves all pickers, so it has to be set before each tap, and again before the
    // logo's.
    pickers.answer = write("site.png", sitePhoto());
    ASSERT_TRUE(h.tap(QStringLiteral("PhotoButton")));
    pickers.answer = write("logo.png", logo());
    ASSERT_TRUE(h.tap(QStringLiteral("LogoButton")));
    h.step(2);
    EXPECT_TRUE(h.property(QStringLiteral("PhotoSlot"), "hasImage").toBool());
    EXPECT_TRUE(h.property(QStringLiteral("LogoSlot"), "hasImage").toBool());
    EXPECT_EQ(text("TitleLabel"), QStringLiteral("Trench 4 — shoring check"));
    save("report.png");
}

TEST_F(Shots, AQuickReportAndTheProgress) {
    // All data is stored before the scene is loaded. The quick report shows 9 March, so the first
    // three to-dos fall on its day, the fourth before it and the fifth after.
    reports_test::storeTodo(1, at(9, 8), QStringLiteral("Crew briefing at the gate"));
    reports_test::storeTodo(2, at(9, 11, 30), QStringLiteral("Crane hire call"));
    reports_test::storeTodo(3, at(9, 15), QStringLiteral("Sign off trench 4"));
    reports_test::storeTodo(4, at(7, 9), QStringLiteral("Order gravel"));
    reports_test::storeTodo(5, at(10, 10), QStringLiteral("Check the pump"));
    ASSERT_TRUE(reports_test::storeWorkItems(
        {reports_test::workItem("Dig trench 4", "OpenTrench", "Engineer", true),
         reports_test::workItem("Shore trench 4", "OpenTrench", "Engineer", true),
         reports_test::workItem("Survey the line", "Tunnel", "Surveyor", false),
         reports_test::workItem("Bore section B", "Tunnel", "Engineer", false)}));
    // Twelve nights, each starting ten minutes later than the one after it. For d = 0 the sleep
    // runs from 8 March 23:00 to 9 March 06:30, 7.5 hours; for d = 11 from 27 February 00:50 to
    // 06:30, 5 hours 40 minutes.
    for (int d = 0; d < 12; ++d)
        reports_test::storeSleep(at(9, 23).addDays(-d - 1).addSecs(d * 600), at(9, 6, 30).addDays(-d));
    ASSERT_TRUE(h.load(QStringLiteral("Scene1")));
    h.step(2);
    // Sets the text directly, without key presses or focus.
    h.find(QStringLiteral("QuickNoteField"))
        ->setProperty("text", QStringLiteral("Dry morning, rain after two."));
    h.step(2);
    EXPECT_EQ(h.property(QStringLiteral("QuickReportDay"), "text").toString(),
              QStringLiteral("Saturday, 09 March 2024"));
    save("quick-report.png");

    ASSERT_TRUE(h.load(QStringLiteral("Progress")));
    h.step(2);
    save("progress.png");
}
