#include "shell/palette.h"

#include <QJSEngine>
#include <QMetaEnum>

namespace shell {

namespace {

// #AARRGGBB where the role is see-through.
constexpr std::array<const char *, Palette::RoleCount> kDefaults = {
    "#1b2a3a", "#2b4159", "#2e7dd7", "#2465b0", "#f4f6f8", "#ffffff", "#e3e7ec", "#1d2733", "#5f6b7a",
    "#ffffff", "#9fb3c8", "#ffffff", "#c62828", "#e65100", "#2e7d32",
    "#14000000", "#22000000", "#14000000", "#80000000", "#e6101a24", "#cc101820",
    "#2e7dd7", "#ef6c00", "#00897b", "#8e24aa", "#d81b60", "#f9a825", "#43a047", "#3949ab",
    "#b0bec5", "#6f7a84", "#000000", "#e3f2fd", "#0d47a1", "#f3e5f5", "#4a148c",
    "#10161d", "#b31b2a3a", "#cc10161d", "#99000000", "#b3ffffff", "#ccffffff", "#ff8a80",
    "#e53935", "#ff0000", "#000000",
};

} // namespace

Palette::Palette() { reset(); }

Palette *Palette::instance()
{
    static Palette *palette = new Palette; // lives as long as the process; engines come and go
    return palette;
}

Palette *Palette::create(QQmlEngine *, QJSEngine *)
{
    Palette *p = instance();
    QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
    return p;
}

QColor Palette::defaultColor(Role role)
{
    if (role < 0 || role >= RoleCount)
        return {};
    return QColor(QLatin1String(kDefaults[role]));
}

Palette::Role Palette::roleNamed(const QString &name)
{
    if (name.isEmpty())
        return RoleCount;
    // The enum key is the property name with its first letter raised.
    QByteArray key = name.toLatin1();
    key[0] = QChar::toUpper(key[0]);
    bool ok = false;
    const int value = QMetaEnum::fromType<Role>().keyToValue(key.constData(), &ok);
    if (!ok || value == RoleCount || name.at(0).isUpper())
        return RoleCount;
    return static_cast<Role>(value);
}

QColor Palette::color(Role role) const
{
    if (role < 0 || role >= RoleCount)
        return {};
    return m_colors[role];
}

bool Palette::setColor(Role role, const QColor &color)
{
    if (role < 0 || role >= RoleCount || !color.isValid())
        return false;
    if (m_colors[role] != color) {
        m_colors[role] = color;
        emit changed();
    }
    return true;
}

bool Palette::setColor(const QString &role, const QColor &color)
{
    return setColor(roleNamed(role), color);
}

void Palette::reset()
{
    bool differs = false;
    for (int r = 0; r < RoleCount; ++r) {
        const QColor c = defaultColor(static_cast<Role>(r));
        differs = differs || m_colors[r] != c;
        m_colors[r] = c;
    }
    if (differs)
        emit changed();
}

} // namespace shell
