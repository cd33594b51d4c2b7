#include "shell/palette.h"

#include <QJSEngine>
#include <QMetaEnum>

namespace shell {

namespace {

// #AARRGGBB where the role is see-through.
struct Default {
    Palette::Role role;
    const char *color;
};

constexpr Default kDefaults[] = {
    {Palette::Primary, "#1b2a3a"},
    {Palette::PrimaryLight, "#2b4159"},
    {Palette::Accent, "#2e7dd7"},
    {Palette::AccentPressed, "#2465b0"},
    {Palette::Background, "#f4f6f8"},
    {Palette::Surface, "#ffffff"},
    {Palette::Divider, "#e3e7ec"},
    {Palette::Text, "#1d2733"},
    {Palette::TextSubtle, "#5f6b7a"},
    {Palette::TextOnPrimary, "#ffffff"},
    {Palette::TextOnPrimarySubtle, "#9fb3c8"},
    {Palette::OnTint, "#ffffff"},
    {Palette::Danger, "#c62828"},
    {Palette::Warning, "#e65100"},
    {Palette::Success, "#2e7d32"},
    {Palette::Shadow, "#14000000"},
    {Palette::ShadowStrong, "#22000000"},
    {Palette::Outline, "#14000000"},
    {Palette::Scrim, "#80000000"},
    {Palette::InterstitialScrim, "#e6101a24"},
    {Palette::PickerScrim, "#cc101820"},
    {Palette::TintTodo, "#2e7dd7"},
    {Palette::TintWorkItems, "#ef6c00"},
    {Palette::TintCrew, "#00897b"},
    {Palette::TintReport, "#8e24aa"},
    {Palette::TintCompass, "#d81b60"},
    {Palette::TintQuick, "#f9a825"},
    {Palette::TintProgress, "#43a047"},
    {Palette::TintSleep, "#3949ab"},
    {Palette::PriorityNone, "#b0bec5"},
    {Palette::DoneFill, "#6f7a84"},
    {Palette::RowText, "#000000"},
    {Palette::ChipWork, "#e3f2fd"},
    {Palette::ChipWorkText, "#0d47a1"},
    {Palette::ChipTag, "#f3e5f5"},
    {Palette::ChipTagText, "#4a148c"},
    {Palette::CameraBackground, "#10161d"},
    {Palette::CameraBar, "#b31b2a3a"},
    {Palette::CameraPanel, "#cc10161d"},
    {Palette::OverlayChip, "#99000000"},
    {Palette::OverlayLine, "#b3ffffff"},
    {Palette::OverlayText, "#ccffffff"},
    {Palette::AlertOnDark, "#ff8a80"},
    {Palette::NeedleNorth, "#e53935"},
    {Palette::StatusOff, "#ff0000"},
    {Palette::VideoBackground, "#000000"},
};
static_assert(std::size(kDefaults) == Palette::RoleCount, "one shipped colour per role");

} // namespace

Palette::Palette() {
    reset();
}

Palette *Palette::instance() {
    static Palette *palette = new Palette; // lives as long as the process; engines come and go
    return palette;
}

Palette *Palette::create(QQmlEngine *, QJSEngine *) {
    Palette *p = instance();
    QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
    return p;
}

QColor Palette::defaultColor(Role role) {
    if (role < 0 || role >= RoleCount)
        return {};
    for (const Default &d : kDefaults)
        if (d.role == role)
            return QColor(QLatin1String(d.color));
    return {};
}

Palette::Role Palette::roleNamed(const QString &name) {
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

QColor Palette::color(Role role) const {
    if (role < 0 || role >= RoleCount)
        return {};
    return m_colors[role];
}

bool Palette::setColor(Role role, const QColor &color) {
    if (role < 0 || role >= RoleCount || !color.isValid())
        return false;
    if (m_colors[role] != color) {
        m_colors[role] = color;
        emit changed();
    }
    return true;
}

bool Palette::setColor(const QString &role, const QColor &color) {
    return setColor(roleNamed(role), color);
}

void Palette::reset() {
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
