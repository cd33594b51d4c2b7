/*
 * Measures the contrast of text on its background in the dark scheme, and checks that switching
 * schemes reaches the palette, the to-do theme and the app's light or dark choice. Colours are
 * looked up by property name, flattened to opaque where they may be see-through, and then turned
 * into a ratio. The palette, the to-do theme and the appearance setting are single shared objects,
 * so a scheme set in one test would carry into the next. The fixture therefore puts the palette
 * back after each test, while the choice has to be put back by the test that changes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QSignalSpy>

#include "shell/appearance.h"
#include "shell/palette.h"
#include "todo/my_calendar.h"
#include "todo/setting.h"
#include "todo/todo_theme.h"

using shell::Palette;

namespace {

// Every test leaves the app in its light scheme.
struct DarkScheme : ::testing::Test {
    void TearDown() override {
        Palette::instance()->setDark(false);
        Palette::instance()->reset();
    }
};

} // namespace

namespace {

// WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double contrast(const QColor &a, const QColor &b) {
    // Alpha plays no part here, so a see-through colour must go through over() first or its ratio
    // would be wrong.
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance as numerator makes the argument order irrelevant: white on black
    // and black on white both give (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A see-through colour as drawn over an opaque one.
QColor over(const QColor &top, const QColor &below) {
    // The result is opaque and the alpha of the lower colour is ignored, so layers are flattened
    // from the bottom up. White at alpha 0.5 over black gives 0.5 in each channel.
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a),
                            top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

// Both fields are property names that role() reads from a theme object at run time, so a misspelt
// one shows up as a test failure and not as a compile error.
struct TextPair {
    const char *text;
    const char *background;
};

// Every pair of roles where one is text (or an icon) drawn on the other.
constexpr TextPair kAppPairs[] = {
    {"text", "background"},     {"text", "surface"},          {"textSubtle", "background"},
    {"textSubtle", "surface"},  {"textOnPrimary", "primary"}, {"textOnPrimarySubtle", "primary"},
    {"onAccent", "accent"},     {"accent", "surface"},        {"accent", "background"},
    {"danger", "surface"},      {"danger", "background"},     {"success", "surface"},
    {"warning", "surface"},     {"chipWorkText", "chipWork"}, {"chipTagText", "chipTag"},
    {"onTint", "tintTodo"},     {"onTint", "tintWorkItems"},  {"onTint", "tintCrew"},
    {"onTint", "tintReport"},   {"onTint", "tintCompass"},    {"onTint", "tintQuick"},
    {"onTint", "tintProgress"}, {"onTint", "tintSleep"},
};
// These names are read from the to-do theme, not from the palette.
constexpr TextPair kTodoPairs[] = {
    {"hint", "surface"},       {"memoInk", "memoFill"},    {"timeOverdue", "timeChip"},
    {"timeToday", "timeChip"}, {"timeLater", "timeChip"},  {"onAccent", "badge"},
    {"saveInk", "saveFill"},   {"timeOverdue", "surface"}, {"memoInk", "surface"},
};

// A missing property fails the test under its name but does not stop it, so the remaining pairs
// are still measured.
QColor role(const QObject *theme, const char *name) {
    const QVariant v = theme->property(name);
    EXPECT_TRUE(v.isValid()) << name;
    return v.value<QColor>();
}

} // namespace

TEST_F(DarkScheme, EveryTextInTheDarkSchemeReadsAtAALevelOnWhatItStandsOn) {
    Palette *p = Palette::instance();
    p->setDark(true);
    const QObject *todoTheme = todo::TodoTheme::instance();
    const QColor surface = p->surface();
    for (const TextPair &pair : kAppPairs) {
        const QColor back = role(p, pair.background);
        const double ratio = contrast(over(role(p, pair.text), back), back);
        EXPECT_GE(ratio, 4.5) << pair.text << " on " << pair.background << ": " << ratio;
    }
    for (const TextPair &pair : kTodoPairs) {
        // A to-do background can itself be see-through, so it is laid over the palette's surface
        // before the text is laid over the result.
        const QColor back = over(role(todoTheme, pair.background), surface);
        const double ratio = contrast(over(role(todoTheme, pair.text), back), back);
        EXPECT_GE(ratio, 4.5) << "to-do " << pair.text << " on " << pair.background << ": " << ratio;
    }
    // The to-do board's own theme table: its text on the day cells, the pointed day, today, the bar.
    const auto &table = todo::Setting::style_dark_colors;
    for (int background : {0, 4, 5, 6, 7}) {
        const double ratio = contrast(table[1].drawn(), table[background].drawn());
        EXPECT_GE(ratio, 4.5) << "board entry 1 on entry " << background << ": " << ratio;
    }
    // The calendar's red and blue numbers on its dark day cells, and on today when pointed.
    for (const QColor cell :
         {table[0].drawn(), table[6].drawn(), table[7].drawn(), todo::Setting::kDarkTodayPointed.drawn()})
        for (int column : {5, 6}) {
            // Columns count from Sunday as 0, so 5 is Friday, with red numbers, and 6 is Saturday,
            // with blue ones.
            const double ratio = contrast(todo::MyCalendar::DayNumberColor(column, false, QColor()), cell);
            EXPECT_GE(ratio, 4.5) << "weekday column " << column << " on " << cell.name().toStdString()
                                  << ": " << ratio;
        }
    EXPECT_GE(contrast(table[1].drawn(), todo::Setting::kDarkTodayPointed.drawn()), 4.5);
}

TEST_F(DarkScheme, TheDarkSchemeReachesEveryAreaThemeAndGoesBack) {
    Palette *p = Palette::instance();
    const QObject *todoTheme = todo::TodoTheme::instance();
    const QColor lightHint = role(todoTheme, "hint");
    const QColor lightSurface = role(todoTheme, "surface");
    // The spy is attached before the switch, so the count of 1 shows that one setDark call
    // announces itself once.
    QSignalSpy spy(p, &Palette::changed);
    p->setDark(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(p->dark());
    EXPECT_EQ(p->background(), Palette::darkColor(Palette::Background));
    EXPECT_NE(role(todoTheme, "hint"), lightHint);
    EXPECT_EQ(role(todoTheme, "surface"), p->surface()); // a followed role follows the scheme too
    p->setDark(false);
    EXPECT_EQ(role(todoTheme, "hint"), lightHint);
    EXPECT_EQ(role(todoTheme, "surface"), lightSurface);
    EXPECT_EQ(p->background(), Palette::defaultColor(Palette::Background));
}

TEST_F(DarkScheme, TheChoiceSetsTheSchemeAndSystemFollowsTheDesktop) {
    shell::Appearance *a = shell::Appearance::instance();
    a->setDesktopPrefersDark(false);
    const struct {
        const char *choice;
        bool desktopDark;
        bool dark;
    } cases[] = {
        {"Dark", false, true},    {"Light", true, false}, {"System", true, true},
        {"System", false, false}, {"Purple", true, true}, // not a choice: "System" stays
    };
    // The rows run in order on the same object and depend on it: "Purple" expects dark only
    // because the row before left "System" chosen and the desktop now prefers dark.
    for (const auto &c : cases) {
        a->setDesktopPrefersDark(c.desktopDark);
        a->setChoice(QString::fromLatin1(c.choice));
        EXPECT_EQ(a->dark(), c.dark) << c.choice << " with a dark desktop: " << c.desktopDark;
        EXPECT_EQ(Palette::instance()->dark(), c.dark) << c.choice;
    }
    EXPECT_EQ(a->choice(), QStringLiteral("System"));
    // TearDown restores only the palette, so the choice is put back here; otherwise "System" would
    // stay selected for later tests.
    a->setChoice(QStringLiteral("Light"));
}
