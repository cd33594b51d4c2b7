/*
 * Checks the widget scripts and the scroll controller against the items of one fixture scene,
 * Widgets.qml. Each test gets its own harness and a freshly loaded scene, so changes made by one
 * don't reach the next. The tests mostly act through a script component and then read the QML item
 * it belongs to, which shows whether a call changed the item, the script or both.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "shell/scroll_controller.h"
#include "shell/widgets.h"
#include "support/scene_harness.h"
#include "toolkit/objects.h"

using testing_support::LogRecorder;
using testing_support::SceneHarness;

namespace {

struct Widgets : ::testing::Test {
    SceneHarness h;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
    // loaded scene that has run one frame.
    void SetUp() override {
        ASSERT_TRUE(shell_test::loadFixture(h, QStringLiteral("Widgets.qml")));
        h.step(1);
    }
};

} // namespace

TEST_F(Widgets, AButtonTakesTheFirstChildWhoseNameContainsTextAsItsLabel) {
    auto *button = h.component<shell::ButtonObj>(QStringLiteral("Button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->labelWidget(), h.find(QStringLiteral("Button/LabelText")));
    EXPECT_EQ(button->Label(), QStringLiteral("second child"));
    // Of the two children whose names contain "Text", only LabelText changes: {0} and {1} become 3
    // and 7, while SubText and the button's own text stay as they were.
    button->FormatLabel(QStringLiteral("{0} of {1}"), {3, 7});
    EXPECT_EQ(h.property(QStringLiteral("Button/LabelText"), "text").toString(), QStringLiteral("3 of 7"));
    EXPECT_EQ(h.property(QStringLiteral("Button/SubText"), "text").toString(), QStringLiteral("third child"));
    EXPECT_EQ(h.property(QStringLiteral("Button"), "text").toString(), QStringLiteral("own text"));

    auto *bare = h.component<shell::ButtonObj>(QStringLiteral("BareButton"));
    EXPECT_EQ(bare->labelWidget(), nullptr);
    EXPECT_EQ(bare->Label(), QString());
    bare->setLabel(QStringLiteral("ignored")); // no label text: nothing to set, nothing breaks

    // Two separate switches: this one disables the item itself, while setVisible(false) turns off
    // only the script and leaves the item showing.
    button->setButtonEnabled(false);
    EXPECT_FALSE(h.find(QStringLiteral("Button"))->isEnabled());
    button->setVisible(false); // the script's own flag
    EXPECT_FALSE(button->enabled());
    EXPECT_TRUE(h.find(QStringLiteral("Button"))->isVisible());
}

TEST_F(Widgets, DirectionAndSpeedComeFromTheVelocity) {
    auto *text = h.component<shell::TextObj>(QStringLiteral("Text"));
    struct Case {
        double vx, vy, direction, speed;
    };
    // Direction is the angle of (vx, vy) in degrees and speed its length: (3, 4) gives atan2(4, 3)
    // = 53.13 and sqrt(9 + 16) = 5. Straight left is 180, not -180.
    for (const Case &c :
         {Case{0, -1, -90, 1}, Case{-1, 0, 180, 1}, Case{3, 4, 53.130102, 5}, Case{0, 2, 90, 2}}) {
        text->SetVelocityXY(c.vx, c.vy);
        EXPECT_NEAR(text->Direction(), c.direction, 1e-4) << c.vx << "," << c.vy;
        EXPECT_DOUBLE_EQ(text->Speed(), c.speed);
    }
    // Takes direction first, then speed: 90 degrees at 10 gives (0, 10). The comparison is
    // approximate because the cosine of 90 degrees doesn't come out as exactly zero.
    text->SetVelocity(90, 10);
    EXPECT_NEAR(text->VX(), 0, 1e-6);
    EXPECT_NEAR(text->VY(), 10, 1e-6);
    text->MulVelocity(0.5);
    EXPECT_NEAR(text->VY(), 5, 1e-6);
}

TEST_F(Widgets, TextAndImageVisibilityOnlyStopsDrawing) {
    auto *text = h.component<shell::TextObj>(QStringLiteral("Text"));
    text->setLabel(QStringLiteral("Saved"));
    EXPECT_EQ(h.property(QStringLiteral("Text"), "text").toString(), QStringLiteral("Saved"));
    // Placeholders go by number, not by position, and {2} stays as written because only two
    // arguments are given.
    text->SetLabelFormat(QStringLiteral("{1}/{0} {2}"), {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(text->Label(), QStringLiteral("b/a {2}"));

    text->setVisible(false);
    QQuickItem *item = h.find(QStringLiteral("Text"));
    // Hiding works through zero opacity and a disabled item. Setting the item's own visible flag
    // instead would make it inactive.
    EXPECT_EQ(item->opacity(), 0.0);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->isVisible()); // still active and found by name
    EXPECT_EQ(toolkit::Objects::find(QStringLiteral("Text")), item);
    EXPECT_FALSE(text->Visible());
    text->setVisible(true);
    EXPECT_TRUE(text->Visible());

    auto *image = h.component<shell::ImageObj>(QStringLiteral("Image"));
    image->setImageColor(QColor(Qt::blue));
    EXPECT_EQ(h.property(QStringLiteral("Image"), "color").value<QColor>(), QColor(Qt::blue));
    image->setVisible(false);
    EXPECT_FALSE(image->Visible());
    image->AddPosition(5, -5);
    EXPECT_EQ(h.find(QStringLiteral("Image"))->position(), QPointF(5, 85));
}

TEST_F(Widgets, TheOffGraphicShowsExactlyWhileTheToggleIsOff) {
    QQuickItem *off = h.find(QStringLiteral("OffMark"));
    EXPECT_TRUE(shell::IsDrawn(off));
    h.find(QStringLiteral("Switch"))->setProperty("checked", true);
    EXPECT_FALSE(shell::IsDrawn(off));
    h.find(QStringLiteral("Switch"))->setProperty("checked", false);
    EXPECT_TRUE(shell::IsDrawn(off));
}

TEST_F(Widgets, ScrollTopReturnsToTheFirstTopAndTakesItOnlyOnce) {
    auto *scroll = h.component<shell::ScrollController>(QStringLiteral("Content"));
    QQuickItem *content = h.find(QStringLiteral("Content"));
    EXPECT_DOUBLE_EQ(scroll->worldY(content), 100);
    // The first call records 100 as the top. Scrolling by -250 then gives -150, and the next call
    // returns to 100; the x part of the scroll, 30, is dropped.
    scroll->ScrollTop(); // the board's call after its first listing
    scroll->Scroll(QPointF(30, -250));
    EXPECT_DOUBLE_EQ(scroll->worldY(content), -150);
    EXPECT_DOUBLE_EQ(content->x(), 0); // vertical only
    scroll->ScrollTop();
    EXPECT_DOUBLE_EQ(scroll->worldY(content), 100);

    scroll->Scroll(QPointF(0, -80));
    // The content stands at 100 - 80 = 20 here; a call that recorded again would leave it there.
    scroll->ScrollTop(); // no new top is taken
    EXPECT_DOUBLE_EQ(scroll->worldY(content), 100);
    EXPECT_DOUBLE_EQ(scroll->scrollContent_init_y, 100);
}

TEST_F(Widgets, ScrollTopOfAContentWhoseTopIsAtWorldZeroStillReturnsThere) {
    auto *scroll = h.component<shell::ScrollController>(QStringLiteral("ZeroContent"));
    QQuickItem *content = h.find(QStringLiteral("ZeroContent"));
    // A top of 0 has to count as recorded. If 0 meant "not taken yet", the second call would take
    // -200 as the top and stay there.
    scroll->ScrollTop();
    scroll->Scroll(QPointF(0, -200));
    scroll->ScrollTop();
    EXPECT_DOUBLE_EQ(scroll->worldY(content), 0);
}

TEST_F(Widgets, SetContentKeepsLocalValuesAndSetContentFirstMovesARowToTheTop) {
    auto *scroll = h.component<shell::ScrollController>(QStringLiteral("Content"));
    QQuickItem *content = h.find(QStringLiteral("Content"));
    QQuickItem *loose = h.find(QStringLiteral("LooseRow"));
    scroll->SetContent(loose);
    EXPECT_EQ(loose->parentItem(), content);
    // The row keeps its local position under the new parent, so its place in the window may
    // change.
    EXPECT_EQ(loose->position(), QPointF(10, 20)); // Column places it on its next layout

    QQuickItem *rowC = h.find(QStringLiteral("RowC"));
    scroll->SetContentFirst(rowC);
    EXPECT_EQ(content->childItems().first(), rowC);
    scroll->SetContentFirst(rowC); // already first: stays first
    EXPECT_EQ(content->childItems().first(), rowC);
    EXPECT_EQ(content->childItems().size(), 4);

    LogRecorder log;
    // A null row is logged and otherwise ignored, leaving the four children in place.
    scroll->SetContent(nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("scroll null")));
    EXPECT_EQ(content->childItems().size(), 4);
}
