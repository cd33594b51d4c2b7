// Lists far longer than a screen: rows exist for what is in view, follow the scrolling, and act on
// the item they show.
#include "workitems_fixture.h"

#include <algorithm>

#include <QColor>
#include <QTest>
#include <QPointer>

#include "toolkit/objects.h"
#include "workitems/item_list_script.h"
#include "workitems/items_list_chunkvestrol.h"
#include "workitems/priority_buttons.h"

using namespace workitems_test;
using workitems::ItemsListChunk;
using workitems::ItemsListChunkvestrol;

namespace {

constexpr int kItems = 2000;

QByteArray itemsFile(int n) {
    QByteArray text = QByteArray::number(n) + "\n";
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("Item %1\n%2\nTunnel\n%3\n%4\n")
                    .arg(i)
                    .arg(i % 3)
                    .arg(i % 2 ? "Engineer" : "Surveyor")
                    .arg(i >= n - 100 ? "True" : "False")
                    .toUtf8();
    return text;
}

QByteArray namesFile(int n) {
    QByteArray text = QByteArray::number(n) + "\n";
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("Crew %1\n0\n\n\nFalse\n").arg(i).toUtf8();
    return text;
}

QString childText(QQuickItem *row, const char *child) {
    return toolkit::Objects::findBelow(row, child)->property("text").toString();
}

class LongList : public WorkItemsScreen {
protected:
    void SetUp() override {
        writeBytes(file("Data.txt"), itemsFile(kItems));
        writeBytes(file("Datavestrol.txt"), namesFile(kItems));
        WorkItemsScreen::SetUp();
        ASSERT_EQ(names().size(), kItems);
    }
    QQuickItem *scroll() const { return h.find("ItemsScroll"); }
    void scrollTo(double contentY) {
        scroll()->setProperty("contentY", contentY);
        h.step();
    }
    // Row i of the main list near the top of the view (rows of 64 px step by 1.4 x 64 - 16 px).
    void scrollToIndex(int i) { scrollTo(10 + i * (-16 + 1.4 * 64) - 100); }
    void scrollToEnd() { scrollTo(scroll()->property("contentHeight").toDouble() - scroll()->height()); }
    // Every row in use shows the record that holds it, and stands at that record's index.
    void expectRowsShowTheirRecords() const {
        const auto &items = chunk()->itemsList;
        int bound = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto *r = qobject_cast<QQuickItem *>(items[i].itemGO.data());
            if (!r)
                continue;
            ++bound;
            SCOPED_TRACE(items[i].productName.toStdString());
            EXPECT_TRUE(r->isVisible());
            EXPECT_EQ(childText(r, "Product_Txt"), items[i].productName);
            EXPECT_EQ(childText(r, "Tag_Txt"), items[i].tag);
            EXPECT_EQ(toolkit::getComponent<workitems::itemListScript>(r)->bought(), items[i].bought);
            EXPECT_EQ(toolkit::Objects::findBelow(r, "ToBuy_Button")->isVisible(), items[i].bought);
            EXPECT_EQ(toolkit::Objects::findBelow(r, "PriorityColor")->property("color").value<QColor>(),
                      chunk()->priorityButtons->colorFor(items[i].priority));
            EXPECT_NEAR(rowTop(r), 10 + double(i) * (-16 + 1.4 * r->height()), 1e-6);
        }
        EXPECT_GT(bound, 0);
        // Rows taken back are hidden; none is shared by two records.
        EXPECT_EQ(rowsShown(h.find("ListContent")), bound);
    }
};

} // namespace

TEST_F(LongList, OpensWithAScreenfulOfRowsAndScrollsToTheLastItem) {
    EXPECT_LT(chunk()->rowsMade(), 80); // both lists; 2,000 items each
    EXPECT_EQ(status(), QString::number(kItems));
    expectRowsShowTheirRecords();

    scrollTo(scroll()->property("contentHeight").toDouble() / 2);
    expectRowsShowTheirRecords();
    scrollToEnd();
    expectRowsShowTheirRecords();
    EXPECT_TRUE(row("Item 1999"));
    EXPECT_FALSE(row("Item 0"));
    EXPECT_LT(chunk()->rowsMade(), 80);
}

TEST_F(LongList, TheLastItemIsMarkedAndSwipedAwayThroughItsRow) {
    // The last open item, far down: once done it heads the done items, so it keeps its index.
    scrollToIndex(kItems - 101);
    ASSERT_TRUE(row("Item 1899"));
    ASSERT_TRUE(h.tap(inRow("Item 1899", "Bought_Button")));
    EXPECT_TRUE(record("Item 1899")->bought);
    EXPECT_EQ(names().indexOf("Item 1899"), kItems - 101);
    h.step();
    expectRowsShowTheirRecords();

    // Undo on the last done item, at the very end: it becomes the last open item.
    scrollToEnd();
    ASSERT_TRUE(h.tap(inRow("Item 1999", "ToBuy_Button")));
    EXPECT_FALSE(record("Item 1999")->bought);
    EXPECT_EQ(names().indexOf("Item 1999"), kItems - 101); // the last open item
    h.step();
    expectRowsShowTheirRecords();

    // Swiped away through the row now at the end.
    const QString lastName = names().back();
    auto *script = toolkit::getComponent<workitems::itemListScript>(row(lastName));
    ASSERT_TRUE(script);
    const QPointer<QQuickItem> swiped = row(lastName);
    const QPointF start = swiped->mapToScene(QPointF(20, 20));
    script->OnPointerDown(start);
    script->OnDrag(start + QPointF(h.find("ListContent")->width(), 0));
    h.step();
    EXPECT_EQ(names().size(), kItems - 1);
    EXPECT_FALSE(names().contains(lastName));
    EXPECT_TRUE(bytesOf(file("Data.txt")).startsWith(QByteArray::number(kItems - 1) + "\n"));
    expectRowsShowTheirRecords();

    // The swiped row goes on serving the list: scrolled up, it shows another item and its done
    // button marks that item.
    scrollToIndex(1000);
    ASSERT_TRUE(swiped);
    const auto &items = chunk()->itemsList;
    const auto held =
        std::find_if(items.begin(), items.end(), [&](const auto &r) { return r.itemGO == swiped; });
    ASSERT_NE(held, items.end());
    const QString now = held->productName;
    ASSERT_FALSE(held->bought);
    // It may stand in the rows kept beyond the view's edge: brought into view to be tapped.
    scrollToIndex(int(held - items.begin()));
    ASSERT_EQ(row(now), swiped.data());
    ASSERT_TRUE(h.tap(toolkit::Objects::findBelow(swiped, "Bought_Button")));
    EXPECT_TRUE(record(now)->bought);
}

TEST(LongListColours, ARecycledRowShowsTheTemplateColourForAPriorityOutsideTheRange) {
    SceneHarness h;
    QByteArray text = "120\n";
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("Item %1\n%2\n\n\nFalse\n").arg(i).arg(i < 60 ? 2 : 9).toUtf8();
    writeBytes(h.platform().folders().persistentDataPath + "/Data.txt", text);
    ASSERT_TRUE(h.load("WorkItems"));
    h.step(2);
    auto *chunk = h.component<workitems::ItemsListChunk>("WorkItemsController");
    ASSERT_EQ(chunk->itemsList.size(), 120u);
    const QColor high = workitems::PriorityButtons::imageColor(h.find("High_Button"));
    auto colourOf = [&](int i) {
        auto *r = qobject_cast<QQuickItem *>(chunk->itemsList[std::size_t(i)].itemGO.data());
        return r ? toolkit::Objects::findBelow(r, "PriorityColor")->property("color").value<QColor>()
                 : QColor();
    };
    EXPECT_EQ(colourOf(0), high);
    const int made = chunk->rowsMade();
    QQuickItem *scroll = h.find("ItemsScroll");
    scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
    h.step();
    EXPECT_EQ(chunk->rowsMade(), made); // the same rows, handed on
    for (int i : {110, 119}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colourOf(i), QColor("#b0bec5"));
    }
}

TEST_F(LongList, AReorderWhileScrolledKeepsEveryRowOnItsItem) {
    scrollTo(30'000);
    expectRowsShowTheirRecords();
    ASSERT_TRUE(h.tap("OrderPriority_Button"));
    expectRowsShowTheirRecords();
    ASSERT_TRUE(h.tap("OrderTag_Button"));
    expectRowsShowTheirRecords();
    // A clear takes every row back; the second list keeps its own.
    chunk()->ButtonClearPressed(false);
    h.step();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(rowsShown(h.find("ListContent")), 0);
    EXPECT_EQ(secondNames().size(), kItems);
}

// Rows below a row taken out of the middle of the view, or put back by undo, move up or down without
// being handed on: each still acts on its own item afterwards, also once the list is reordered.
TEST_F(LongList, ASwipeAndItsUndoInTheMiddleOfTheViewKeepEveryRowOnItsItem) {
    scrollToIndex(1000);
    const QString middle = QStringLiteral("Item 1002");
    auto *script = toolkit::getComponent<workitems::itemListScript>(row(middle));
    ASSERT_TRUE(script);
    const QPointF start = row(middle)->mapToScene(QPointF(20, 20));
    script->OnPointerDown(start);
    script->OnDrag(start + QPointF(h.find("ListContent")->width(), 0));
    h.step();
    ASSERT_FALSE(names().contains(middle));
    expectRowsShowTheirRecords();
    ASSERT_TRUE(h.tap("OrderTag_Button"));
    expectRowsShowTheirRecords();

    ASSERT_TRUE(h.tap("UndoButton"));
    h.step();
    ASSERT_TRUE(names().contains(middle));
    expectRowsShowTheirRecords();
    // The row now below the one put back marks its own item.
    const int below = int(names().indexOf(middle)) + 1;
    const QString next = names()[below];
    ASSERT_TRUE(row(next));
    ASSERT_FALSE(record(next)->bought);
    ASSERT_TRUE(h.tap(inRow(next, "Bought_Button")));
    EXPECT_TRUE(record(next)->bought);
    EXPECT_FALSE(record(middle)->bought);
    ASSERT_TRUE(h.tap("OrderPriority_Button"));
    expectRowsShowTheirRecords();
}

// Nothing typed is lost: an edit whose row scrolls out of view is stored, and the row that shows
// another item afterwards opens no editor.
TEST_F(LongList, AnEditScrolledOutOfViewIsKept) {
    scrollToIndex(500);
    QQuickItem *r = row("Item 501");
    ASSERT_TRUE(r);
    const QPointer<QQuickItem> edited = r;
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, r->mapToScene(QPointF(120, 20)).toPoint());
    h.step();
    ASSERT_TRUE(toolkit::getComponent<workitems::itemListScript>(r)->editing());
    inRow("Item 501", "EditName")->setProperty("text", QStringLiteral("Hydrant 501"));
    // A reorder meanwhile leaves the row on its item, still editing.
    chunk()->OrderByBought();
    ASSERT_EQ(row("Item 501"), edited.data());
    EXPECT_TRUE(toolkit::getComponent<workitems::itemListScript>(r)->editing());

    scrollToIndex(1500);
    h.step(2);
    EXPECT_TRUE(record("Hydrant 501"));
    EXPECT_FALSE(record("Item 501"));
    EXPECT_TRUE(bytesOf(file("Data.txt")).contains("Hydrant 501"));
    if (edited) // handed on to another item, or put aside
        EXPECT_FALSE(toolkit::getComponent<workitems::itemListScript>(edited)->editing());
    expectRowsShowTheirRecords();
}

TEST_F(LongList, TheSecondListRecyclesItsRowsToo) {
    ASSERT_TRUE(h.tap("NamesTab"));
    QQuickItem *names = h.find("NamesScroll");
    names->setProperty("contentY", names->property("contentHeight").toDouble() - names->height());
    h.step();
    const auto &list = chunk()->itemlistvestrol;
    auto *lastRow = qobject_cast<QQuickItem *>(list.back().itemGO.data());
    ASSERT_TRUE(lastRow);
    EXPECT_EQ(childText(lastRow, "Product_Txt"), "Crew 1999");
    EXPECT_FALSE(list.front().itemGO);
    EXPECT_NEAR(rowTop(lastRow), 10 + (kItems - 1) * (30 + 0.5 * lastRow->height()), 1e-6);
    // Its remove button takes that name away.
    ASSERT_TRUE(h.tap(toolkit::Objects::findBelow(lastRow, "Remove_Button")));
    EXPECT_EQ(chunk()->itemlistvestrol.size(), std::size_t(kItems - 1));
    EXPECT_EQ(productNames(chunk()->itemlistvestrol).back(), "Crew 1998");
}

// The start scene's panel of the second list on its own.
TEST(LongSecondListPanel, ShowsAScreenfulOfRowsAndTheLastNameWhenScrolled) {
    SceneHarness h;
    writeBytes(h.platform().folders().persistentDataPath + "/Datavestrol.txt", namesFile(kItems));
    ASSERT_TRUE(h.load("Start"));
    h.step(2);
    QQuickItem *panel = h.find("SecondWorkListPanel");
    ASSERT_TRUE(panel);
    toolkit::Objects::setActive(h.find("MainMenuPanel"), false);
    toolkit::Objects::setActive(panel, true);
    h.step(2);
    auto *chunk = toolkit::getComponent<ItemsListChunkvestrol>(
        toolkit::Objects::findBelow(panel, "SecondWorkListController"));
    ASSERT_TRUE(chunk);
    ASSERT_EQ(chunk->itemlistvestrol.size(), std::size_t(kItems));
    QQuickItem *content = toolkit::Objects::findBelow(panel, "NamesContent");
    EXPECT_LT(content->childItems().size(), 60);

    QQuickItem *scroll = toolkit::Objects::findBelow(panel, "NamesScroll");
    scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
    h.step();
    auto *lastRow = qobject_cast<QQuickItem *>(chunk->itemlistvestrol.back().itemGO.data());
    ASSERT_TRUE(lastRow);
    EXPECT_TRUE(lastRow->isVisible());
    EXPECT_EQ(childText(lastRow, "Product_Txt"), "Crew 1999");
    EXPECT_NEAR(rowTop(lastRow), 10 + (kItems - 1) * (30 + 0.5 * lastRow->height()), 1e-6);
    EXPECT_LT(content->childItems().size(), 60);
}

// A file longer than a frame's share is read over several frames; the screen waits for it.
class LongFile : public ::testing::Test {
protected:
    static constexpr int kLong = 60'000; // about 2 MB of items and 1.5 MB of names
    void SetUp() override {
        writeBytes(file("Data.txt"), itemsFile(kLong));
        writeBytes(file("Datavestrol.txt"), namesFile(kLong));
        ASSERT_TRUE(h.load("WorkItems"));
    }
    ItemsListChunk *chunk() const { return h.component<ItemsListChunk>("WorkItemsController"); }
    QString file(const char *name) const { return h.platform().folders().persistentDataPath + "/" + name; }
    QString status() const { return h.property("Status_Txt", "text").toString(); }
    // Frames until the import is over.
    int stepWhileImporting() {
        int frames = 0;
        while (chunk()->importing() && frames < 100) {
            h.step();
            ++frames;
        }
        return frames;
    }
    mutable SceneHarness h;
};

TEST_F(LongFile, IsReadAShareAFrameWhileTheControlsWaitAndNothingIsSavedOverIt) {
    for (int i = 0; i < 5 && !chunk()->importing(); ++i)
        h.step();
    ASSERT_TRUE(chunk()->importing());
    EXPECT_TRUE(chunk()->itemsList.empty());
    EXPECT_EQ(status(), "tryToImport");
    EXPECT_FALSE(h.find("Add_Button")->isEnabled());
    EXPECT_FALSE(h.find("OrderPriority_Button")->isEnabled());
    EXPECT_FALSE(h.find("Menu_Button")->isEnabled());

    // A save now would write the empty lists over files not read yet.
    const QByteArray before = bytesOf(file("Data.txt"));
    chunk()->ExportData();
    EXPECT_EQ(bytesOf(file("Data.txt")), before);
    EXPECT_EQ(status(), "Not saved: the lists are still being read");

    EXPECT_GT(stepWhileImporting(), 2);
    ASSERT_FALSE(chunk()->importing());
    EXPECT_EQ(chunk()->itemsList.size(), std::size_t(kLong));
    EXPECT_EQ(chunk()->itemlistvestrol.size(), std::size_t(kLong));
    EXPECT_EQ(chunk()->itemsList.back().productName, QStringLiteral("Item %1").arg(kLong - 1));
    EXPECT_EQ(status(), QString::number(kLong));
    EXPECT_FALSE(chunk()->needToImport);
    EXPECT_TRUE(h.find("Add_Button")->isEnabled());
    EXPECT_TRUE(toolkit::Objects::findBelow(
        qobject_cast<QQuickItem *>(chunk()->itemsList.front().itemGO.data()), "Product_Txt"));
}

TEST_F(LongFile, DamagedIsReadOnceAndNotAgainWhileItStaysTheSame) {
    QByteArray damaged = itemsFile(kLong);
    damaged.replace(QStringLiteral("Item %1\n").arg(kLong - 2).toUtf8() + "1\n",
                    QStringLiteral("Item %1\n").arg(kLong - 2).toUtf8() + "one\n");
    writeBytes(file("Data.txt"), damaged);
    testing_support::LogRecorder log;
    for (int i = 0; i < 5 && !chunk()->importing(); ++i)
        h.step();
    stepWhileImporting();
    EXPECT_EQ(chunk()->itemsList.size(), std::size_t(kLong - 2));
    EXPECT_TRUE(status().endsWith("Cannot read Data.txt; it will be kept aside at the next save"))
        << status().toStdString();
    h.step(10);
    EXPECT_FALSE(chunk()->importing());
    EXPECT_EQ(log.count("Cannot read " + file("Data.txt")), 1);
    EXPECT_EQ(chunk()->itemsList.size(), std::size_t(kLong - 2));
}

TEST_F(LongFile, AClearWhileItIsReadStopsTheReadAndClears) {
    for (int i = 0; i < 5 && !chunk()->importing(); ++i)
        h.step();
    ASSERT_TRUE(chunk()->importing());
    chunk()->ButtonClearPressed(false);
    EXPECT_FALSE(chunk()->importing());
    EXPECT_TRUE(chunk()->itemsList.empty());
    EXPECT_EQ(chunk()->itemlistvestrol.size(), std::size_t(kLong));
    EXPECT_TRUE(bytesOf(file("Data.txt")).startsWith("0\n"));
    // The import still due reads the files as the clear left them.
    stepWhileImporting();
    h.step(2);
    EXPECT_FALSE(chunk()->needToImport);
    EXPECT_TRUE(chunk()->itemsList.empty());
    EXPECT_EQ(chunk()->itemlistvestrol.size(), std::size_t(kLong));
}

TEST_F(LongFile, LeavingTheScreenWhileItIsReadLeavesTheFilesAsTheyWere) {
    for (int i = 0; i < 5 && !chunk()->importing(); ++i)
        h.step();
    ASSERT_TRUE(chunk()->importing());
    const QByteArray before = bytesOf(file("Data.txt"));
    ASSERT_TRUE(h.load("Start"));
    h.step(3);
    EXPECT_EQ(bytesOf(file("Data.txt")), before);
    ASSERT_TRUE(h.load("WorkItems"));
    h.step();
    stepWhileImporting();
    EXPECT_EQ(chunk()->itemsList.size(), std::size_t(kLong));
}
