#pragma once

#include <span>

#include <QJSEngine>
#include <QQmlPropertyMap>

#include "shell/palette.h"

namespace shell {

// One row of an area's colour table: a role's colour in the light and in the dark scheme (#RRGGBB
// or #AARRGGBB), or, with `follows` set, the app palette's role of that name, optionally with its
// alpha replaced (0-255; -1 keeps it).
struct ThemeRole {
    const char *name;
    const char *light = nullptr;
    const char *dark = nullptr;
    Palette::Role follows = Palette::RoleCount;
    int alpha = -1;
};
// A size that is the same in every scheme (pixels).
struct ThemeMetric {
    const char *name;
    int value;
};

// The colours of one area's screens by role name, for QML to bind (`Todo.TodoTheme.hint`). The
// app's scheme (Palette::dark) picks each role's light or dark value, and every binding follows a
// change of scheme or of a followed palette role. Areas derive from it with their own table.
class ThemeRoles : public QQmlPropertyMap {
    Q_OBJECT

public:
    QColor color(const QString &role) const { return value(role).value<QColor>(); }

    // The process's one theme of type T (its constructor private, ThemeRoles its friend): it lives as
    // long as the process, shared by the QML engines, which come and go and never own it.
    template <class T> static T *shared() {
        static T *theme = [] {
            auto *t = new T;
            QJSEngine::setObjectOwnership(t, QJSEngine::CppOwnership);
            return t;
        }();
        return theme;
    }

protected:
    template <class Derived>
    ThemeRoles(Derived *self, std::span<const ThemeRole> roles, std::span<const ThemeMetric> metrics = {})
        : QQmlPropertyMap(self, nullptr), m_roles(roles) {
        for (const ThemeMetric &m : metrics)
            insert(QString::fromLatin1(m.name), m.value);
        follow();
    }

private:
    void follow();
    void refresh();

    std::span<const ThemeRole> m_roles;
};

} // namespace shell
