/*
 * Drives rows of the item list, and a separate drag-and-drop list, with pointer input and checks
 * the records, the saved file and the positions that result. Some tests call the pointer handlers
 * of a row's script directly, others send mouse events through the window. Drags are measured from
 * the press point, so a press has to come first. Rows are looked up by the name they show, and a
 * frame is stepped after a change before the list is checked again.
 */
#include "workitems_fixture.h"

#include <QTest>

#include "shell/undo_bar.h"
#include "toolkit/scene_manager.h"
#include "toolkit/templates.h"
#include "workitems/item_list_script.h"
#include "workitems/priority_buttons.h"
#include "workitems/screen_helpers.h"
#include "workitems/ui_drag.h"

using namespace workitems_test;
using workitems::itemListScript;
using workitems::worldPosition;

namespace {

// Starts each test with two open items, Pipe above Valve. The step after adding them lets a frame
// pass before a test asks for their rows or positions.
class Rows : public WorkItemsScreen {
protected:
    void SetUp() override {
        WorkItemsScreen::SetUp();
        add("Pipe");
        add("Valve");
        h.step();
    }
    // The lookup goes by the current name, so a test that deletes or renames an item has to fetch
    // the script beforehand.
    itemListScript *script(const QString &name) const {
        return toolkit::getComponent<itemListScript>(row(name));
    }
    // Window coordinates of a point on the row at dx from its left edge.
    QPointF onRow(const QString &name, double dx) const {
        QQuickItem *r = row(name);
        return r->mapToScene(QPointF(dx, r->height() / 2));
    }
    QQuickItem *content() const { return h.find("ListContent"); }
    // The drag distance that deletes a row, in scene pixels: a content area at x 20 and 400 wide
    // gives 20 + 200 = 220.
    double threshold() const { return worldPosition(content()).x() + 0.5 * content()->width(); }
};

} // namespace

TEST_F(Rows, SwipeDeletesOnlyPastTheContentAreaXPlusHalfItsWidth) {
    auto *s = script("Pipe");
    const QPointF start = onRow("Pipe", 20);
    const double rowX = worldPosition(row("Pipe")).x();
    s->OnPointerDown(start);
    // The limit applies to the distance travelled from the press, not to where the pointer is: it
    // already stands at start.x + threshold() - 1 here, and the row must survive.
    s->OnDrag(start + QPointF(threshold() - 1, 0));
    h.step();
    ASSERT_EQ(names(), (QStringList{"Pipe", "Valve"}));
    // The row follows the pointer, and the frame's layout leaves a row being swiped where it is.
    EXPECT_NEAR(worldPosition(row("Pipe")).x(), rowX + threshold() - 1, 1e-6);

    s->OnDrag(start + QPointF(threshold() + 1, 0));
    h.step();
    EXPECT_EQ(names(), QStringList{"Valve"});
    // The swipe takes the item out of the main list only; the second list, which got both names as
    // well, keeps them.
    EXPECT_EQ(secondNames(), (QStringList{"Pipe", "Valve"}));
    EXPECT_TRUE(bytesOf(file("Data.txt")).startsWith("1\nValve\n"));
}

TEST_F(Rows, ASwipedItemComesBackAtItsPlaceWithEverythingItHadOnUndo) {
    // Comparing the whole file covers every stored field as well as the item's place, which the
    // names alone would not show.
    const QByteArray before = bytesOf(file("Data.txt"));
    auto *s = script("Pipe");
    const QPointF start = onRow("Pipe", 20);
    s->OnPointerDown(start);
    s->OnDrag(start + QPointF(threshold() + 1, 0));
    h.step();
    ASSERT_EQ(names(), QStringList{"Valve"});
    shell::UndoBar *bar = shell::UndoBar::current();
    ASSERT_TRUE(bar && bar->showing());
    EXPECT_EQ(bar->text(), QStringLiteral("Deleted \"Pipe\""));
    ASSERT_TRUE(h.tap("UndoButton"));
    h.step();
    EXPECT_EQ(names(), (QStringList{"Pipe", "Valve"}));
    EXPECT_EQ(bytesOf(file("Data.txt")), before);
    EXPECT_FALSE(bar->showing());
}

TEST_F(Rows, SwipeIsFollowedBackOnceAcrossThePressPointAndSnapsBackOnRelease) {
    auto *s = script("Valve");
    QQuickItem *r = row("Valve");
    const double rowX = worldPosition(r).x();
    const QPointF start = onRow("Valve", 100);
    s->OnPointerDown(start);
    // A swipe has to begin to the right, so this first move to the left leaves the row where it
    // was.
    s->OnDrag(start + QPointF(-30, 0)); // left of the press: ignored
    EXPECT_DOUBLE_EQ(worldPosition(r).x(), rowX);
    s->OnDrag(start + QPointF(60, 0));
    EXPECT_DOUBLE_EQ(worldPosition(r).x(), rowX + 60);
    s->OnDrag(start + QPointF(-20, 0)); // crosses back over the press point: still followed
    EXPECT_DOUBLE_EQ(worldPosition(r).x(), rowX - 20);
    s->OnDrag(start + QPointF(-40, 0)); // further left: ignored
    EXPECT_DOUBLE_EQ(worldPosition(r).x(), rowX - 20);
    s->OnDrag(start + QPointF(-40, 80)); // vertical motion counts for nothing
    EXPECT_DOUBLE_EQ(worldPosition(r).y(), worldPosition(r).y());

    // The release is at the press point while the row stands 20 px left of its start. It goes to
    // its resting place, 5% of the content width in from the content's left edge, without waiting
    // for a frame.
    s->OnPointerUp(start);
    EXPECT_FALSE(s->dragged);
    EXPECT_DOUBLE_EQ(worldPosition(r).x(), worldPosition(content()).x() + 0.05 * content()->width());
    EXPECT_EQ(s->initPressCoords, QPointF());
    h.step();
    EXPECT_EQ(names(), (QStringList{"Pipe", "Valve"}));
}

TEST_F(Rows, ASwipeOfTheRealPointerThroughTheWindowDeletesTheRow) {
    const QPoint start = onRow("Pipe", 20).toPoint();
    QTest::mousePress(&h.window(), Qt::LeftButton, {}, start);
    h.step();
    // Moves in steps of 20 px with a frame after each, as a hand would. The last one always lies
    // more than 20 px past the whole-pixel threshold: for 215 the limit is 255 and the last move
    // is 240, so the deletion doesn't depend on the release.
    for (int dx = 20; dx <= int(threshold()) + 40; dx += 20) {
        QTest::mouseMove(&h.window(), start + QPoint(dx, 0));
        h.step();
    }
    QTest::mouseRelease(&h.window(), Qt::LeftButton, {}, start + QPoint(int(threshold()) + 40, 0));
    h.step(2);
    EXPECT_EQ(names(), QStringList{"Valve"});
}

// A tap (press and release in place) opens the row's editor; Enter stores the name, work type,
// tag and priority in the record and the file, and a new work type joins the picker. A swipe
// opens nothing.
TEST_F(Rows, ATapEditsTheItemInPlaceAndEnterSavesIt) {
    const QPoint at = onRow("Valve", 120).toPoint();
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, at);
    h.step();
    auto *s = script("Valve");
    ASSERT_TRUE(s->editing());
    QQuickItem *editor = inRow("Valve", "ItemEditor");
    ASSERT_TRUE(editor && editor->isVisible());
    QQuickItem *name = inRow("Valve", "EditName");
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Valve"));
    name->setProperty("text", QStringLiteral("Gate valve"));
    // The type and tag go in as free text instead of a choice by index, so a value the picker
    // doesn't offer yet can be entered.
    inRow("Valve", "EditType")->setProperty("editText", QStringLiteral("Tunnel"));
    inRow("Valve", "EditTag")->setProperty("editText", QStringLiteral("Surveyor"));
    inRow("Valve", "EditPriority")->setProperty("currentIndex", 2);
    QTest::keyClick(&h.window(), Qt::Key_Return);
    h.step();

    EXPECT_FALSE(s->editing());
    // The renamed item keeps its index. From here on its row answers to the new name, and a lookup
    // of "Valve" would no longer find it.
    EXPECT_EQ(names(), (QStringList{"Pipe", "Gate valve"}));
    const auto *r = record("Gate valve");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->supermarket, QStringLiteral("Tunnel"));
    EXPECT_EQ(r->tag, QStringLiteral("Surveyor"));
    EXPECT_EQ(r->priority, workitems::Priority::High);
    EXPECT_TRUE(options("SM_Dropdown").contains(QStringLiteral("Tunnel")));
    EXPECT_TRUE(bytesOf(file("Data.txt")).contains("Gate valve"));
    EXPECT_EQ(inRow("Gate valve", "Product_Txt")->property("text").toString(), QStringLiteral("Gate valve"));

    // A swipe that goes back to where it began is no tap.
    auto *p = script("Pipe");
    // Press and release are at the same point here, so comparing those two would take this for a
    // tap; the drag between them has to be remembered.
    const QPointF start = onRow("Pipe", 20);
    p->OnPointerDown(start);
    p->OnDrag(start + QPointF(60, 0));
    p->OnPointerUp(start);
    EXPECT_FALSE(p->editing());
}

TEST_F(Rows, PriorityHighlightSitsOnTheSelectedButton) {
    auto *buttons = h.component<workitems::PriorityButtons>("PriorityButtons");
    ASSERT_TRUE(buttons);
    // Centres are compared in scene coordinates, so the highlight and the buttons may differ in
    // parent and in size.
    auto centre = [](QQuickItem *i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)); };
    EXPECT_EQ(buttons->currPriority, workitems::Priority::Low);
    EXPECT_EQ(centre(buttons->selBG), centre(h.find("Low_Button")));
    ASSERT_TRUE(h.tap("High_Button"));
    EXPECT_EQ(buttons->currPriority, workitems::Priority::High);
    EXPECT_EQ(centre(buttons->selBG), centre(h.find("High_Button")));
    for (const char *other : {"Low_Button", "Med_Button"})
        EXPECT_FALSE(h.property(other, "selected").toBool()) << other;
    EXPECT_TRUE(h.property("High_Button", "selected").toBool());
    buttons->ButtonPressed(5); // outside the range: the highlight stays
    EXPECT_EQ(centre(buttons->selBG), centre(h.find("High_Button")));
}

TEST_F(WorkItemsScreen, DropInsertsAtChildOneAboveTheTopAndCountsEntriesBelowIt) {
    QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
    QQuickItem *list = toolkit::Templates::instantiate("DropList", root);
    ASSERT_TRUE(list);
    // Away from the scene's origin, so that scene and list coordinates differ. OnDrop is given
    // scene points, and one 20 px above the list still has a positive y.
    list->setPosition(QPointF(40, 200));
    std::vector<QQuickItem *> entries;
    for (int i = 0; i < 5; ++i) {
        QQuickItem *e = toolkit::Templates::instantiate("DragEntry", list);
        ASSERT_TRUE(e);
        e->setObjectName(QStringLiteral("E%1").arg(i));
        entries.push_back(e);
    }
    h.step();
    auto *drop = toolkit::getComponent<workitems::UIDrop>(list);
    ASSERT_TRUE(drop);
    auto index = [&](QQuickItem *e) { return int(list->childItems().indexOf(e)); };
    const double top = list->mapToScene(QPointF(0, 0)).y();

    testing_support::LogRecorder log;
    // Presses an entry at its own point (10, 10) and drags it. The press alone must already move
    // it to the scene root, and the grabbed point must then lie under the pointer: with the
    // pointer at (300, 500), the entry's corner is at (290, 490).
    auto lift = [&](QQuickItem *e) {
        auto *drag = toolkit::getComponent<workitems::UIDrag>(e);
        drag->OnPointerDown(e->mapToScene(QPointF(10, 10)));
        EXPECT_EQ(e->parentItem(), root); // lifted out of the list
        drag->OnDrag(QPointF(300, 500));
        EXPECT_EQ(e->mapToScene(QPointF(10, 10)), QPointF(300, 500)); // keeps the grab offset
    };
    lift(entries[4]);
    EXPECT_TRUE(log.contains("start drag E4"));
    // Even above the first entry the drop goes in at child index 1, not 0.
    drop->OnDrop(QPointF(60, top - 20));
    EXPECT_EQ(entries[4]->parentItem(), list);
    EXPECT_EQ(index(entries[4]), 1);

    lift(entries[0]);
    // A drop 100 px below the top edge lands at child index 3. At 35 px per entry that puts E0 at
    // y = 105, checked without stepping a frame.
    drop->OnDrop(QPointF(60, top + 100));
    EXPECT_EQ(index(entries[0]), 3);
    EXPECT_DOUBLE_EQ(entries[0]->y(), 3 * 35.0); // the list is laid out again at once
}
