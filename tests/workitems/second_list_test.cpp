/*
 * Drives the second work list on the start scene through the scene harness and checks its list,
 * its pickers, its status text and the files it saves. The fixture loads the scene, swaps the menu
 * panel for the list panel, and looks up child items by name below that panel. Tests act by
 * tapping items, sending keys or calling the controller directly, then step the scene before
 * reading results that take a frame to appear. Tests of saved data write or read files in the
 * persistent data folder, and restart the harness to force a new import.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "support/scene_harness.h"
#include "toolkit/input.h"
#include "workitems/item_list_scriptvestrol.h"
#include "workitems/items_list_chunkvestrol.h"
#include "workitems_fixture.h"

using namespace workitems_test;
using workitems::ItemsListChunkvestrol;

namespace {

// The blank first entry is a real option and is counted and written when the list is saved.
const QStringList kTypes{"", "OpenTrench", "Tunnel", "WorkShop", "Office"};
const QStringList kTags{"", "Engineer", "Forman", "Labours", "Surveyor", "Electric", "Mechanical"};

// The start scene with its work list panel shown, as the start menu's button leaves it.
class SecondWorkList : public ::testing::Test {
protected:
    explicit SecondWorkList(bool phone = false) : h(phone) {}
    void SetUp() override { open(); }
    // Must run again after h.restart(), because panel has to point into the newly loaded scene. A
    // failed ASSERT here leaves only this function, not the test that called it.
    void open() {
        ASSERT_TRUE(h.load("Start"));
        h.step(2);
        panel = h.find("SecondWorkListPanel");
        ASSERT_TRUE(panel);
        toolkit::Objects::setActive(h.find("MainMenuPanel"), false);
        toolkit::Objects::setActive(panel, true);
        h.step(2);
        ASSERT_TRUE(chunk());
    }
    ItemsListChunkvestrol *chunk() const {
        return toolkit::getComponent<ItemsListChunkvestrol>(
            toolkit::Objects::findBelow(panel, "SecondWorkListController"));
    }
    QQuickItem *inPanel(const QString &name) const { return toolkit::Objects::findBelow(panel, name); }
    QStringList options(const QString &picker) const {
        return inPanel(picker)->property("model").toStringList();
    }
    QString status() const { return inPanel("SecondList_Status_Txt")->property("text").toString(); }
    QString file(const QString &name) const {
        return h.platform().folders().persistentDataPath + QLatin1Char('/') + name;
    }
    // Sets the text property directly instead of sending key presses, so only the tap goes through
    // input handling.
    void add(const QString &name) {
        inPanel("ItemName_Input")->setProperty("text", name);
        ASSERT_TRUE(h.tap(inPanel("Add_Button")));
    }

    // Mutable so that const helpers such as file() can still call the harness.
    mutable SceneHarness h;
    QQuickItem *panel = nullptr;
};

// TEST_F needs a fixture with a default constructor, so the phone flag is fixed here.
class SecondWorkListOnPhone : public SecondWorkList {
protected:
    SecondWorkListOnPhone() : SecondWorkList(true) {}
};

} // namespace

TEST_F(SecondWorkList, FreshStartIsEmptyWithTheDefaultNames) {
    EXPECT_TRUE(chunk()->itemlistvestrol.empty());
    EXPECT_EQ(status(), "0");
    EXPECT_EQ(options("SM_Dropdown"), kTypes);
    EXPECT_EQ(options("Tag_Dropdown"), kTags);
}

TEST_F(SecondWorkList, NamesSurviveARestartInOrderAndTheMainFileIsNeverTouched) {
    // Written before the adds and the restart, so a save or an import that altered this file would
    // show in the byte comparison below.
    writeBytes(file("Data.txt"), "garbage that only the work item screen reads");
    add("Crew A");
    add(QString::fromUtf8("צוות ב"));
    EXPECT_EQ(status(), "exported");
    EXPECT_EQ(inPanel("ItemName_Input")->property("text").toString(), QString());
    h.restart();
    open();
    EXPECT_EQ(productNames(chunk()->itemlistvestrol), (QStringList{"Crew A", QString::fromUtf8("צוות ב")}));
    EXPECT_EQ(status(), "2");
    EXPECT_EQ(bytesOf(file("Data.txt")), "garbage that only the work item screen reads");
    // Rows are laid out by index with the list's own step, and every row is shown.
    auto *second = qobject_cast<QQuickItem *>(chunk()->itemlistvestrol[1].itemGO.data());
    // Index 1 is the second row: with a height of 40 its top would be 10 + 1 * (30 + 20) = 60.
    EXPECT_DOUBLE_EQ(rowTop(second), 10 + 1 * (30 + 0.5 * second->height()));
    EXPECT_EQ(toolkit::Objects::findBelow(second, "Product_Txt")->property("text").toString(),
              QString::fromUtf8("צוות ב"));
}

TEST_F(SecondWorkList, ClearWithoutClearAllKeepsAddedNamesAndSavesAnEmptyList) {
    add("Crew A");
    chunk()->AddSupermarket(QStringLiteral("Bridge"));
    chunk()->AddTag(QStringLiteral("Welder"));
    chunk()->ButtonClearPressed(false);
    EXPECT_TRUE(chunk()->itemlistvestrol.empty());
    EXPECT_EQ(options("SM_Dropdown"), kTypes + QStringList{"Bridge"});
    // The layout is the record count, then the tags, then the types, each preceded by its count.
    // The blank option takes an empty line: 1 blank + 6 defaults + Welder = 8 tags, and 1 blank +
    // 4 defaults + Bridge = 6 types.
    EXPECT_EQ(bytesOf(file("Datavestrol.txt")),
              "0\n8\n\nEngineer\nForman\nLabours\nSurveyor\nElectric\nMechanical\nWelder\n"
              "6\n\nOpenTrench\nTunnel\nWorkShop\nOffice\nBridge\n");
    chunk()->ButtonClearPressed(true);
    EXPECT_EQ(options("SM_Dropdown"), kTypes);
    EXPECT_EQ(options("Tag_Dropdown"), kTags);
}

TEST_F(SecondWorkList, RowsHereHaveNoRemoverAndMissingLookUpsAreHarmless) {
    add("Crew A");
    h.step(2);
    auto *row = qobject_cast<QQuickItem *>(chunk()->itemlistvestrol[0].itemGO.data());
    auto *script = toolkit::getComponent<workitems::itemListScriptvestrol>(row);
    ASSERT_TRUE(script);
    EXPECT_FALSE(script->canRemove());
    EXPECT_FALSE(toolkit::Objects::findBelow(row, "Remove_Button")->isVisible());
    // None of these calls may crash or drop the record, even though this row cannot be removed.
    script->RemoveItempelu();
    script->openGalender();
    script->OnclickGoNotification();
    h.step();
    EXPECT_EQ(chunk()->itemlistvestrol.size(), 1u);
}

TEST_F(SecondWorkList, BackButtonReturnsToTheStartMenuPanel) {
    ASSERT_TRUE(h.tap(toolkit::Objects::findBelow(panel, "BackButton")));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(h.find("MainMenuPanel")->isVisible());
}

TEST_F(SecondWorkList, BackKeyDoesNothingOffThePhone) {
    // Press and release fall in separate frames, so the scene gets to see both.
    h.keyDown(Qt::Key_Escape);
    h.step();
    h.keyUp(Qt::Key_Escape);
    h.step();
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(SecondWorkListOnPhone, BackKeyReturnsToTheStartMenuPanelWithoutQuitting) {
    int quits = 0;
    h.platform().setQuitHandler([&] { ++quits; });
    h.keyDown(Qt::Key_Escape);
    // Holding the key changes nothing; the panel closes only after the release.
    h.step(5); // held
    EXPECT_TRUE(panel->isVisible());
    h.keyUp(Qt::Key_Escape);
    h.step();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(h.find("MainMenuPanel")->isVisible());
    // The start menu quits on a held back key: it must not see this press.
    h.step(5);
    EXPECT_EQ(quits, 0);
}

TEST_F(SecondWorkList, UnreadableSecondFileIsLoggedOnceAndKeptAsideAtTheNextSave) {
    // The count line promises one record, and the third line holds "zero", which is the line
    // number the log must report.
    const QByteArray broken = "1\nCrew A\nzero\n\n\nFalse\n";
    // Created before the restart so that it captures what the import logs.
    testing_support::LogRecorder log;
    writeBytes(file("Datavestrol.txt"), broken);
    h.restart();
    open();
    // Extra frames give a repeated import the chance to log again; the count below must stay at 1.
    h.step(5);
    EXPECT_TRUE(chunk()->needToImport);
    EXPECT_EQ(log.count("Cannot read " + file("Datavestrol.txt") + ", line 3"), 1);
    EXPECT_EQ(bytesOf(file("Datavestrol.txt")), broken);
    EXPECT_EQ(status(), "0; Cannot read Datavestrol.txt; it will be kept aside at the next save");
    // The add triggers the save that moves the unreadable file aside, byte for byte, under a name
    // with a varying suffix.
    add("Crew B");
    const QStringList aside = QDir(h.platform().folders().persistentDataPath)
                                  .entryList({"Datavestrol.txt.unreadable-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(bytesOf(file(aside[0])), broken);
    // The import flag is checked a frame after the save; by then the list holds just the new name.
    h.step();
    EXPECT_FALSE(chunk()->needToImport);
    EXPECT_EQ(productNames(chunk()->itemlistvestrol), QStringList{"Crew B"});
    EXPECT_TRUE(status().startsWith("1; unreadable Datavestrol.txt kept as")) << status().toStdString();
}
