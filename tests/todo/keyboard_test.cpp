// The to-do screen with a keyboard only: a new row takes the cursor, Tab walks the board's controls
// with a visible ring, Escape closes a dialog before it is the back key, shortcuts and arrows.
#include <QSet>

#include "board_screen.h"
#include "shell/body.h"
#include "toolkit/objects.h"

using shell::Body;
using shell::MyScreen;
using todo::TodoData;
using todo_test::at;

namespace {

struct Keys : todo_test::BoardScreen {
    explicit Keys(bool second = false) {
        store(1, at(2024, 3, 14, 12), QStringLiteral("Buy milk"));
        if (second)
            store(2, at(2024, 3, 14, 15), QStringLiteral("Walk"));
        open();
    }
    QQuickItem *focus() { return h.focusItem(); }
    QString focusName() { return focus() ? focus()->objectName() : QStringLiteral("(none)"); }
    bool inside(QQuickItem *item, const QString &name) {
        for (QQuickItem *i = item; i; i = i->parentItem())
            if (i->objectName() == name)
                return true;
        return false;
    }
    // The ring drawn round the focused control (its child, or its sibling where it clips).
    bool ringShown(QQuickItem *item) {
        if (!item)
            return false;
        for (QQuickItem *holder : {item, item->parentItem()})
            for (QQuickItem *c : holder ? holder->childItems() : QList<QQuickItem *>{})
                if (c->objectName() == QLatin1String("FocusRing") &&
                    c->property("target").value<QQuickItem *>() == item)
                    return c->isVisible() && c->width() > item->width() && c->height() > item->height() - 1;
        return false;
    }
};

TEST(TodoKeyboard, APlusTakesTheCursorToTheNewTitleAndWhatIsTypedIsStored) {
    Keys k;
    ASSERT_TRUE(k.h.tap(QStringLiteral("TodoAdd")));
    const int id = k.ids().front();
    ASSERT_NE(id, 1);
    ASSERT_NE(k.focus(), nullptr);
    EXPECT_EQ(k.focusName(), QStringLiteral("text"));
    EXPECT_EQ(k.focus(), k.row(id)->_inputField.data());

    k.h.typeKeys(QStringLiteral("Call Ann"));
    EXPECT_EQ(k.row(id)->_inputField->property("text").toString(), QStringLiteral("Call Ann"));
    k.h.keyClick(Qt::Key_Tab); // leaving the field stores it
    EXPECT_EQ(k.stored(TodoData::DataKeys::Title, id), QStringLiteral("Call Ann"));

    // Ctrl+N does the same from anywhere on the board.
    k.h.keyClick(Qt::Key_N, Qt::ControlModifier);
    const int next = k.ids().front();
    EXPECT_NE(next, id);
    EXPECT_EQ(k.focus(), k.row(next)->_inputField.data());
    k.h.typeKeys(QStringLiteral("Third"));
    k.h.keyClick(Qt::Key_Return);
    EXPECT_EQ(k.stored(TodoData::DataKeys::Title, next), QStringLiteral("Third"));
}

TEST(TodoKeyboard, TabWalksTheBoardsControlsWithARingAndNeverTheHiddenBoards) {
    Keys k;
    QStringList walked;
    QSet<QQuickItem *> seen;
    for (int i = 0; i < 40; ++i) {
        k.h.keyClick(Qt::Key_Tab);
        QQuickItem *f = k.focus();
        ASSERT_NE(f, nullptr) << "after " << i + 1 << " tabs";
        EXPECT_TRUE(k.inside(f, QStringLiteral("BoardMain"))) << f->objectName().toStdString();
        EXPECT_TRUE(k.ringShown(f)) << f->objectName().toStdString();
        if (seen.contains(f))
            break;
        seen.insert(f);
        walked << f->objectName();
    }
    for (const char *name : {"GoStart", "GoSetting", "MyCalendar", "PreMonth", "NextMonth", "Time", "Done",
                             "text", "EditButton", "Toggle", "Dropdown", "SearchText", "TodoAdd"})
        EXPECT_TRUE(walked.contains(QLatin1String(name))) << name << " in " << walked.join(' ').toStdString();
    // Shift+Tab goes back the same way.
    QQuickItem *here = k.focus();
    k.h.keyClick(Qt::Key_Tab);
    k.h.keyClick(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(k.focus(), here);
}

TEST(TodoKeyboard, EscapeClosesTheRowDialogFirstAndTabStaysInIt) {
    Keys k;
    k.row(1)->_inputField->forceActiveFocus();
    k.h.keyClick(Qt::Key_Delete, Qt::NoModifier); // deletes a character of the title, not the row
    EXPECT_FALSE(k.h.find(QStringLiteral("ToggleDialog"))->isVisible());
    k.h.keyClick(Qt::Key_Tab); // to the note button
    ASSERT_EQ(k.focusName(), QStringLiteral("EditButton"));
    k.h.keyClick(Qt::Key_Delete);
    QQuickItem *dialog = k.h.find(QStringLiteral("ToggleDialog"));
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(k.inside(k.focus(), QStringLiteral("ToggleDialog")));
    for (int i = 0; i < 6; ++i) {
        k.h.keyClick(Qt::Key_Tab);
        EXPECT_TRUE(k.inside(k.focus(), QStringLiteral("ToggleDialog"))) << k.focusName().toStdString();
    }
    testing_support::LogRecorder log;
    k.h.keyClick(Qt::Key_Escape);
    k.h.step(2, k.kDt);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(log.contains(QStringLiteral("ApplicationFinish"))); // the back key saw nothing
    EXPECT_EQ(k.ids(), QList<int>{1});
    EXPECT_EQ(k.focusName(), QStringLiteral("EditButton")); // the focus is back where it was

    // With no dialog open Escape is the board's back key again.
    k.h.advance(1.2, k.kDt);
    k.h.keyClick(Qt::Key_Escape);
    k.h.step(1, k.kDt);
    EXPECT_TRUE(log.contains(QStringLiteral("ApplicationFinish")));
    EXPECT_EQ(Body::screen, MyScreen::Main);
}

TEST(TodoKeyboard, ArrowsMoveThroughTheCalendarsDaysAndTheRows) {
    Keys k(true);
    k.h.find(QStringLiteral("MyCalendar"))->forceActiveFocus();
    k.h.keyClick(Qt::Key_Right);
    EXPECT_EQ(k.calendar()->MyDateTime().date(), QDate(2024, 3, 15));
    EXPECT_EQ(k.filter(), int(todo::Main::SelectOpt::PointedDay)); // as a tap on the day
    EXPECT_EQ(k.listed(), 0);
    for (int i = 0; i < 3; ++i)
        k.h.keyClick(Qt::Key_Down);
    EXPECT_EQ(k.calendar()->MyDateTime().date(), QDate(2024, 4, 5)); // the month follows
    EXPECT_EQ(k.calendar()->ShowDateTime().date().month(), 4);
    k.h.keyClick(Qt::Key_PageUp);
    EXPECT_EQ(k.calendar()->ShowDateTime().date().month(), 3);
    for (int i = 0; i < 3; ++i)
        k.h.keyClick(Qt::Key_Up);
    k.h.keyClick(Qt::Key_Left);
    EXPECT_EQ(k.calendar()->MyDateTime().date(), QDate(2024, 3, 14));
    ASSERT_EQ(k.listed(), 2);
    EXPECT_EQ(k.focusName(), QStringLiteral("MyCalendar"));

    // Up and Down go to the same control of the row above or below.
    const QList<int> order = k.ids();
    QQuickItem *firstSwitch = k.part(k.row(order[0]), "Toggle");
    firstSwitch->forceActiveFocus();
    k.h.keyClick(Qt::Key_Down);
    EXPECT_EQ(k.focus(), k.part(k.row(order[1]), "Toggle"));
    k.h.keyClick(Qt::Key_Down); // no row below: stays
    EXPECT_EQ(k.focus(), k.part(k.row(order[1]), "Toggle"));
    k.h.keyClick(Qt::Key_Up);
    EXPECT_EQ(k.focus(), firstSwitch);
}

} // namespace
