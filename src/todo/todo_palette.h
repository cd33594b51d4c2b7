#pragma once

#include <array>

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace todo {

// A colour as the theme tables give it: r, g, b, a as floats where 1 is full. Components above 1
// (the tables have some) draw as 1.
struct ThemeRgba {
    double r, g, b, a = 1;
    QColor drawn() const;
};

// The colours that the settings board's themes (colour or monochrome) give the to-do screens, by
// role, for QML to bind (`Todo.TodoPalette.board`), with the theme tables they come from. The
// settings board sets the theme (Setting::ApplyTheme → setTheme); the app's dark scheme replaces
// either theme's table with its own. A change of theme or scheme sets the roles and every binding
// follows: no widget is painted by name. One per process, shared by the QML engines; it starts with
// the colour theme in the scheme the app palette has.
class TodoPalette : public QObject {
    Q_OBJECT
    QML_SINGLETON
    QML_ELEMENT

    // The theme tables' entries (see Role).
    Q_PROPERTY(QColor day READ day NOTIFY changed)     // the calendar's ordinary day cells
    Q_PROPERTY(QColor text READ text NOTIFY changed)   // the theme's text colour
    Q_PROPERTY(QColor field READ field NOTIFY changed) // the search field, days outside the month
    Q_PROPERTY(QColor bar READ bar NOTIFY changed)     // the settings board and the bottom bar
    Q_PROPERTY(QColor board READ board NOTIFY changed) // the main board
    Q_PROPERTY(QColor myDay READ myDay NOTIFY changed) // the pointed day
    Q_PROPERTY(QColor today READ today NOTIFY changed) // today
    // Roles beside the tables: the same in both themes.
    Q_PROPERTY(QColor todayPointed READ todayPointed NOTIFY changed) // today when it is pointed
    Q_PROPERTY(QColor scrollView READ scrollView NOTIFY changed)     // the list's scroll view image
    Q_PROPERTY(QColor seeThrough READ seeThrough NOTIFY changed)     // the settings board while a
                                                                     // new background shows through
    Q_PROPERTY(QColor holiday READ holiday NOTIFY changed)           // holiday and Friday numbers: red
    Q_PROPERTY(QColor saturday READ saturday NOTIFY changed)         // Saturday numbers: blue
    // The note text: the theme's text colour, or the font colour when a note was opened since.
    Q_PROPERTY(QColor note READ note NOTIFY changed)
    Q_PROPERTY(bool mono READ mono NOTIFY changed) // the monochrome theme is on

public:
    using Rgba = ThemeRgba;
    using Table = std::array<Rgba, 8>;

    // The entries of a theme table, in its order; Unused is entry 2, which nothing paints.
    enum Role { Day, Text, Unused, Field, Bar, Board, MyDay, Today, RoleCount };
    Q_ENUM(Role)

    // The font colour cycle of the settings board.
    static const std::array<Rgba, 7> kFontColors;
    // What each entry colours: 0 the calendar's NormalDayColor; 1 the font colour (the settings'
    // font colour, the "TextColor" sample, "TodoTextField", "DispDateTimeText", "SearchText", the
    // calendar's FontColor and its "EditDateTime" text); 2 nothing; 3 "SearchField" and the calendar's
    // OutofRangeColor; 4 the settings board and "TextInput"; 5 "BoardMain"; 6 the calendar's
    // MyDayColor; 7 its TodayColor.
    static const Table kColourTheme;
    static const Table kMonoTheme;
    // The same entries in the app's dark scheme, which takes the place of either theme while it is on.
    static const Table kDarkTheme;
    static constexpr Rgba kTodayPointed{0.72, 1, 0.5};                           // the calendar's own
    static constexpr Rgba kDarkTodayPointed{0.12156863, 0.25882354, 0.08627451}; // #1f4216
    static constexpr Rgba kScrollView{0, 1, 0};                                  // pure green, both themes
    static constexpr Rgba kSeeThrough{255, 255, 255, 0.5};                       // white at half opacity
    // The day numbers' red and blue; the dark scheme takes lighter tints, readable on its cells.
    static constexpr Rgba kHoliday{1, 0, 0};
    static constexpr Rgba kSaturday{0, 0, 1};
    static constexpr Rgba kDarkHoliday{1, 0.5411765, 0.5019608};  // #ff8a80
    static constexpr Rgba kDarkSaturday{0.5490196, 0.7058824, 1}; // #8cb4ff

    static TodoPalette *instance();
    static TodoPalette *create(QQmlEngine *, QJSEngine *);

    // The table a theme draws with: the dark scheme's while it is on.
    static const Table &table(bool mono, bool dark);
    // Takes the theme and the scheme; the note text takes the theme's text colour. Emits changed
    // only when a colour changed.
    void setTheme(bool mono, bool dark);
    // The note editor's text from now on (the font colour, when a note opens).
    void setNote(const QColor &color);

    QColor color(Role role) const { return m_colors[role]; }
    QColor day() const { return m_colors[Day]; }
    QColor text() const { return m_colors[Text]; }
    QColor field() const { return m_colors[Field]; }
    QColor bar() const { return m_colors[Bar]; }
    QColor board() const { return m_colors[Board]; }
    QColor myDay() const { return m_colors[MyDay]; }
    QColor today() const { return m_colors[Today]; }
    // These follow the app's scheme at once, whatever else hears of its change first.
    QColor todayPointed() const { return (appDark() ? kDarkTodayPointed : kTodayPointed).drawn(); }
    QColor scrollView() const { return kScrollView.drawn(); }
    QColor seeThrough() const { return kSeeThrough.drawn(); }
    QColor holiday() const { return (appDark() ? kDarkHoliday : kHoliday).drawn(); }
    QColor saturday() const { return (appDark() ? kDarkSaturday : kSaturday).drawn(); }
    QColor note() const { return m_note; }
    bool mono() const { return m_mono; }
    bool dark() const { return m_dark; }

signals:
    void changed();

private:
    TodoPalette();
    static bool appDark();

    std::array<QColor, RoleCount> m_colors;
    QColor m_note;
    bool m_mono = false;
    bool m_dark = false;
};

} // namespace todo
