#include "shell/theme_roles.h"

namespace shell {

void ThemeRoles::follow() {
    refresh();
    connect(Palette::instance(), &Palette::changed, this, &ThemeRoles::refresh);
}

void ThemeRoles::refresh() {
    const Palette *palette = Palette::instance();
    for (const ThemeRole &r : m_roles) {
        QColor c;
        if (r.follows != Palette::RoleCount)
            c = palette->color(r.follows);
        else
            c = QColor(QLatin1String(palette->dark() && r.dark ? r.dark : r.light));
        if (r.alpha >= 0)
            c.setAlpha(r.alpha);
        const QString name = QString::fromLatin1(r.name);
        // insert() tells QML only of a real change, so a refresh that changes nothing is silent.
        if (value(name).value<QColor>() != c || !contains(name))
            insert(name, c);
    }
}

} // namespace shell
