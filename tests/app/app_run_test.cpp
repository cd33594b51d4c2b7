/*
 * Runs the built program as a separate process without a display and judges it by its exit code,
 * its standard output and a saved picture. A frame count passed with --frames makes each run end
 * by itself, and a temporary data folder keeps it away from the user's own files. The printed
 * "scene:" and "to-do screen:" lines tell where the run ended up.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace {
struct AppRun {
    int exitCode;
    QString out;
};
// Takes over the caller's environment but replaces the platform choice, so the tests also run
// where there is no screen. Standard error is not part of out.
AppRun runApp(const QStringList &args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VEXTORN_BINARY), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}
} // namespace

// 300 frames at 60 a second: past the 2 s splash and the intro that follows it, whose last part
// fades to one colour.
TEST(App, ThreeHundredFramesReachStartAndWriteAScreenshot) {
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("out.png"));
    const AppRun r =
        runApp({QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("data")),
                QStringLiteral("--frames"), QStringLiteral("300"), QStringLiteral("--screenshot"), shot});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("scene: Start\n"))) << r.out.toStdString();
    QImage image(shot);
    // Stops here if the picture is missing or unreadable, since pixel() needs a valid image.
    ASSERT_FALSE(image.isNull());
    // Not blank: more than one colour on the picture.
    const QRgb first = image.pixel(0, 0);
    // Compares every seventh pixel in both directions with the top left one and stops at the first
    // difference.
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 7)
        for (int x = 0; x < image.width() && !varied; x += 7)
            varied = image.pixel(x, y) != first;
    EXPECT_TRUE(varied);
}

// What vextorn-notifier starts when "Open" is pressed on a reminder while the app is closed.
TEST(App, OpenTodoFlagStartsOnTheToDoScreen) {
    QTemporaryDir dir;
    const QStringList common{QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--frames"),
                             QStringLiteral("30")};
    AppRun r = runApp(common + QStringList{QStringLiteral("--open-todo"), QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("scene: Start\nto-do screen: shown\n"))) << r.out.toStdString();
    // The counter-check: the same data folder without the flag leaves the screen hidden, so it was
    // the flag that opened it.
    r = runApp(common + QStringList{QStringLiteral("--scene"), QStringLiteral("Start")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("to-do screen: hidden\n"))) << r.out.toStdString();
}

TEST(App, SceneFlagOpensThatSceneAndRejectsUnknownNames) {
    QTemporaryDir dir;
    const QStringList common{QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--frames"),
                             QStringLiteral("3")};
    AppRun r = runApp(common + QStringList{QStringLiteral("--scene"), QStringLiteral("Start")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("scene: Start")));
    // An unknown scene has to end in an error code rather than fall back to another scene.
    r = runApp(common + QStringList{QStringLiteral("--scene"), QStringLiteral("Nowhere")});
    EXPECT_NE(r.exitCode, 0);
}
