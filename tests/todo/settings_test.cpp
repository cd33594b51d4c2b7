/*
 * Drives the settings board of a running scene by taps, typed text and direct handler calls, and
 * compares the setting in memory, the text in the preference store and the colours or picture
 * shown. SettingsScreen holds the scene and the look-ups. Its reopen() restarts the app on the
 * same data, which tells a stored value from one that was only held in memory. Tests that need
 * data before the first start build the screen with false, fill the store or the notes folder, and
 * then call open() and toSettings() in that order. The last tests cover erase-all, a store that
 * refuses writes and a huge stored maximum id.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>

#include "platform/text_file.h"
#include "shell/widgets.h"
#include "todo/back_gound.h"
#include "todo/main_board.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_data.h"
#include "todo/todo_palette.h"
#include "refused_writes.h"
#include "toolkit/objects.h"
#include "todo_screen.h"

using shell::Body;
using shell::DebugLog;
using shell::MyScreen;
using testing_support::LogRecorder;
using todo::BackGound;
using todo::Setting;
using todo::TodoData;

namespace {

using Palette = std::array<Setting::Rgba, 8>;

QColor rgba(double r, double g, double b, double a = 1) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// QColor keeps 16 bits per channel; compare as the screen draws them, 8 bits.
::testing::AssertionResult SameColor(const QColor &actual, const QColor &expected) {
    if (actual.rgba() == expected.rgba())
        return ::testing::AssertionSuccess();
    // The 8-digit hex form includes alpha, which rgba() compares too, so a board that differs only
    // in transparency is reported readably.
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                         << expected.name(QColor::HexArgb).toStdString();
}

// The settings board in view.
struct SettingsScreen : todo_test::TodoScreen {
    // With openNow false nothing is opened yet, which leaves room to write to-dos, notes or keys
    // that the start must find. The test then has to call open() and toSettings() itself.
    explicit SettingsScreen(bool openNow = true) : TodoScreen(openNow) {
        if (openNow)
            toSettings();
    }
    void toSettings() {
        Body::GoBoardSetting();
        settle();
    }
    // Restarts the app and returns to the settings board. The tests call s() and background()
    // again after this instead of keeping pointers from before the restart.
    void reopen() {
        restart();
        toSettings();
    }
    Setting *s() { return setting(); }
    // A missing component is recorded as a failure, and a stand-alone object is returned in its
    // place, so expressions such as background()->crt can go on without a null check. That object
    // is static because its address outlives the call.
    BackGound *background() {
        auto *bg = h.component<BackGound>(QStringLiteral("BackGround"));
        if (!bg)
            ADD_FAILURE() << "no BackGound on BackGround";
        static BackGound none;
        return bg ? bg : &none;
    }
    QUrl shownPicture() { return prop(QStringLiteral("BackGround"), "source").toUrl(); }
    // Without a calendar item this gives an invalid QColor, so the null from find() is not
    // followed.
    QColor calendar(const char *field) {
        return h.find(QStringLiteral("MyCalendar")) ? calendarBehaviour()->property(field).value<QColor>()
                                                    : QColor();
    }
    // The calendar's behaviour object is recognised among the item's children by its
    // NormalDayColor property, not by type or name. indexOfProperty sees declared properties only,
    // so renaming that property makes this return null.
    QObject *calendarBehaviour() {
        for (QObject *c : h.find(QStringLiteral("MyCalendar"))->children())
            if (c->metaObject()->indexOfProperty("NormalDayColor") >= 0)
                return c;
        return nullptr;
    }
    // The day cells' backgrounds that show colour c.
    int cellsIn(const QColor &c) {
        int n = 0;
        // Walks the visual tree depth first. It is a std::function because the lambda has to call
        // itself, and it captures by reference, so n collects the matches of every level. Hidden
        // cells are not counted, but their children are still visited.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            if (i->objectName() == QLatin1String("CelImage") && i->isVisible() &&
                i->property("color").value<QColor>().rgba() == c.rgba())
                ++n;
            for (QQuickItem *child : i->childItems())
                walk(child);
        };
        walk(h.find(QStringLiteral("MyCalendar")));
        return n;
    }
    // Setting the text from code does not end an edit, so the handler is called by hand. The real
    // route, typing and pressing Return, is tried once in the font size test.
    void setFontSizeEntry(const QString &text) {
        h.find(QStringLiteral("FontSizeField"))->setProperty("text", text);
        s()->OnChangeFontSize(); // the field's end of edit
    }
    QString output() { return textOf(QStringLiteral("outputText")); }

    // Every object the theme paints, with the colour it must have under palette p.
    void expectPainted(const Palette &p, const char *theme) {
        // Puts the theme's name into each failure below, since several tests call this more than
        // once.
        SCOPED_TRACE(theme);
        // The palette is read by position: 0 ordinary days, 1 text, 3 the search field and
        // out-of-range days, 4 the settings board and the text input, 5 the main board, 6
        // MyDayColor, 7 today. Changing the order of a style table moves colours to other objects.
        EXPECT_TRUE(SameColor(shell::DisplaySettings::FontColor, p[1].drawn()));
        EXPECT_TRUE(SameColor(colorOf(QStringLiteral("TextColor")), p[1].drawn()));
        EXPECT_TRUE(SameColor(colorOf(QStringLiteral("BoardSetting")), p[4].drawn()));
        // The scroll view is expected to be this green whichever palette is passed.
        EXPECT_TRUE(SameColor(h.component<shell::ImageObj>(QStringLiteral("ScrollView"))->ImageColor(),
                              rgba(0, 1, 0)));
        EXPECT_TRUE(SameColor(colorOf(QStringLiteral("BoardMain")), p[5].drawn()));
        EXPECT_TRUE(SameColor(colorOf(QStringLiteral("TextInput")), p[4].drawn()));
        EXPECT_TRUE(SameColor(colorOf(QStringLiteral("TodoTextField")), p[1].drawn()));
        EXPECT_TRUE(SameColor(colorOf(QStringLiteral("DispDateTimeText")), p[1].drawn()));
        EXPECT_TRUE(SameColor(colorOf(QStringLiteral("SearchField")), p[3].drawn()));
        EXPECT_TRUE(SameColor(colorOf(QStringLiteral("SearchText")), p[1].drawn()));
        EXPECT_TRUE(SameColor(calendar("NormalDayColor"), p[0].drawn()));
        EXPECT_TRUE(SameColor(calendar("OutofRangeColor"), p[3].drawn()));
        EXPECT_TRUE(SameColor(calendar("FontColor"), p[1].drawn()));
        EXPECT_TRUE(SameColor(calendar("MyDayColor"), p[6].drawn()));
        EXPECT_TRUE(SameColor(calendar("TodayColor"), p[7].drawn()));
        EXPECT_TRUE(SameColor(colorOf(QStringLiteral("EditDateTime")), p[1].drawn()));
        // The calendar was refreshed: its ordinary days show the new colour.
        EXPECT_GT(cellsIn(p[0].drawn()), 20);
        // The named palette that QML binds carries the same theme.
        using todo::TodoPalette;
        // The role's enum value doubles as the index into p, so the enum and the style tables have
        // to keep the same order.
        const TodoPalette *named = TodoPalette::instance();
        for (TodoPalette::Role role :
             {TodoPalette::Day, TodoPalette::Text, TodoPalette::Field, TodoPalette::Bar, TodoPalette::Board,
              TodoPalette::MyDay, TodoPalette::Today})
            EXPECT_TRUE(SameColor(named->color(role), p[role].drawn())) << "palette role " << role;
        // This compares addresses, not contents. Callers must pass the style table itself; a copy
        // of the mono table would count as not mono here.
        EXPECT_EQ(named->mono(), &p == &Setting::style_mono_colors);
    }
};

const QUrl kMonoPicture(QStringLiteral("qrc:/Vextorn/Todo/pictures/bg_mono.png"));

} // namespace

TEST(Settings, AFreshInstallStartsAt11WithTheColourThemeAndPicture0) {
    SettingsScreen t;
    Setting *s = t.s();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Setting::FontSize(), 11);
    EXPECT_EQ(t.textOf(QStringLiteral("FontSizeField")), QStringLiteral("11"));
    EXPECT_EQ(s->theme, Setting::Theme::color);
    EXPECT_EQ(s->color_id, 0);
    // White until the theme applies, which makes it the colour theme's black.
    EXPECT_TRUE(SameColor(Setting::FontColor(), rgba(0, 0, 0)));
    EXPECT_EQ(t.background()->crt, 0);
    EXPECT_EQ(t.shownPicture(), BackGound::ShippedPictures()[0]);
    // The settings board's own picture item shows the same source as the background behind it.
    EXPECT_EQ(t.prop(QStringLiteral("SettingBackPicture"), "source").toUrl(), t.shownPicture());
    // Components above 1 draw as 1: half-transparent white, and (1, 1, 0.23) for 247.
    EXPECT_TRUE(SameColor(t.calendar("OutofRangeColor"), rgba(1, 1, 1, 0.5)));
    EXPECT_TRUE(SameColor(t.calendar("MyDayColor"), rgba(1, 1, 0.23137255)));
    t.expectPainted(Setting::style_default_colors, "colour");

    // The log switches take their scene state and store it; nothing else is stored.
    EXPECT_FALSE(DebugLog::IsLogDebug);
    EXPECT_TRUE(DebugLog::NormalLog);
    EXPECT_EQ(t.stored(QStringLiteral("Todo_IsDebugLog")), QStringLiteral("False"));
    EXPECT_EQ(t.stored(QStringLiteral("Todo_IsNormalLog")), QStringLiteral("True"));
    for (const char *key : {"Todo_FontSize", "Todo_Color", "Todo_Theme", "Todo_BGid"})
        EXPECT_FALSE(t.h.platform().prefs().hasKey(QString::fromLatin1(key))) << key;
}

TEST(Settings, TheMonoThemePaintsThePaletteTableAndToggledBackStoresZero) {
    SettingsScreen t;
    ASSERT_TRUE(t.tapInView(QStringLiteral("ThemeButton")));
    EXPECT_EQ(t.s()->theme, Setting::Theme::mono);
    // The theme key does not exist until the first press. From then on it holds 1 for mono or 0
    // for colour; switching back writes 0 and does not remove the key.
    EXPECT_EQ(t.stored(QStringLiteral("Todo_Theme")), QStringLiteral("1"));
    EXPECT_EQ(t.shownPicture(), kMonoPicture);
    t.expectPainted(Setting::style_mono_colors, "mono");

    // Survives a restart, and shows on the boards it paints.
    t.reopen();
    EXPECT_EQ(t.s()->theme, Setting::Theme::mono);
    EXPECT_EQ(t.shownPicture(), kMonoPicture);
    t.expectPainted(Setting::style_mono_colors, "mono after a restart");

    ASSERT_TRUE(t.tapInView(QStringLiteral("ThemeButton")));
    EXPECT_EQ(t.s()->theme, Setting::Theme::color);
    EXPECT_EQ(t.stored(QStringLiteral("Todo_Theme")), QStringLiteral("0"));
    EXPECT_EQ(t.shownPicture(), BackGound::ShippedPictures()[0]);
    t.expectPainted(Setting::style_default_colors, "colour again");
}

TEST(Settings, SevenPressesOfTheColourButtonComeBackAndARestartKeepsTheIndexButShowsTheTheme) {
    SettingsScreen t;
    for (int press = 1; press <= 7; ++press) {
        ASSERT_TRUE(t.tapInView(QStringLiteral("FontColorButton")));
        // There are seven colours, numbered 0 to 6: press 6 stores 6 and press 7 wraps to 0.
        const int expected = press % 7;
        EXPECT_EQ(t.s()->color_id, expected);
        EXPECT_EQ(t.stored(QStringLiteral("Todo_Color")), QString::number(expected));
        EXPECT_TRUE(SameColor(Setting::FontColor(), Setting::font_colors[expected].drawn())) << press;
        EXPECT_TRUE(
            SameColor(t.colorOf(QStringLiteral("TextColor")), Setting::font_colors[expected].drawn()));
    }
    // Index 0 is white. A fresh start has index 0 as well but shows the theme's black, so seven
    // presses bring back the index and not the colour seen at the start.
    EXPECT_TRUE(SameColor(Setting::FontColor(), rgba(1, 1, 1)));

    // The index goes from 0 to 3, a value that cannot be mistaken for the default after the
    // restart.
    for (int press = 0; press < 3; ++press)
        t.s()->OnClickFontColorChange();
    t.reopen();
    EXPECT_EQ(t.s()->color_id, 3);
    EXPECT_TRUE(SameColor(Setting::FontColor(), rgba(0, 0, 0))); // the theme's, set last
    EXPECT_TRUE(SameColor(t.colorOf(QStringLiteral("TextColor")), rgba(0, 0, 0)));

    // A stored index of another form falls back to colour 0.
    t.h.platform().prefs().setString(QStringLiteral("Todo_Color"), QStringLiteral("9"));
    t.reopen();
    EXPECT_EQ(t.s()->color_id, 0);
    // The fallback is also written back, so the unusable index does not stay in the store.
    EXPECT_EQ(t.stored(QStringLiteral("Todo_Color")), QStringLiteral("0"));
}

TEST(Settings, AFontSizeAboveZeroTakesEffectAndEveryEntryIsStored) {
    SettingsScreen t;
    struct Case {
        const char *entry;
        int sizeNow; // right after the entry
        int sizeAfterRestart;
    };
    // The order matters, because each case starts from the size the one before left. After 20, the
    // entry 0 is stored but has no effect until the restart, which replaces it with the default
    // 11. The entry -3 therefore finds 11 and leaves it in place.
    const Case cases[] = {{"20", 20, 20}, {"0", 20, 11}, {"-3", 11, 11}, {"7", 7, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        t.setFontSizeEntry(QString::fromLatin1(c.entry));
        EXPECT_EQ(Setting::FontSize(), c.sizeNow);
        EXPECT_EQ(shell::DisplaySettings::FontSize, c.sizeNow); // what the on-screen log draws with
        EXPECT_EQ(t.stored(QStringLiteral("Todo_FontSize")), QString::fromLatin1(c.entry));
        t.reopen();
        EXPECT_EQ(Setting::FontSize(), c.sizeAfterRestart);
        // The field shows the size in use and not the stored text: with 0 stored it reads 11.
        EXPECT_EQ(t.textOf(QStringLiteral("FontSizeField")), QString::number(c.sizeAfterRestart));
    }

    // Typed in the field and confirmed.
    t.h.find(QStringLiteral("FontSizeField"))->setProperty("text", QString());
    // The field was emptied first because it still held the 7 of the last case, which would
    // otherwise mix with the typed digits.
    ASSERT_TRUE(t.h.type(QStringLiteral("FontSizeField"), QStringLiteral("16")));
    t.pressKey(Qt::Key_Return);
    EXPECT_EQ(Setting::FontSize(), 16);
    EXPECT_EQ(t.stored(QStringLiteral("Todo_FontSize")), QStringLiteral("16"));

    // An empty entry is no number: nothing changes.
    LogRecorder log;
    // Unlike 0 or -3, which are stored although they have no effect, an entry that is not a number
    // does not reach the store.
    t.setFontSizeEntry(QString());
    EXPECT_EQ(Setting::FontSize(), 16);
    EXPECT_EQ(t.stored(QStringLiteral("Todo_FontSize")), QStringLiteral("16"));
    EXPECT_TRUE(log.contains(QStringLiteral("Font size \"\" is not a number")));
}

TEST(Settings, TheLogSwitchesFeedTheOnScreenLogAndSurviveARestart) {
    SettingsScreen t;
    ASSERT_TRUE(t.tapInView(QStringLiteral("IsDebugLog")));
    EXPECT_TRUE(DebugLog::IsLogDebug);
    EXPECT_EQ(t.stored(QStringLiteral("Todo_IsDebugLog")), QStringLiteral("True"));
    ASSERT_TRUE(t.tapInView(QStringLiteral("NormalToggle")));
    EXPECT_FALSE(DebugLog::NormalLog);
    EXPECT_EQ(t.stored(QStringLiteral("Todo_IsNormalLog")), QStringLiteral("False"));

    t.reopen();
    EXPECT_TRUE(DebugLog::IsLogDebug);
    EXPECT_FALSE(DebugLog::NormalLog);
    EXPECT_TRUE(t.prop(QStringLiteral("IsDebugLog"), "checked").toBool());
    EXPECT_FALSE(t.prop(QStringLiteral("NormalToggle"), "checked").toBool());
    // The on-screen log now keeps warnings only.
    auto *debugLog = t.h.component<DebugLog>(QStringLiteral("DebugLog"));
    ASSERT_NE(debugLog, nullptr);
    // Clears what the restart itself may have logged, so that the count below covers just the two
    // lines written here.
    debugLog->DeleteLog();
    toolkit::Log::info(QStringLiteral("plain"));
    toolkit::Log::warning(QStringLiteral("careful"));
    // The debug switch is on at this point, yet the plain line is still dropped: only NormalLog
    // decides about it.
    ASSERT_EQ(debugLog->entries().size(), 1);
    EXPECT_TRUE(debugLog->entries()[0].contains(QStringLiteral("careful")));
}

TEST(Settings, EraseAllAsksFirstThenRemovesNotesAndKeysAndTheNextStartHasDefaults) {
    SettingsScreen t(false);
    // Frozen before the to-dos are created, so their creation times are fixed and the due date of
    // 20 March lies in the future.
    toolkit::WallClock::freeze(QDateTime(QDate(2024, 3, 14), QTime(9, 30)));
    const QString notes = t.h.platform().folders().dataPath + QStringLiteral("/AppData/");
    for (int id : {1, 2, 3}) {
        TodoData d(id);
        d.UpdateTodoTime(QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
        d.UpdateCreate();
        QDir().mkpath(notes);
        ASSERT_TRUE(
            platform::TextFile::write(notes + todo::TodoText::_get_filename(id), QStringLiteral("note\n")));
    }
    t.open();
    t.toSettings();
    // A font size and a theme other than the defaults give erase-all something to remove besides
    // to-dos, and make the return to 11 and the colour theme visible at the end.
    t.setFontSizeEntry(QStringLiteral("18"));
    t.s()->OnClickThemeChange();
    ASSERT_EQ(t.h.component<todo::Main>(QStringLiteral("BoardMain"))->Todos.size(), 3u);

    // Cancel erases nothing.
    ASSERT_TRUE(t.tapInView(QStringLiteral("DataDeleteButton")));
    ASSERT_TRUE(t.h.find(QStringLiteral("DialogBack"))->isVisible());
    // The button is searched for below DialogBack, so one with the same name elsewhere in the
    // scene cannot be tapped by mistake.
    ASSERT_TRUE(t.h.tap(
        toolkit::Objects::findBelow(t.h.find(QStringLiteral("DialogBack")), QStringLiteral("CancelButton"))));
    EXPECT_FALSE(t.h.find(QStringLiteral("DialogBack"))->isVisible());
    EXPECT_TRUE(QFile::exists(notes + QStringLiteral("TodoText_id2.txt")));
    EXPECT_EQ(t.stored(QStringLiteral("Todo_MaxId")), QStringLiteral("3"));

    ASSERT_TRUE(t.tapInView(QStringLiteral("DataDeleteButton")));
    QQuickItem *question =
        toolkit::Objects::findBelow(t.h.find(QStringLiteral("DialogBack")), QStringLiteral("DialogText"));
    // The question ends in the full-width question mark, a different character from the ASCII one.
    EXPECT_EQ(question->property("text").toString(), QStringLiteral("Are you sure you want to erase？"));
    ASSERT_TRUE(t.h.tap(
        toolkit::Objects::findBelow(t.h.find(QStringLiteral("DialogBack")), QStringLiteral("YesButton"))));
    EXPECT_FALSE(t.h.find(QStringLiteral("DialogBack"))->isVisible());
    EXPECT_EQ(t.output(), QStringLiteral("All data has been deleted!"));
    for (int id : {1, 2, 3})
        EXPECT_FALSE(QFile::exists(notes + todo::TodoText::_get_filename(id))) << id;
    // Zero covers the settings and the log switches as well as the to-dos. It also shows that
    // reloading the main board after the erase writes nothing back.
    EXPECT_EQ(t.h.platform().prefs().count(), 0);
    EXPECT_TRUE(t.h.component<todo::Main>(QStringLiteral("BoardMain"))->Todos.empty()); // reloaded

    t.reopen();
    EXPECT_EQ(Setting::FontSize(), 11);
    EXPECT_EQ(t.s()->theme, Setting::Theme::color);
    EXPECT_EQ(t.background()->crt, 0);
    t.expectPainted(Setting::style_default_colors, "after erase-all");
    // The frozen clock is set through static calls and is not part of the scene, so it is released
    // for the tests that follow.
    toolkit::WallClock::reset();
}

TEST(Settings, TheBackgroundButtonCyclesWithAHalfTransparentBoardForThreeSeconds) {
    SettingsScreen t;
    const QList<QUrl> pictures = BackGound::ShippedPictures();
    ASSERT_GE(pictures.size(), 3);
    // The settings board's ordinary colour in the colour theme, to which it returns when the
    // preview ends.
    const QColor opaque = Setting::style_default_colors[4].drawn();
    for (int press = 1; press <= pictures.size(); ++press) {
        ASSERT_TRUE(t.tapInView(QStringLiteral("BGChangeButton")));
        // With n pictures, press n wraps round to picture 0, so the loop ends where it began.
        const int expected = press % int(pictures.size());
        EXPECT_EQ(t.background()->crt, expected);
        EXPECT_EQ(t.stored(QStringLiteral("Todo_BGid")), QString::number(expected));
        EXPECT_EQ(t.shownPicture(), pictures[expected]);
        EXPECT_EQ(t.prop(QStringLiteral("SettingBackPicture"), "source").toUrl(), pictures[expected]);
        EXPECT_TRUE(SameColor(t.colorOf(QStringLiteral("BoardSetting")), rgba(1, 1, 1, 0.5)));
        t.h.advance(2.75, t.kDt); // 2.875 s after the press (the tap ran one frame)
        EXPECT_TRUE(SameColor(t.colorOf(QStringLiteral("BoardSetting")), rgba(1, 1, 1, 0.5)));
        t.h.advance(0.25, t.kDt); // past 3 s

        EXPECT_TRUE(SameColor(t.colorOf(QStringLiteral("BoardSetting")), opaque));
    }

    // The chosen picture survives a restart.
    t.s()->OnClickBGChange();
    t.reopen();
    EXPECT_EQ(t.background()->crt, 1);
    EXPECT_EQ(t.shownPicture(), pictures[1]);

    // A stored index beyond the pictures shows picture 0.
    t.h.platform().prefs().setString(QStringLiteral("Todo_BGid"), QString::number(pictures.size()));
    t.reopen();
    EXPECT_EQ(t.background()->crt, 0);
    EXPECT_EQ(t.shownPicture(), pictures[0]);
}

TEST(Settings, InTheMonoThemeTheBoardReturnsToItsDarkColourAfterThePreview) {
    SettingsScreen t;
    t.s()->OnClickThemeChange();
    ASSERT_TRUE(t.tapInView(QStringLiteral("BGChangeButton")));
    // A second press within the three seconds runs its own preview to the end.
    t.h.advance(2.0, t.kDt);
    ASSERT_TRUE(t.tapInView(QStringLiteral("BGChangeButton")));
    // By now about 3.6 seconds have passed since the first press but only about 1.6 since the
    // second. The board must still be half-transparent, so the first press's timer may not end the
    // second preview.
    t.h.advance(1.5, t.kDt);
    EXPECT_TRUE(SameColor(t.colorOf(QStringLiteral("BoardSetting")), rgba(1, 1, 1, 0.5)));
    // This takes the time since the second press past three seconds, and the colour restored is
    // that of the mono table.
    t.h.advance(1.6, t.kDt);
    EXPECT_TRUE(SameColor(t.colorOf(QStringLiteral("BoardSetting")), Setting::style_mono_colors[4].drawn()));
}

TEST(Settings, ReloadBackAndTheTestReminderButtons) {
    SettingsScreen t;
    ASSERT_TRUE(t.tapInView(QStringLiteral("ReloadButton")));
    EXPECT_EQ(t.output(), QStringLiteral("Reloaded 。"));

    LogRecorder log;
    // The chosen index is the id the test reminder is set and cancelled under: index 3 gives id:3
    // and Label3 in the log, and then localCallReset 3.
    t.h.find(QStringLiteral("DropdownId"))->setProperty("currentIndex", 3);
    ASSERT_TRUE(t.tapInView(QStringLiteral("NotifySetButton")));
    EXPECT_TRUE(log.contains(QStringLiteral("SetUpLocalSet id:3 labelTest Label3 5")));
    ASSERT_TRUE(t.tapInView(QStringLiteral("NotifyResetButton")));
    EXPECT_TRUE(log.contains(QStringLiteral("localCallReset 3")));

    // The back key clears the result line and returns to the main board.
    t.pressBack();
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(t.output(), QString());
}

// A setting or an erase-all the store refuses says "Not saved" and leaves what is stored.
TEST(Settings, AWriteTheStoreRefusesSaysNotSaved) {
    SettingsScreen t(false);
    toolkit::WallClock::freeze(QDateTime(QDate(2024, 3, 14), QTime(9, 30)));
    TodoData d(1);
    d.UpdateTodoTime(QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
    d.UpdateCreate();
    t.open();
    t.toSettings();
    t.setFontSizeEntry(QStringLiteral("14"));
    // Counted after 14 was stored, so the number covers the to-do's keys, the font size and the
    // log switches. A refused erase must leave just as many.
    const int keys = t.h.platform().prefs().count();
    {
        // Writes to the store file are refused until this object goes out of scope. The earlier 14
        // makes it possible to see that the refused 18 left no trace.
        todo_test::RefusedWrites refused(t.h.platform().folders().persistentDataPath +
                                         QStringLiteral("/prefs.sqlite"));
        t.setFontSizeEntry(QStringLiteral("18"));
        EXPECT_EQ(t.output(), QStringLiteral("Not saved"));
        EXPECT_EQ(t.stored(QStringLiteral("Todo_FontSize")), QStringLiteral("14"));

        ASSERT_TRUE(t.tapInView(QStringLiteral("DataDeleteButton")));
        ASSERT_TRUE(t.h.tap(toolkit::Objects::findBelow(t.h.find(QStringLiteral("DialogBack")),
                                                        QStringLiteral("YesButton"))));
        EXPECT_EQ(t.output(), QStringLiteral("Not saved"));
        // The erase is refused as a whole: no key is gone, and the main board still lists the
        // to-do.
        EXPECT_EQ(t.h.platform().prefs().count(), keys);
        EXPECT_EQ(t.h.component<todo::Main>(QStringLiteral("BoardMain"))->Todos.size(), 1u);
    }
    toolkit::WallClock::reset();
}

// Erase-all with a huge stored maximum lists the notes' folder instead of trying every number.
TEST(Settings, EraseAllUnderAHugeMaxIdRemovesTheNotesThatExist) {
    SettingsScreen t(false);
    const QString notes = t.h.platform().folders().dataPath + QStringLiteral("/AppData/");
    QDir().mkpath(notes);
    for (const char *name :
         {"TodoText_id1.txt", "TodoText_id1999999999.txt", "TodoText_id07.txt", "other.txt"})
        ASSERT_TRUE(platform::TextFile::write(notes + QString::fromLatin1(name), QStringLiteral("note\n")));
    // Only the maximum is stored and no to-do has keys. The two notes must therefore go because
    // their files exist, not because a to-do in the list points to them.
    t.h.platform().prefs().setString(QStringLiteral("Todo_MaxId"), QStringLiteral("2000000000"));
    t.open();
    t.toSettings();
    ASSERT_TRUE(t.tapInView(QStringLiteral("DataDeleteButton")));
    ASSERT_TRUE(t.h.tap(
        toolkit::Objects::findBelow(t.h.find(QStringLiteral("DialogBack")), QStringLiteral("YesButton"))));
    EXPECT_EQ(t.output(), QStringLiteral("All data has been deleted!"));
    EXPECT_FALSE(QFile::exists(notes + QStringLiteral("TodoText_id1.txt")));
    EXPECT_FALSE(QFile::exists(notes + QStringLiteral("TodoText_id1999999999.txt")));
    // Not a note file of an id: left alone.
    EXPECT_TRUE(QFile::exists(notes + QStringLiteral("TodoText_id07.txt")));
    EXPECT_TRUE(QFile::exists(notes + QStringLiteral("other.txt")));
    EXPECT_EQ(t.h.platform().prefs().count(), 0);
}
