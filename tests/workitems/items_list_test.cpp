#include "workitems_fixture.h"

#include <QColor>
#include <QDir>

#include "file_size_limit.h"
#include "workitems/name_lists.h"
#include "workitems/priority_buttons.h"

using namespace workitems_test;
using workitems::Priority;
using workitems_test::FileSizeLimit;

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
    ASSERT_TRUE(h.tap("NamesTab")); // the list shows its rows on its own tab
    h.step(2);                      // rows taken away are gone by now
    EXPECT_EQ(rowsShown(h.find("NamesContent")), 2);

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
    auto *scroll = h.find("ItemsScroll");
    const double w = content->width();
    ASSERT_GT(w, 0);
    auto expectInPlace = [&](int i) {
        SCOPED_TRACE(i);
        QQuickItem *r = row(QStringLiteral("Item %1").arg(i));
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(r->x(), 0.05 * w);
        EXPECT_NEAR(rowTop(r), 10 + i * (-16 + 1.4 * r->height()), 1e-6);
        EXPECT_DOUBLE_EQ(r->width(), 0.9 * w);
    };
    expectInPlace(0);
    expectInPlace(1);
    // Rows are made for what is in view (and a margin), not for every item.
    EXPECT_EQ(row("Item 29"), nullptr);

    // Scrolled to the end, the last rows are in view at their places by index.
    const double rowHeight = row("Item 0")->height();
    const double last = 10 + 29 * (-16 + 1.4 * rowHeight) + rowHeight;
    EXPECT_DOUBLE_EQ(scroll->property("contentHeight").toDouble(), last + 10);
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height());
    scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
    h.step();
    expectInPlace(29);
    expectInPlace(28);
    EXPECT_EQ(row("Item 0"), nullptr);
    EXPECT_LT(chunk()->rowsMade(), 30 + 30); // both lists together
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
    EXPECT_EQ(status(), "1; Cannot read Data.txt; it will be kept aside at the next save");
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

TEST_F(WorkItemsScreen, RetryOverTheSameDamagedFileChangesNothingOnScreen) {
    QByteArray broken;
    for (int i = 0; i < 300; ++i)
        broken += QStringLiteral("Item %1\n%2\n\n\nFalse\n").arg(i).arg(i % 3).toUtf8();
    broken = "301\n" + broken + "Item 300\nsoon\n";
    writeBytes(file("Data.txt"), broken);
    testing_support::LogRecorder log;
    restart();
    ASSERT_EQ(names().size(), 300);
    const QPointer<QQuickItem> first = row("Item 0");
    ASSERT_TRUE(first);

    // A work type added through "+", and a choice in each picker.
    ASSERT_TRUE(h.tap("AddSM_Panel_Toggle"));
    ASSERT_TRUE(h.type("SM_Input", "Bridge"));
    ASSERT_TRUE(h.tap("AddSM_Panel_Add"));
    pick("SM_Dropdown", "Bridge");
    pick("Tag_Dropdown", "Surveyor");
    // The file is touched without a change of its bytes: still the same failure.
    {
        QFile touched(file("Data.txt"));
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    }
    h.step(10);

    EXPECT_TRUE(chunk()->needToImport); // still retried
    EXPECT_EQ(row("Item 0"), first.data());
    EXPECT_TRUE(options("SM_Dropdown").contains("Bridge"));
    EXPECT_EQ(h.property("SM_Dropdown", "currentText").toString(), "Bridge");
    EXPECT_EQ(h.property("Tag_Dropdown", "currentText").toString(), "Surveyor");
    EXPECT_EQ(log.count("Cannot read " + file("Data.txt") + ", line 1503"), 1);
    EXPECT_EQ(status(), "300; Cannot read Data.txt; it will be kept aside at the next save");

    // A tap on a row's done button lands on the row it hit.
    ASSERT_TRUE(h.tap(inRow("Item 0", "Bought_Button")));
    EXPECT_TRUE(record("Item 0")->bought);
    EXPECT_EQ(names().back(), "Item 0");
    // That save kept the damaged file aside; the next frame reads the new one, with the new name.
    h.step();
    EXPECT_FALSE(chunk()->needToImport);
    EXPECT_EQ(names().size(), 300);
    EXPECT_TRUE(record("Item 0")->bought);
    EXPECT_TRUE(options("SM_Dropdown").contains("Bridge"));
}

TEST_F(WorkItemsScreen, AnotherDamageOfTheFileIsReadAfresh) {
    writeBytes(file("Data.txt"), "2\nPipe\n2\n\n\nFalse\nValve\nsoon\n");
    testing_support::LogRecorder log;
    restart();
    ASSERT_EQ(names(), QStringList{"Pipe"});
    writeBytes(file("Data.txt"), "3\nPipe\n2\n\n\nFalse\nValve\n1\n\n\nFalse\nHose\n");
    h.step();
    EXPECT_EQ(names(), (QStringList{"Pipe", "Valve"}));
    EXPECT_EQ(log.count("Cannot read " + file("Data.txt") + ", line 13"), 1);
    writeBytes(file("Data.txt"), "1\nHose\n0\n\n\nFalse\n");
    h.step();
    EXPECT_FALSE(chunk()->needToImport);
    EXPECT_EQ(names(), QStringList{"Hose"});
    EXPECT_EQ(status(), "1");
}

TEST_F(WorkItemsScreen, FileThatIsNotUtf8IsShownAndItsOriginalKeptAsideAtTheFirstSave) {
    // "Café" in Latin-1, then a name cut inside a two-byte sequence at the very end.
    const QByteArray original = "1\nCaf\xE9\n0\n\n\nFalse\n1\n\xC3";
    writeBytes(file("Data.txt"), original);
    testing_support::LogRecorder log;
    restart();
    EXPECT_EQ(names(), QStringList{QStringLiteral("Caf\uFFFD")});
    EXPECT_EQ(status(), "1"); // the count, as for any file read
    EXPECT_TRUE(log.contains(file("Data.txt") + " is not valid UTF-8"));
    EXPECT_EQ(bytesOf(file("Data.txt")), original);

    add("Tap");
    const QDir folder(h.platform().folders().persistentDataPath);
    const QStringList aside = folder.entryList({"Data.txt.not-utf8-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(bytesOf(file(aside[0])), original);
    EXPECT_EQ(status(), "exported; Data.txt was not UTF-8, original kept as " + aside[0]);
    EXPECT_TRUE(log.contains("its original bytes are kept as"));
    // From then on the file is UTF-8 and saves replace it in place.
    restart();
    add("Hose");
    EXPECT_EQ(status(), "exported");
    EXPECT_EQ(folder.entryList({"Data.txt.*"}, QDir::Files).size(), 1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Caf\uFFFD"), "Tap", "Hose"}));
}

TEST_F(WorkItemsScreen, FileBeyondTheSizeLimitIsRefusedUnreadAndKept) {
    {
        QFile huge(file("Data.txt")); // sparse: the size is there, the bytes are not
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(workitems::kMaxListFileBytes + 1));
    }
    writeBytes(file("Datavestrol.txt"), "1\nCrew A\n0\n\n\nFalse\n");
    restart();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(secondNames(), QStringList{"Crew A"});
    EXPECT_EQ(status(),
              "0; Data.txt too large to open (over 100 MB or 1000000 items); it will be kept aside at "
              "the next save");
    EXPECT_EQ(QFileInfo(file("Data.txt")).size(), workitems::kMaxListFileBytes + 1);

    add("Pipe");
    const QStringList aside =
        QDir(h.platform().folders().persistentDataPath).entryList({"Data.txt.unreadable-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(QFileInfo(file(aside[0])).size(), workitems::kMaxListFileBytes + 1);
    h.step();
    EXPECT_EQ(names(), QStringList{"Pipe"});
}

TEST_F(WorkItemsScreen, TheSortButtonTappedLastIsTheHighlightedOne) {
    const QStringList buttons{"OrderPriority_Button", "OrderTag_Button", "OrderSM_Button",
                              "OrderBought_Button"};
    auto lit = [&] {
        QStringList on;
        for (const QString &b : buttons)
            if (h.property(b, "highlighted").toBool())
                on << b;
        return on;
    };
    EXPECT_TRUE(lit().isEmpty());
    for (const QString tapped : {"OrderTag_Button", "OrderBought_Button", "OrderPriority_Button",
                                 "OrderBought_Button", "OrderSM_Button"}) {
        SCOPED_TRACE(tapped.toStdString());
        ASSERT_TRUE(h.tap(tapped));
        EXPECT_EQ(lit(), QStringList{tapped});
    }
    // "Open first" keeps the ordering chosen before it, and adding an item (which runs it too)
    // leaves the highlight alone.
    ASSERT_TRUE(h.tap("OrderBought_Button"));
    EXPECT_EQ(chunk()->order, workitems::OrderBy::SM);
    add("Pipe");
    EXPECT_EQ(lit(), QStringList{"OrderBought_Button"});
}

TEST_F(WorkItemsScreen, SaveThatRunsOutOfRoomSaysSoAndTheOldFileStaysWhole) {
    // Removing one item saves a list a little smaller than the file it replaces; the room left is
    // less than either. Large lists are written past the write buffer, small ones wait in it.
    struct Case {
        int items;
        rlim_t room;
    };
    for (const Case c : {Case{1000, 16 * 1024}, Case{300, 4 * 1024}}) {
        SCOPED_TRACE(c.items);
        QByteArray old = QByteArray::number(c.items) + "\n";
        for (int i = 0; i < c.items; ++i)
            old += QStringLiteral("Item %1\n1\nTunnel\nEngineer\nFalse\n").arg(i).toUtf8();
        writeBytes(file("Data.txt"), old);
        restart();
        ASSERT_EQ(names().size(), c.items);
        {
            FileSizeLimit limit(c.room);
            ASSERT_TRUE(limit.ok());
            chunk()->RemoveItem(row("Item 0"));
        }
        EXPECT_EQ(status(), "Cannot save Data.txt");
        EXPECT_EQ(bytesOf(file("Data.txt")), old);
        EXPECT_EQ(names().size(), c.items - 1); // the screen still holds the change, for the next save
        EXPECT_FALSE(names().contains("Item 0"));
    }
}

TEST_F(WorkItemsScreen, SecondListRecordsReadFromAFileKeepTheirNamesOnly) {
    writeBytes(file("Datavestrol.txt"), "1\nCrew A\n2\nTunnel\nEngineer\nTrue\n");
    restart();
    ASSERT_EQ(secondNames(), QStringList{"Crew A"});
    const auto &read = chunk()->itemlistvestrol.front();
    EXPECT_EQ(read.priority, Priority::Low);
    EXPECT_TRUE(read.supermarket.isEmpty());
    EXPECT_FALSE(read.bought);
    add("Pipe");
    EXPECT_TRUE(bytesOf(file("Datavestrol.txt")).startsWith("2\nCrew A\n0\n\n\nFalse\nPipe\n0\n\n\nFalse\n"));
}
