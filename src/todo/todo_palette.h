#pragma once

#include <array>

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace todo {

// The colours of the to-do screens' theme (colour or monochrome) by name, for QML to bind
// (`Todo.TodoPalette.board`). The settings board's theme writes them (Setting::ApplyTheme) as it
// paints its named widgets, so a board made after the change starts in the theme's colours. One per
// process, shared by the QML engines; it starts with the colour theme's.
class TodoPalette : public QObject {
    Q_OBJECT
    QML_SINGLETON
    QML_ELEMENT

    Q_PROPERTY(QColor day READ day NOTIFY changed)     // the calendar's day cells
    Q_PROPERTY(QColor text READ text NOTIFY changed)   // the theme's text colour
    Q_PROPERTY(QColor field READ field NOTIFY changed) // the search field, days outside the month
    Q_PROPERTY(QColor bar READ bar NOTIFY changed)     // the settings board and the bottom bar
    Q_PROPERTY(QColor board READ board NOTIFY changed) // the main board
    Q_PROPERTY(QColor myDay READ myDay NOTIFY changed) // the pointed day
    Q_PROPERTY(QColor today READ today NOTIFY changed) // today
    Q_PROPERTY(bool mono READ mono NOTIFY changed)     // the monochrome theme is on

public:
    // In the order of the theme tables' entries (Setting::style_default_colors); Unused is the
    // table's entry 2, which nothing paints.
    enum Role { Day, Text, Unused, Field, Bar, Board, MyDay, Today, RoleCount };
    Q_ENUM(Role)
    using Colors = std::array<QColor, RoleCount>;

    static TodoPalette *instance();
    static TodoPalette *create(QQmlEngine *, QJSEngine *);

    // Takes a theme's colours; emits changed only when something changed.
    void apply(const Colors &colors, bool mono);
    QColor color(Role role) const { return m_colors[role]; }

    QColor day() const { return m_colors[Day]; }
    QColor text() const { return m_colors[Text]; }
    QColor field() const { return m_colors[Field]; }
    QColor bar() const { return m_colors[Bar]; }
    QColor board() const { return m_colors[Board]; }
    QColor myDay() const { return m_colors[MyDay]; }
    QColor today() const { return m_colors[Today]; }
    bool mono() const { return m_mono; }

signals:
    void changed();

private:
    TodoPalette();

    Colors m_colors;
    bool m_mono = false;
};

} // namespace todo
