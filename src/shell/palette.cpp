/*
 * Holds the current colour of every role and emits changed() when one is altered. kDefaults has
 * the shipped light and dark colours; m_colors is the working copy, which reset() fills from the
 * column chosen by m_dark. setColor overrides a single role until the next reset, and a change of
 * scheme is also a reset. One instance serves the whole process, and create hands the same object
 * to each QML engine.
 */
#include "shell/palette.h"

#include <QJSEngine>
#include <QMetaEnum>

namespace shell {

namespace {

// Light and dark colour of each role; #AARRGGBB where the role is see-through. The dark scheme
// keeps every text at 4.5:1 or more against what it stands on; the colours drawn over a camera
// picture, and those other screens fix by meaning (the location light's red), are the same in both.
struct Default {
    Palette::Role role;
    const char *color;
    const char *dark;
};

// Rows are found by their role, not their position, so their order is free. In an eight-digit
// colour the first pair is the opacity: "#14000000" is black at 20/255, about 8%.
constexpr Default kDefaults[] = {
    {Palette::Primary, "#1b2a3a", "#161d26"},
    {Palette::PrimaryLight, "#2b4159", "#222c38"},
    {Palette::Accent, "#2e7dd7", "#6aaaf0"},
    {Palette::AccentPressed, "#2465b0", "#4a8fdc"},
    {Palette::Background, "#f4f6f8", "#111418"},
    {Palette::Surface, "#ffffff", "#1c2128"},
    {Palette::Divider, "#e3e7ec", "#2d333b"},
    {Palette::Text, "#1d2733", "#e6e9ee"},
    {Palette::TextSubtle, "#5f6b7a", "#a4adb9"},
    {Palette::TextOnPrimary, "#ffffff", "#ffffff"},
    {Palette::TextOnPrimarySubtle, "#9fb3c8", "#a9b8c9"},
    {Palette::OnTint, "#ffffff", "#ffffff"},
    {Palette::OnAccent, "#ffffff", "#0b1a2b"},
    {Palette::Danger, "#c62828", "#ff8a80"},
    {Palette::Warning, "#e65100", "#ffb74d"},
    {Palette::Success, "#2e7d32", "#81c784"},
    {Palette::Shadow, "#14000000", "#40000000"},
    {Palette::ShadowStrong, "#22000000", "#66000000"},
    {Palette::Outline, "#14000000", "#26ffffff"},
    {Palette::Scrim, "#80000000", "#99000000"},
    {Palette::InterstitialScrim, "#e6101a24", "#e6080c10"},
    {Palette::PickerScrim, "#cc101820", "#cc080c10"},
    {Palette::TintTodo, "#2e7dd7", "#1f5fae"},
    {Palette::TintWorkItems, "#ef6c00", "#a84a00"},
    {Palette::TintCrew, "#00897b", "#00695c"},
    {Palette::TintReport, "#8e24aa", "#7b1fa2"},
    {Palette::TintCompass, "#d81b60", "#ad1457"},
    {Palette::TintQuick, "#f9a825", "#7d6000"},
    {Palette::TintProgress, "#43a047", "#2e7d32"},
    {Palette::TintSleep, "#3949ab", "#3949ab"},
    {Palette::PriorityNone, "#b0bec5", "#78909c"},
    {Palette::DoneFill, "#6f7a84", "#6f7a84"},
    {Palette::RowText, "#000000", "#000000"},
    {Palette::ChipWork, "#e3f2fd", "#1e3a5f"},
    {Palette::ChipWorkText, "#0d47a1", "#cfe6ff"},
    {Palette::ChipTag, "#f3e5f5", "#43284e"},
    {Palette::ChipTagText, "#4a148c", "#f3d9fa"},
    {Palette::CameraBackground, "#10161d", "#10161d"},
    {Palette::CameraBar, "#b31b2a3a", "#b31b2a3a"},
    {Palette::CameraPanel, "#cc10161d", "#cc10161d"},
    {Palette::OverlayChip, "#99000000", "#99000000"},
    {Palette::OverlayLine, "#b3ffffff", "#b3ffffff"},
    {Palette::OverlayText, "#ccffffff", "#ccffffff"},
    {Palette::AlertOnDark, "#ff8a80", "#ff8a80"},
    {Palette::NeedleNorth, "#e53935", "#e53935"},
    {Palette::StatusOff, "#ff0000", "#ff0000"},
    {Palette::StatusOn, "#00ff00", "#00ff00"},
    {Palette::StatusWaiting, "#ffb000", "#ffb000"},
    {Palette::VideoBackground, "#000000", "#000000"},
    {Palette::Clear, "#00000000", "#00000000"},
};
// Compares counts only: a role listed twice would hide a missing one, whose default would then be
// an invalid colour.
static_assert(std::size(kDefaults) == Palette::RoleCount, "one shipped colour per role");

} // namespace

// DisplaySettings calls this while static objects are being initialised, so it must not depend on
// the instance or on other static objects.
QColor Palette::white() {
    return QColor(QLatin1String("#ffffff"));
}

Palette::Palette() {
    reset();
}

Palette *Palette::instance() {
    static Palette *palette = new Palette; // lives as long as the process; engines come and go
    return palette;
}

Palette *Palette::create(QQmlEngine *, QJSEngine *) {
    Palette *p = instance();
    // Without this an engine would take ownership of the singleton and delete it on shutdown,
    // while C++ code and other engines still use it.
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

QColor Palette::darkColor(Role role) {
    if (role < 0 || role >= RoleCount)
        return {};
    for (const Default &d : kDefaults)
        if (d.role == role)
            return QColor(QLatin1String(d.dark));
    return {};
}

// Returns RoleCount for "no such role", a value that color and setColor both refuse.
Palette::Role Palette::roleNamed(const QString &name) {
    if (name.isEmpty())
        return RoleCount;
    // The enum key is the property name with its first letter raised.
    QByteArray key = name.toLatin1();
    // "textSubtle" becomes "TextSubtle", the enum's spelling.
    key[0] = QChar::toUpper(key[0]);
    bool ok = false;
    const int value = QMetaEnum::fromType<Role>().keyToValue(key.constData(), &ok);
    // "roleCount" matches an enum key but is no colour, and "TextSubtle" is refused because
    // property names start in lower case.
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
    // An invalid colour is refused and the old one stays.
    if (role < 0 || role >= RoleCount || !color.isValid())
        return false;
    // Setting the same colour still returns true, but sends no signal: the result means accepted,
    // not changed.
    if (m_colors[role] != color) {
        m_colors[role] = color;
        emit changed();
    }
    return true;
}

bool Palette::setColor(const QString &role, const QColor &color) {
    return setColor(roleNamed(role), color);
}

// Blends the tint at about 10% over the Surface colour into a single colour. A black tint on a
// white surface gives 0 × 0.1 + 1 × 0.9 = 0.9 per channel, a light grey. The tint's own opacity is
// not used.
QColor Palette::pressedTint(const QColor &tint) const {
    const QColor base = m_colors[Surface];
    // Reads the opacity back from a QColor, which stores it in 16 bits, so a is the rounded value
    // and not exactly 0.10.
    const double a = QColor::fromRgbF(0, 0, 0, 0.10f).alphaF(), rest = 1.0 - a;
    return QColor::fromRgbF(float(tint.redF() * a + base.redF() * rest),
                            float(tint.greenF() * a + base.greenF() * rest),
                            float(tint.blueF() * a + base.blueF() * rest), float(a + rest * base.alphaF()));
}

void Palette::setDark(bool dark) {
    // Repeating the current scheme must not reach reset(), which would drop colours set through
    // setColor.
    if (dark == m_dark)
        return;
    // Set first, because reset() picks its column by it.
    m_dark = dark;
    reset();
}

// Replaces all roles before signalling once, so listeners never see a mix of two schemes, and
// stays silent when nothing differs.
void Palette::reset() {
    bool differs = false;
    for (int r = 0; r < RoleCount; ++r) {
        const auto role = static_cast<Role>(r);
        const QColor c = m_dark ? darkColor(role) : defaultColor(role);
        differs = differs || m_colors[r] != c;
        m_colors[r] = c;
    }
    if (differs)
        emit changed();
}

} // namespace shell
