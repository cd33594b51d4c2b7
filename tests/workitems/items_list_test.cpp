#include "workitems_fixture.h"

#include <QColor>
#include <QDir>

#include "workitems/name_lists.h"
#include "workitems/priority_buttons.h"

using namespace workitems_test;
using workitems::Priority;

namespace {

const QStringList kTypes{"", "OpenTrench", "Tunnel", "WorkShop", "Office"};
const QStringList kTags{"", "Engineer", "Forman", "Labours", "Surveyor", "Electric", "Mechanical"};

} // namespace

TEST_F(WorkItemsScreen, FreshInstallOffersTheBlankAndTheDefaultsAndTheFirstAddWritesBothFiles) {
    EXPECT_EQ(options("SM_Dropdown"), kTypes);
    EXPECT_EQ(options("Tag_Dropdown"), kTags);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(status(), "0");
    EXPECT_FALSE(QFile::exists(file("Data.txt")));

    add("Pipe", "High", "OpenTrench", "Engineer");
    EXPECT_EQ(status(), "exported");
    EXPECT_EQ(h.property("ItemName_Input", "text").toString(), QString());
    // The worked example of the items file, as the screen writes it.
    EXPECT_EQ(bytesOf(file("Data.txt")),
              QByteArray("1\nPipe\n2\nOpenTrench\nEngineer\nFalse\n"
                         "7\n\nEngineer\nForman\nLabours\nSurveyor\nElectric\nMechanical\n"
                         "5\n\nOpenTrench\nTunnel\nWorkShop\nOffice\n"));
    EXPECT_TRUE(bytesOf(file("Datavestrol.txt")).startsWith("1\nPipe\n0\n\n\nFalse\n7\n"));
}

TEST_F(WorkItemsScreen, ExistingWorkTypeOrTagIsRefusedAndAnotherCaseIsNot) {
    auto addThrough = [&](const QString &panel, const QString &input, const QString &text) {
        ASSERT_TRUE(h.tap(panel + "_Toggle"));
        ASSERT_TRUE(h.type(input, text));
        ASSERT_TRUE(h.tap(panel + "_Add"));
    };
    addThrough("AddSM_Panel", "SM_Input", "Tunnel");
    EXPECT_EQ(status(), "Work already exists");
    EXPECT_EQ(options("SM_Dropdown"), kTypes);
    EXPECT_EQ(h.property("SM_Input", "text").toString(), QString());

    addThrough("AddSM_Panel", "SM_Input", "tunnel");
    EXPECT_EQ(options("SM_Dropdown"), kTypes + QStringList{"tunnel"});
    EXPECT_EQ(chunk()->SMList, options("SM_Dropdown"));

    addThrough("AddTag_Panel", "Tag_Input", "Surveyor");
    EXPECT_EQ(status(), "tag already exists");
    addThrough("AddTag_Panel", "Tag_Input", "Welder");
    EXPECT_EQ(options("Tag_Dropdown"), kTags + QStringList{"Welder"});
    // New names wait for the next save of the items.
    EXPECT_FALSE(QFile::exists(file("Data.txt")));
    add("Weld seam", "Low", "tunnel", "Welder");
    EXPECT_TRUE(bytesOf(file("Data.txt")).contains("Mechanical\nWelder\n6\n\nOpenTrench"));
}

TEST_F(WorkItemsScreen, MedButtonGivesMedPriorityAndItsColour) {
    add("Valve", "Med", "Tunnel", "Forman");
    const auto *r = record("Valve");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->priority, Priority::Med);
    const QColor med = workitems::PriorityButtons::imageColor(h.find("Med_Button"));
    ASSERT_TRUE(med.isValid());
    EXPECT_EQ(inRow("Valve", "PriorityColor")->property("color").value<QColor>(), med);
    EXPECT_NE(med, workitems::PriorityButtons::imageColor(h.find("Low_Button")));
    EXPECT_EQ(inRow("Valve", "SM_Txt")->property("text").toString(), "Tunnel");
    EXPECT_EQ(inRow("Valve", "Tag_Txt")->property("text").toString(), "Forman");
    EXPECT_EQ(inRow("Valve", "Product_Txt")->property("text").toString(), "Valve");
}

TEST_F(WorkItemsScreen, DoneMovesBelowOpenItemsAndBackAsTheLastOpenItem) {
    add("A");
    add("B");
    add("C");
    ASSERT_TRUE(h.tap(inRow("A", "Bought_Button")));
    EXPECT_EQ(names(), (QStringList{"B", "C", "A"}));
    // The stable two-pass ordering: an open item stands above every done one, so once done it
    // heads the done items.
    ASSERT_TRUE(h.tap(inRow("B", "Bought_Button")));
    EXPECT_EQ(names(), (QStringList{"C", "B", "A"}));
    EXPECT_TRUE(record("B")->bought);

    // The done look: grey row, white name, only the undo button.
    EXPECT_EQ(row("B")->property("color").value<QColor>(), QColor("#6f7a84"));
    EXPECT_EQ(inRow("B", "Product_Txt")->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(inRow("B", "Bought_Button")->isVisible());
    EXPECT_TRUE(inRow("B", "ToBuy_Button")->isVisible());

    ASSERT_TRUE(h.tap(inRow("A", "ToBuy_Button")));
    EXPECT_EQ(names(), (QStringList{"C", "A", "B"}));
    EXPECT_FALSE(record("A")->bought);
    EXPECT_EQ(row("A")->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(inRow("A", "Product_Txt")->property("color").value<QColor>(), QColor(Qt::black));
    // Each change was saved.
    EXPECT_TRUE(
        bytesOf(file("Data.txt")).startsWith("3\nC\n0\n\n\nFalse\nA\n0\n\n\nFalse\nB\n0\n\n\nTrue\n"));
}

TEST_F(WorkItemsScreen, OrderingsByTagAndByPriorityKeepDoneItemsBelow) {
    ItemsListChunk *c = chunk();
    // name, priority, tag, done
    const std::vector<std::tuple<const char *, Priority, const char *, bool>> items{
        {"f-low", Priority::Low, "Forman", false},     {"e-high", Priority::High, "Engineer", false},
        {"n-med", Priority::Med, "", false},           {"done-e-low", Priority::Low, "Engineer", true},
        {"done-n-high", Priority::High, "", true},     {"e-low", Priority::Low, "Engineer", false},
        {"done-f-med", Priority::Med, "Forman", true}, {"f-high", Priority::High, "Forman", false},
    };
    for (const auto &[name, priority, tag, done] : items)
        c->AddItem(priority, name, QString(), tag, done);
    h.step();

    ASSERT_TRUE(h.tap("OrderTag_Button"));
    EXPECT_EQ(names(), (QStringList{"n-med", "e-high", "e-low", "f-low", "f-high", "done-n-high",
                                    "done-e-low", "done-f-med"}));
    EXPECT_EQ(c->order, workitems::OrderBy::Tag);

    ASSERT_TRUE(h.tap("OrderPriority_Button"));
    EXPECT_EQ(names(), (QStringList{"e-high", "f-high", "n-med", "e-low", "f-low", "done-n-high",
                                    "done-f-med", "done-e-low"}));
    EXPECT_EQ(c->order, workitems::OrderBy::Priority);

    // Orderings do not save; the next change of the items carries the order to the file.
    EXPECT_FALSE(QFile::exists(file("Data.txt")));
    ASSERT_TRUE(h.tap(toolkit::Objects::findBelow(row("e-low"), "Bought_Button")));
    EXPECT_TRUE(bytesOf(file("Data.txt")).startsWith("8\ne-high\n2\n"));
    EXPECT_EQ(names().indexOf("e-low"), 4); // heads the done items
}

TEST_F(WorkItemsScreen, ClearKeepsNamesAndTheSecondListClearAllResetsTheNames) {
    add("Pipe", "Low", "Tunnel", "Surveyor");
    add("Valve");
    chunk()->AddSupermarket(QStringLiteral("Bridge")); // typed, not yet saved

    chunk()->ButtonClearPressed(false);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(secondNames(), (QStringList{"Pipe", "Valve"}));
    EXPECT_EQ(options("SM_Dropdown"), kTypes + QStringList{"Bridge"});
    EXPECT_TRUE(bytesOf(file("Data.txt")).startsWith("0\n7\n"));

    // Clearing twice leaves the second list with the same rows, each once.
    chunk()->ButtonClearPressed(false);
    EXPECT_EQ(secondNames(), (QStringList{"Pipe", "Valve"}));
    h.step(2); // rows taken away are gone by now
    EXPECT_EQ(h.find("NamesContent")->childItems().size(), 2);

    // With clearAll the names go back to the defaults, plus what the second file still holds.
    chunk()->ButtonClearPressed(true);
    EXPECT_EQ(options("SM_Dropdown"), kTypes + QStringList{"Bridge"});
    EXPECT_EQ(options("Tag_Dropdown"), kTags);

    // Without a second file, clearAll leaves exactly the blank entry and the defaults.
    chunk()->AddTag(QStringLiteral("Welder"));
    chunk()->ButtonClearPressedvestrol();
    EXPECT_TRUE(secondNames().isEmpty());
    EXPECT_FALSE(QFile::exists(file("Datavestrol.txt")));
    chunk()->ButtonClearPressed(true);
    EXPECT_EQ(options("SM_Dropdown"), kTypes);
    EXPECT_EQ(options("Tag_Dropdown"), kTags);
    EXPECT_TRUE(QFile::exists(file("Datavestrol.txt")));
}

TEST_F(WorkItemsScreen, SecondListKeepsItsRowWhenTheItemIsRemovedAndRemovesItsOwn) {
    add("Pipe");
    add(""); // no check on the name: the empty name makes an item, and a second-list row
    EXPECT_EQ(names(), (QStringList{"Pipe", ""}));
    EXPECT_EQ(secondNames(), (QStringList{"Pipe", ""}));

    chunk()->RemoveItem(row("Pipe"));
    h.step();
    EXPECT_EQ(names(), QStringList{""});
    EXPECT_EQ(secondNames(), (QStringList{"Pipe", ""}));

    // The second list's own remove button, on its tab.
    ASSERT_TRUE(h.tap("NamesTab"));
    h.step();
    auto *second = qobject_cast<QQuickItem *>(chunk()->itemlistvestrol[0].itemGO.data());
    ASSERT_TRUE(h.tap(toolkit::Objects::findBelow(second, "Remove_Button")));
    EXPECT_EQ(secondNames(), QStringList{""});
    EXPECT_TRUE(bytesOf(file("Datavestrol.txt")).startsWith("1\n\n0\n"));
}

TEST_F(WorkItemsScreen, ItemsSurviveARestartInOrderWithAllTheirFields) {
    add("Trench A", "High", "OpenTrench", "Engineer");
    add(QString::fromUtf8("خط الأنابيب"), "Med", "Tunnel", "Surveyor");
    add("Office move", "Low", "Office", "");
    chunk()->AddTag(QStringLiteral("Welder"));
    add("Weld", "High", "", "Welder");
    ASSERT_TRUE(h.tap(inRow("Trench A", "Bought_Button")));
    const QStringList before = names();

    restart();
    EXPECT_EQ(names(), before);
    const std::vector<std::tuple<QString, Priority, QString, QString, bool>> expected{
        {QString::fromUtf8("خط الأنابيب"), Priority::Med, "Tunnel", "Surveyor", false},
        {"Office move", Priority::Low, "Office", "", false},
        {"Weld", Priority::High, "", "Welder", false},
        {"Trench A", Priority::High, "OpenTrench", "Engineer", true},
    };
    ASSERT_EQ(chunk()->itemsList.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto &r = chunk()->itemsList[i];
        const auto &[name, priority, type, tag, done] = expected[i];
        EXPECT_EQ(r.productName, name);
        EXPECT_EQ(r.priority, priority);
        EXPECT_EQ(r.supermarket, type);
        EXPECT_EQ(r.tag, tag);
        EXPECT_EQ(r.bought, done);
    }
    EXPECT_EQ(options("Tag_Dropdown"), kTags + QStringList{"Welder"});
    EXPECT_EQ(secondNames().size(), 4);
    EXPECT_EQ(status(), "4");
    EXPECT_TRUE(inRow("Trench A", "ToBuy_Button")->isVisible());
}

TEST_F(WorkItemsScreen, TypedLineBreakIsStoredAsASpace) {
    h.find("ItemName_Input")->setProperty("text", "Pipe\nsection 4");
    ASSERT_TRUE(h.tap("Add_Button"));
    EXPECT_EQ(names(), QStringList{"Pipe section 4"});
    restart();
    EXPECT_EQ(names(), QStringList{"Pipe section 4"});
    EXPECT_EQ(secondNames(), QStringList{"Pipe section 4"});
}

TEST_F(WorkItemsScreen, RowsAreLaidOutByIndexAndTheContentGrowsToScroll) {
    for (int i = 0; i < 30; ++i)
        chunk()->AddItem(Priority::Low, QStringLiteral("Item %1").arg(i), {}, {}, false);
    h.step();
    QQuickItem *content = h.find("ListContent");
    const double w = content->width();
    ASSERT_GT(w, 0);
    for (int i : {0, 1, 29}) {
        QQuickItem *r = row(QStringLiteral("Item %1").arg(i));
        EXPECT_DOUBLE_EQ(r->x(), 0.05 * w);
        EXPECT_DOUBLE_EQ(r->y(), 10 + i * (-16 + 1.4 * r->height()));
        EXPECT_DOUBLE_EQ(r->width(), 0.9 * w);
    }
    auto *scroll = h.find("ItemsScroll");
    const double last = row("Item 29")->y() + row("Item 29")->height();
    EXPECT_DOUBLE_EQ(scroll->property("contentHeight").toDouble(), last + 10);
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height());
}

TEST_F(WorkItemsScreen, PriorityOutsideTheRangeFromAFileIsKeptAndSortsAfterLow) {
    writeBytes(file("Data.txt"), "3\nodd\n9\n\n\nFalse\nlow\n0\n\n\nFalse\nhigh\n2\n\n\nFalse\n");
    restart();
    ASSERT_EQ(names(), (QStringList{"odd", "low", "high"}));
    // The template's colour stays on the odd one.
    EXPECT_EQ(inRow("odd", "PriorityColor")->property("color").value<QColor>(), QColor("#b0bec5"));
    chunk()->OrderByPriority();
    EXPECT_EQ(names(), (QStringList{"high", "low", "odd"}));
    chunk()->ExportData();
    EXPECT_TRUE(bytesOf(file("Data.txt")).contains("odd\n9\n"));
}

TEST_F(WorkItemsScreen, UnreadableFileIsRetriedLoggedOnceAndMovedAsideBeforeTheNextSave) {
    const QByteArray broken = "2\nPipe\n2\nOpenTrench\nEngineer\nFalse\nValve\nsoon\n\n\nFalse\n";
    writeBytes(file("Data.txt"), broken);
    writeBytes(file("Datavestrol.txt"), "2\nPipe\n0\n\n\nFalse\nKeep me\n0\n\n\nFalse\n0\n1\nBridge\n");
    testing_support::LogRecorder log;
    restart();
    h.step(10);
    // Tried on every frame, reported once.
    EXPECT_TRUE(chunk()->needToImport);
    EXPECT_EQ(log.count("Cannot read " + file("Data.txt") + ", line 8"), 1);
    EXPECT_TRUE(status().startsWith("Cannot read Data.txt"));
    // What could be read is shown; the good second file is shown whole.
    EXPECT_EQ(names(), QStringList{"Pipe"});
    EXPECT_EQ(secondNames(), (QStringList{"Pipe", "Keep me"}));
    EXPECT_TRUE(options("SM_Dropdown").contains("Bridge"));
    EXPECT_EQ(bytesOf(file("Data.txt")), broken);

    add("Hydrant");
    EXPECT_TRUE(status().contains("unreadable Data.txt kept as Data.txt.unreadable-"))
        << status().toStdString();
    const QStringList aside =
        QDir(h.platform().folders().persistentDataPath).entryList({"Data.txt.unreadable-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(bytesOf(file(aside[0])), broken);

    // The next frame's import reads the new file; the note stays until the next save.
    h.step();
    EXPECT_FALSE(chunk()->needToImport);
    EXPECT_EQ(names(), (QStringList{"Pipe", "Hydrant"}));
    EXPECT_EQ(secondNames(), (QStringList{"Pipe", "Keep me", "Hydrant"}));
    EXPECT_TRUE(status().startsWith("2; unreadable Data.txt kept as")) << status().toStdString();
    add("Tap");
    EXPECT_EQ(status(), "exported");
    EXPECT_EQ(QDir(h.platform().folders().persistentDataPath)
                  .entryList({"Data.txt.unreadable-*"}, QDir::Files)
                  .size(),
              1);
}
