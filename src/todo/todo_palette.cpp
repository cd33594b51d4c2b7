/*
 * Holds the current colours of the to-do screens and tells bindings when they change. The
 * constructor starts from the colour theme, then setTheme swaps the whole set whenever the theme
 * or the app's scheme changes. The note colour is kept apart: setNote overrides it until the next
 * setTheme puts the theme's text colour back.
 */
#include "todo/todo_palette.h"

#include <algorithm>

#include <QJSEngine>

#include "shell/palette.h"

namespace todo {

const std::array<TodoPalette::Rgba, 7> TodoPalette::kFontColors = {{
    {1, 1, 1},
    {0.14, 0.03, 0.9},
    {0.14, 0.3, 0.05},
    {0.4, 0.1, 0.1},
    {0.3, 0.1, 0.4},
    {0.03, 0.4, 0.4},
    {0, 0, 0},
}};

const TodoPalette::Table TodoPalette::kColourTheme = {{
    {1, 1, 1, 1},
    {0, 0, 0, 1},
    {0.24705882, 0.44313726, 0.13725491, 1},
    {255, 255, 255, 0.5},
    {1, 1, 1, 1},
    {1, 1, 1, 1},
    {1, 247, 0.23137255, 1},
    {0.6117647, 1, 0.9019608, 1},
}};

const TodoPalette::Table TodoPalette::kMonoTheme = {{
    {0, 0, 0, 1},
    {1, 1, 1, 1},
    {0.3, 0.3, 0.3, 1},
    {0.1, 0.1, 0.1, 0.5},
    {0, 0, 0, 0.80784315},
    {0, 0, 0, 0.17254902},
    {0.7137255, 0.6862745, 0.09411765, 1},
    {0.02745098, 0.36078432, 0.2784314, 1},
}};

const TodoPalette::Table TodoPalette::kDarkTheme = {{
    {0.10980392, 0.12941177, 0.15686275, 1}, // #1c2128
    {0.9019608, 0.9137255, 0.93333334, 1},   // #e6e9ee
    {0.3, 0.3, 0.3, 1},
    {1, 1, 1, 0.12},
    {0.08627451, 0.11372549, 0.14901961, 1}, // #161d26
    {0.06666667, 0.07843138, 0.09411765, 1}, // #111418
    {0.24705882, 0.23921569, 0.03921569, 1}, // #3f3d0a
    {0.02352941, 0.27058825, 0.20392157, 1}, // #064534
}};

QColor ThemeRgba::drawn() const {
    // Table values such as 247 or 255 become 1, while those from 0 to 1 pass unchanged.
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return QColor::fromRgbF(float(unit(r)), float(unit(g)), float(unit(b)), float(unit(a)));
}

TodoPalette::TodoPalette() {
    const Table &t = table(false, shell::Palette::instance()->dark());
    for (int i = 0; i < RoleCount; ++i)
        m_colors[i] = t[i].drawn();
    m_note = m_colors[Text];
    m_dark = shell::Palette::instance()->dark();
    // The app's scheme reaches the roles even where no settings board applies the theme (it does the
    // same on the same change, whichever hears of it first).
    connect(shell::Palette::instance(), &shell::Palette::changed, this, [this] {
        // If setTheme has already taken the new scheme, this does nothing, so a note colour set
        // since then survives.
        if (appDark() != m_dark)
            setTheme(m_mono, appDark());
    });
}

TodoPalette *TodoPalette::instance() {
    static TodoPalette *palette = new TodoPalette; // lives as long as the process; engines come and go
    return palette;
}

TodoPalette *TodoPalette::create(QQmlEngine *, QJSEngine *) {
    TodoPalette *p = instance();
    // Without this an engine could take ownership and delete the object that other engines still
    // use.
    QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
    return p;
}

bool TodoPalette::appDark() {
    return shell::Palette::instance()->dark();
}

const TodoPalette::Table &TodoPalette::table(bool mono, bool dark) {
    // The dark scheme is tested first, so mono makes no difference to the table while it is on.
    if (dark)
        return kDarkTheme;
    return mono ? kMonoTheme : kColourTheme;
}

void TodoPalette::setTheme(bool mono, bool dark) {
    const Table &t = table(mono, dark);
    std::array<QColor, RoleCount> colors;
    for (int i = 0; i < RoleCount; ++i)
        colors[i] = t[i].drawn();
    // The note is compared too, so applying the same theme again still resets a colour given by
    // setNote. Switching mono in the dark scheme leaves the colours alike but still stores the
    // flag and emits changed.
    if (colors == m_colors && mono == m_mono && dark == m_dark && m_note == colors[Text])
        return;
    m_colors = colors;
    m_note = colors[Text];
    m_mono = mono;
    m_dark = dark;
    // Emitted after the fields are stored, because bindings read them back at once.
    emit changed();
}

void TodoPalette::setNote(const QColor &color) {
    if (color == m_note)
        return;
    m_note = color;
    emit changed();
}

} // namespace todo
