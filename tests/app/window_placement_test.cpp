#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "window_placement.h"

using app::ChooseWindowPlace;

namespace {

// A 1920 x 1080 desktop with a 32 px panel on top, in device-independent pixels at scale 1 and 2.
const QRect kDesktop(0, 32, 1920, 1048);
const QRect kDesktopAt2(0, 16, 960, 524);

} // namespace

TEST(WindowPlacement, TheWindowLiesWhollyOnTheScreenAtEveryScale) {
    struct Case {
        const char *what;
        std::optional<QRect> stored;
        QRect area;
        QRect expected;
    } cases[] = {
        {"first start: phone size, centred", std::nullopt, kDesktop, QRect(750, 126, 420, 860)},
        {"first start at scale 2: shrunk to fit, centred", std::nullopt, kDesktopAt2,
         QRect(270, 40, 420, 476)},
        {"a stored place that fits is kept", QRect(100, 100, 500, 700), kDesktop, QRect(100, 100, 500, 700)},
        // The place a normal run left, seen by a run at scale 2: moved in and shrunk, never off-screen.
        {"half off the right edge: moved in", QRect(700, 242, 420, 860), kDesktopAt2,
         QRect(540, 64, 420, 476)},
        {"hanging below: moved up", QRect(10, 900, 420, 400), kDesktop, QRect(10, 680, 420, 400)},
        {"too big: shrunk to the area", QRect(0, 32, 3000, 2000), kDesktop, QRect(0, 32, 1896, 1000)},
        {"nowhere near a screen: centred", QRect(5000, 5000, 420, 860), kDesktop, QRect(750, 126, 420, 860)},
    };
    for (const Case &c : cases) {
        const QRect got = ChooseWindowPlace(c.stored, {c.area});
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_TRUE(c.area.contains(got)) << c.what;
    }
}

TEST(WindowPlacement, TheScreenShowingMostOfTheStoredPlaceIsUsed) {
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 1024);
    EXPECT_EQ(ChooseWindowPlace(QRect(2000, 100, 400, 800), {left, right}), QRect(2000, 100, 400, 800));
    // Mostly on the right one, partly beyond its bottom: kept on that screen.
    EXPECT_EQ(ChooseWindowPlace(QRect(2600, 500, 400, 800), {left, right}), QRect(2600, 224, 400, 800));
}

TEST(WindowPlacement, EachScaleKeepsItsOwnPlace) {
    EXPECT_EQ(app::GeometryKey(1.0), QStringLiteral("Window_Geometry"));
    EXPECT_EQ(app::GeometryKey(2.0), QStringLiteral("Window_Geometry@2x"));
    EXPECT_EQ(app::GeometryKey(1.25), QStringLiteral("Window_Geometry@1.25x"));
}
