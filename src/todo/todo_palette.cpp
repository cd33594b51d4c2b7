#include "todo/todo_palette.h"

#include <QJSEngine>

#include "todo/setting.h"

namespace todo {

TodoPalette::TodoPalette() {
    for (int i = 0; i < RoleCount; ++i)
        m_colors[i] = Setting::style_default_colors[i].drawn();
}

TodoPalette *TodoPalette::instance() {
    static TodoPalette *palette = new TodoPalette; // lives as long as the process; engines come and go
    return palette;
}

TodoPalette *TodoPalette::create(QQmlEngine *, QJSEngine *) {
    TodoPalette *p = instance();
    QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
    return p;
}

void TodoPalette::apply(const Colors &colors, bool mono) {
    if (colors == m_colors && mono == m_mono)
        return;
    m_colors = colors;
    m_mono = mono;
    emit changed();
}

} // namespace todo
