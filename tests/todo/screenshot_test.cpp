// The to-do screen in both themes. With VEXTORN_SCREENSHOT_DIR set, the window is also saved there
// as todo-theme-color.png / todo-theme-mono.png (the main board), todo-settings-<theme>.png and
// todo-note-<theme>.png.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "platform/text_file.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_data.h"
#include "todo_screen.h"

using shell::Body;
using todo::Setting;
using todo::TodoData;

namespace {

// The board is filled before it is opened, so the first listing already holds the sample to-dos.
// Unlike the row tests, this one uses the real clock, and how many of today's rows count as past
// depends on the hour of the run.
struct Shots : todo_test::TodoScreen {
    QString dir = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR");

    Shots() : TodoScreen(false) {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate today = now.date();
        struct Item {
            int days, hour;
            const char *title;
            bool memo;
        };
        const Item items[] = {{0, 8, "Site walk with the surveyor", false},
                              {0, 14, "Order trench shoring", false},
                              {1, 9, "Call the crane hire", false},
                              {3, 7, "Safety briefing", false},
                              {0, 8, "Gate code 4417", true}};
        // Counting up before use gives the items the ids 1 to 5 in array order, so the note file
        // written below for id1 belongs to the first item.
        int id = 0;
        for (const Item &i : items) {
            TodoData t(++id);
            t.IsMemo = i.memo;
            t.UpdateTodoTime(QDateTime(today.addDays(i.days), QTime(i.hour, 0)));
            t.UpdateCreate();
            t.UpdateTitle(QString::fromUtf8(i.title));
        }
        const QString notes = h.platform().folders().dataPath + QStringLiteral("/AppData/");
        QDir().mkpath(notes);
        platform::TextFile::write(
            notes + QStringLiteral("TodoText_id1.txt"),
            QStringLiteral("Meet at the north gate.\nBring the level and the as-built drawings.\n"
                           "Check the trench depth at chainage 120."));
        open();
        settle();
    }
    void save(const QString &name) {
        // Without a target folder nothing is grabbed or written, and the test still checks the
        // lightness. With one, a picture that cannot be saved is a failure.
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        EXPECT_TRUE(h.grab().save(dir + QLatin1Char('/') + name));
    }
    // The average lightness (0-255) of a rectangle of the window.
    int lightness(const QRect &r) {
        // Every second pixel in both directions is enough for an average: a full 420 by 860 area
        // gives 210 times 430, or 90300 samples. The bounds are inclusive because the right and
        // bottom of a QRect are its last pixels. An empty rectangle gives 0 instead of a division
        // by zero.
        const QImage img = h.grab();
        long sum = 0, n = 0;
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2, ++n)
                sum += qGray(img.pixel(x, y));
        return n ? int(sum / n) : 0;
    }
    QRect areaOf(const QString &name) {
        QQuickItem *i = h.find(name);
        // Clipping to 420 by 860 keeps the samples inside the grabbed picture when an item reaches
        // past the edge.
        return i->mapRectToScene(QRectF(0, 0, i->width(), i->height()))
            .toRect()
            .intersected(QRect(0, 0, 420, 860));
    }
    // The note of the first listed row, opened from its edit button.
    void openFirstNote() {
        Body::GoBoardMain();
        settle();
        QQuickItem *content = h.find(QStringLiteral("TodoContent"));
        ASSERT_NE(content, nullptr);
        // Hidden children are passed over and the first visible one ends the search. A failed
        // assertion leaves only this method, so the caller carries on with its next picture.
        for (QQuickItem *row : content->childItems()) {
            if (!row->isVisible())
                continue;
            QQuickItem *edit = toolkit::Objects::findBelow(row, QStringLiteral("EditButton"));
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(h.tap(edit));
            settle();
            return;
        }
        ADD_FAILURE() << "no row listed";
    }
    void shoot(const char *theme) {
        Body::GoBoardMain();
        settle();
        save(QStringLiteral("todo-theme-%1.png").arg(QString::fromLatin1(theme)));
        Body::GoBoardSetting();
        settle();
        save(QStringLiteral("todo-settings-%1.png").arg(QString::fromLatin1(theme)));
        // The rest of the settings page.
        if (QQuickItem *page = toolkit::Objects::findBelow(h.find(QStringLiteral("BoardSetting")),
                                                           QStringLiteral("SettingsPage"))) {
            // The furthest scroll position is the content height less the visible height: 1200 of
            // content in a page of 800 scrolls to 400. It is set back to 0 afterwards so that
            // later pictures and measurements start from the top.
            page->setProperty("contentY", page->property("contentHeight").toDouble() - page->height());
            h.step(1, kDt);
            save(QStringLiteral("todo-settings-%1-more.png").arg(QString::fromLatin1(theme)));
            page->setProperty("contentY", 0);
        }
        openFirstNote();
        save(QStringLiteral("todo-note-%1.png").arg(QString::fromLatin1(theme)));
        Body::GoBoardMain();
        settle();
    }
};

} // namespace

TEST(Screenshots, TheThemesRepaintTheToDoScreen) {
    Shots s;
    // The theme button switches from whatever is current, so the picture names are right only if
    // the run starts in the colour theme.
    ASSERT_EQ(s.setting()->theme, Setting::Theme::color);
    s.shoot("color");
    // The light page has to be measured before the theme is switched, as the comparison needs both
    // values.
    const int settingsLight = [&] {
        Body::GoBoardSetting();
        s.settle();
        return s.lightness(s.areaOf(QStringLiteral("BoardSetting")));
    }();
    Body::GoBoardMain();
    s.settle();

    s.setting()->OnClickThemeChange();
    s.h.step(2, s.kDt);
    s.shoot("mono");
    Body::GoBoardSetting();
    s.settle();
    const int settingsDark = s.lightness(s.areaOf(QStringLiteral("BoardSetting")));
    // The settings board turns from a light page to a dark one.
    EXPECT_GT(settingsLight, 180);
    // The gap between the limits demands a clear change: a page staying at 150 in both themes
    // would fail both checks.
    EXPECT_LT(settingsDark, 110);
}
