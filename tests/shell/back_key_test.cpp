// The back key on the real start scene, with the to-do boards and the crew list built in: a tap
// shorter than a frame acts like a longer press, and a press that closed a panel acts on nothing
// beneath it.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "fixture.h"
#include "shell/body.h"
#include "shell/debug_log.h"
#include "shell/display_settings.h"
#include "shell/pop_up.h"
#include "support/scene_harness.h"
#include "todo/todo_data.h"
#include "todo/todo_field.h"
#include "todo/todo_text.h"
#include "toolkit/objects.h"

using shell::Body;
using shell::MyScreen;
using testing_support::SceneHarness;

namespace {

constexpr double kDt = 0.125; // seconds per frame, exact in binary

enum class Press { OneFrameTap, HeldFourFrames };

// Back as a tap within one frame, or held over four frames and let go.
void pressBack(SceneHarness &h, Press press) {
    h.keyDown(Qt::Key_Escape);
    if (press == Press::HeldFourFrames) {
        h.step(4, kDt);
    }
    h.keyUp(Qt::Key_Escape);
    h.step(1, kDt);
}

// The start scene with to-do 1 stored, opened from the start menu's tile as a user does.
struct TodoScreen {
    SceneHarness h;
    int quits = 0;

    TodoScreen() {
        shell::DisplaySettings::FontSize = 11;
        shell::DebugLog::IsLogDebug = false;
        h.platform().setQuitHandler([this] { ++quits; });
        todo::TodoData record(1);
        record.UpdateTodoTime(QDateTime::currentDateTime().addDays(1));
        record.UpdateCreate();
        record.UpdateTitle(QStringLiteral("Buy milk"));
        EXPECT_TRUE(h.load(QStringLiteral("Start")));
        h.step(1, kDt);
        EXPECT_TRUE(h.tap(QStringLiteral("IntroPanel")));
        h.step(1, kDt);
        EXPECT_TRUE(h.tap(QStringLiteral("MenuTodo")));
        h.step(2, kDt);
    }
    void settle() { h.advance(0.5, kDt); }
    QQuickItem *rowEditButton() {
        QQuickItem *edit = nullptr;
        if (todo::TodoField::parent)
            todo::TodoField::parent->ForEachExists([&edit](todo::TodoField *r) {
                if (r->todoId() == 1)
                    edit = toolkit::Objects::findBelow(r->item(), QStringLiteral("EditButton"));
            });
        return edit;
    }
    QString popUpText() const {
        return shell::PopUp::_popup && shell::PopUp::_popup->showing() ? shell::PopUp::_popup->_title
                                                                       : QString();
    }
};

} // namespace

TEST(BackKey, AOneFrameTapOnTheSettingsBoardReturnsToTheMainBoard) {
    TodoScreen t;
    ASSERT_TRUE(t.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
    Body::GoBoardSetting();
    t.settle();
    ASSERT_EQ(Body::screen, MyScreen::Setting);

    pressBack(t.h, Press::OneFrameTap);
    EXPECT_EQ(Body::screen, MyScreen::Main);
    t.settle();
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(t.quits, 0);
}

TEST(BackKey, AOneFrameTapOnTheNoteEditorSavesTheTypedNote) {
    TodoScreen t;
    QQuickItem *edit = t.rowEditButton();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(t.h.tap(edit));
    t.settle();
    ASSERT_EQ(Body::screen, MyScreen::Text);
    ASSERT_TRUE(t.h.type(QStringLiteral("TodoTextField"), QStringLiteral("Call Bob")));

    pressBack(t.h, Press::OneFrameTap);
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(t.popUpText(), QStringLiteral("Saved"));
    EXPECT_EQ(todo::TodoText::GetTextFromId(1), QStringLiteral("Call Bob\n"));
}

TEST(BackKey, OnThePhoneAPressThatClosedTheCrewListNeitherQuitsNorIsTakenByTheMenu) {
    for (Press press : {Press::OneFrameTap, Press::HeldFourFrames}) {
        SCOPED_TRACE(press == Press::OneFrameTap ? "one-frame tap" : "held press");
        SceneHarness h(true);
        int quits = 0;
        h.platform().setQuitHandler([&quits] { ++quits; });
        ASSERT_TRUE(h.load(QStringLiteral("Start")));
        h.step(1, kDt);
        ASSERT_TRUE(h.tap(QStringLiteral("IntroPanel")));
        h.step(1, kDt);
        ASSERT_TRUE(h.tap(QStringLiteral("MenuCrewList")));
        h.step(1, kDt);
        QQuickItem *list = h.find(QStringLiteral("SecondWorkListPanel"));
        QQuickItem *menu = h.find(QStringLiteral("MainMenuPanel"));
        ASSERT_TRUE(list->isVisible());
        ASSERT_NE(toolkit::Objects::findBelow(list, QStringLiteral("SecondWorkListController")), nullptr);

        pressBack(h, press);
        EXPECT_FALSE(list->isVisible()); // the list's own test saw the press
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(quits, 0);
        h.step(4, kDt);
        EXPECT_EQ(quits, 0);

        // The next press is the menu's again: on the phone it quits.
        pressBack(h, Press::OneFrameTap);
        EXPECT_GE(quits, 1);
    }
}
