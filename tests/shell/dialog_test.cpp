/*
 * Drives the two dialogs of the Dialogs.qml scene and checks what they show, which action runs and
 * when they hide. SetUp loads the scene and finds the ToggleDialog; openRowDialog then fills it
 * with two choices, each with a question and a callback. The tests tap toggles and buttons, and
 * the callbacks log their names in a shared list, so a test can tell which choice was active when
 * yes was tapped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "shell/dialog.h"
#include "shell/widgets.h"
#include "support/scene_harness.h"
#include "toolkit/objects.h"

using testing_support::SceneHarness;

namespace {

struct Dialogs : ::testing::Test {
    SceneHarness h;
    // Names of the callbacks in the order they ran. Nothing clears it within a test, so a second
    // dialog appends to what the first one logged.
    std::vector<std::string> ran;
    // Sampled inside the callback, because once the tap returns the dialog is hidden and the order
    // can no longer be seen.
    bool shownDuringAction = false;
    shell::ToggleDialog *dialog = nullptr;

    void SetUp() override {
        ASSERT_TRUE(shell_test::loadFixture(h, QStringLiteral("Dialogs.qml")));
        h.step(1);
        dialog = h.component<shell::ToggleDialog>(QStringLiteral("ToggleDialog"));
        ASSERT_NE(dialog, nullptr);
    }
    QQuickItem *item() { return h.find(QStringLiteral("ToggleDialog")); }
    // Searches under the ToggleDialog only, so a button of the same name elsewhere in the scene
    // can't be tapped by mistake.
    QQuickItem *below(const QString &name) { return toolkit::Objects::findBelow(item(), name); }
    // The lambda keeps the bare pointer, so name must outlive the dialog's use of it; the string
    // literals passed here do.
    shell::YesCallBack action(const char *name) {
        return [this, name] {
            ran.push_back(name);
            shownDuringAction = item()->isVisible();
        };
    }
    // id is the index of the choice to start on: 0 for "delete", 1 for "memo".
    void openRowDialog(int id) {
        dialog->Set(
            {QStringLiteral("delete"), QStringLiteral("memo")},
            {QStringLiteral("DO YOU WANT DELETE THIS"), QStringLiteral("DO YOU WANT ADD TO MEMORIES")},
            {action("delete"), action("memo")}, id);
        h.step(1);
    }
    bool toggleOn(int i) {
        return h.property(QStringLiteral("ToggleGroup/Toggle%1").arg(i), "checked").toBool();
    }
};

} // namespace

TEST_F(Dialogs, SetWithAnIdBeyondTheChoicesShowsChoiceZero) {
    EXPECT_FALSE(item()->isVisible());
    // Two choices make 0 and 1 the valid ids, so 5 falls back to 0 and the first question shows.
    openRowDialog(5);
    EXPECT_TRUE(item()->isVisible());
    EXPECT_EQ(dialog->id, 0);
    EXPECT_EQ(dialog->Text(), QStringLiteral("DO YOU WANT DELETE THIS"));
    EXPECT_TRUE(toggleOn(0));
    EXPECT_FALSE(toggleOn(1));
    EXPECT_EQ(h.property(QStringLiteral("ToggleGroup/Toggle0"), "text").toString(), QStringLiteral("delete"));
    EXPECT_EQ(h.property(QStringLiteral("ToggleGroup/Toggle1"), "text").toString(), QStringLiteral("memo"));
}

TEST_F(Dialogs, SwitchingChoicesBeforeYesChangesTheQuestionAndTheAction) {
    openRowDialog(0);
    ASSERT_TRUE(h.tap(QStringLiteral("ToggleGroup/Toggle1")));
    EXPECT_TRUE(toggleOn(1));
    EXPECT_FALSE(toggleOn(0));
    EXPECT_EQ(dialog->Text(), QStringLiteral("DO YOU WANT ADD TO MEMORIES"));
    ASSERT_TRUE(h.tap(below(QStringLiteral("YesButton"))));
    EXPECT_EQ(ran, (std::vector<std::string>{"memo"}));
    EXPECT_TRUE(shownDuringAction); // the action runs before the dialog hides
    EXPECT_FALSE(item()->isVisible());

    // Opened again on "memo", then back to "delete" before yes.
    openRowDialog(1);
    EXPECT_EQ(dialog->Text(), QStringLiteral("DO YOU WANT ADD TO MEMORIES"));
    ASSERT_TRUE(h.tap(QStringLiteral("ToggleGroup/Toggle0")));
    EXPECT_EQ(dialog->Text(), QStringLiteral("DO YOU WANT DELETE THIS"));
    ASSERT_TRUE(h.tap(below(QStringLiteral("YesButton"))));
    // "memo" is left from the first round; only "delete" was added by this yes.
    EXPECT_EQ(ran, (std::vector<std::string>{"memo", "delete"}));
}

TEST_F(Dialogs, CancelRunsNothingAndTheNextSetShowsFreshTexts) {
    openRowDialog(1);
    ASSERT_TRUE(h.tap(below(QStringLiteral("CancelButton"))));
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(item()->isVisible());

    dialog->Set({QStringLiteral("a"), QStringLiteral("b")},
                {QStringLiteral("first?"), QStringLiteral("second?")}, {action("a"), action("b")}, 1);
    // Read with no frame stepped since Set, so the dialog must show itself and its new text at
    // once.
    EXPECT_TRUE(item()->isVisible());
    EXPECT_EQ(dialog->Text(), QStringLiteral("second?"));
    EXPECT_EQ(h.property(QStringLiteral("ToggleGroup/Toggle0"), "text").toString(), QStringLiteral("a"));

    // Set again while shown: the same group and text, refilled.
    QQuickItem *group = dialog->tglGroup;
    // Kept to compare addresses after the next Set: a rebuilt group or text would have a different
    // one.
    shell::TextObj *text = dialog->text;
    openRowDialog(0);
    EXPECT_EQ(dialog->tglGroup.data(), group);
    EXPECT_EQ(dialog->text.data(), text);
    EXPECT_EQ(dialog->Text(), QStringLiteral("DO YOU WANT DELETE THIS"));
}

TEST_F(Dialogs, TheYesNoDialogRunsItsActionThenHides) {
    auto *back = h.component<shell::Dialog>(QStringLiteral("DialogBack"));
    ASSERT_NE(back, nullptr);
    bool erased = false;
    back->Set(QStringLiteral("Are you sure you want to erase？"), [&] { erased = true; });
    QQuickItem *shown = h.find(QStringLiteral("DialogBack"));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(back->Text(), QStringLiteral("Are you sure you want to erase？"));
    // Calls the handler directly instead of tapping, so this covers the order of action and hiding
    // but not the button's wiring.
    back->OnClickYes();
    EXPECT_TRUE(erased);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(back->Exists());
}
