#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QTest>

#include "shell/start_menu.h"
#include "support/scene_harness.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using testing_support::SceneHarness;

namespace {

// Lists and forms stop growing at this width (pixels): AppTheme.contentMaxWidth.
constexpr double kMaxContent = 880;

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{800, 600}, {1280, 800}, {1920, 1080}};

// A screen as the start menu shows it, and the item whose width is capped on it.
struct Screen {
    const char *name;  // for messages and screenshot files
    const char *scene; // build-list name
    void (*open)(SceneHarness &);
    const char *capped; // an object name below the scene root
    double margin;      // pixels kept free on each side at any width
};

void nothing(SceneHarness &) {}
void toMenu(SceneHarness &h) {
    h.step(1);
    h.tap(QStringLiteral("IntroPanel"));
    h.step(2);
}
void toCrewList(SceneHarness &h) {
    toMenu(h);
    h.component<shell::SceneOpen>(QStringLiteral("MainMenuPanel"))->openSecondWorkList();
    h.step(2);
}

const Screen kScreens[] = {
    {"start-menu", "Start", &toMenu, "MenuGrid", 16},
    {"crew-list", "Start", &toCrewList, "SecondWorkListPanel/PageContent", 0},
    {"work-items", "WorkItems", &nothing, "PageContent", 0},
    {"sleep-log", "Tracking", &nothing, "PageContent", 0},
    {"quick-report", "Scene1", &nothing, "PageContent", 0},
    {"progress", "Progress", &nothing, "PageContent", 0},
    {"location", "Location", &nothing, "PageContent", 0},
};

QQuickItem *cappedItem(const char *path) {
    const QString p = QString::fromLatin1(path);
    const int slash = p.indexOf(QLatin1Char('/'));
    QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
    if (slash > 0)
        root = toolkit::Objects::findBelow(root, p.left(slash));
    return root ? toolkit::Objects::findBelow(root, p.mid(slash + 1)) : nullptr;
}

} // namespace

// At every window size the screen's content is as wide as the window allows up to the cap, and
// centred. With VEXTORN_SCREENSHOT_DIR set, each screen at each size is saved there as
// <screen>-<width>x<height>.png.
TEST(Layout, ContentIsCappedAndCentredAtEveryWindowSize) {
    const QString shots = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR");
    for (const Screen &s : kScreens) {
        for (const Size &size : kSizes) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            SceneHarness h;
            h.window().resize(size.width, size.height);
            ASSERT_TRUE(h.load(QString::fromLatin1(s.scene)));
            s.open(h);
            h.step(30);

            QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->width(), size.width);
            QQuickItem *content = cappedItem(s.capped);
            ASSERT_NE(content, nullptr);
            ASSERT_TRUE(content->isVisible());
            const double expected = std::min(size.width - 2 * s.margin, kMaxContent);
            EXPECT_DOUBLE_EQ(content->width(), expected);
            const double left = content->mapToItem(root, QPointF(0, 0)).x();
            EXPECT_NEAR(left, (size.width - content->width()) / 2, 0.5);
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                QTest::qWait(600); // entry animations run on Qt's own clock
                h.step(1);
                h.grab().save(QStringLiteral("%1/%2-%3x%4.png")
                                  .arg(shots, QLatin1String(s.name))
                                  .arg(size.width)
                                  .arg(size.height));
            }
        }
    }
}
