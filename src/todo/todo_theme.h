#pragma once

#include <QtQml/qqmlregistration.h>

#include "shell/theme_roles.h"

namespace todo {

// The to-do screens' own colours by role (`Todo.TodoTheme.hint`), in the light and the dark scheme;
// those the app's palette has (surface, on-tint, shadow, danger) follow it. The colours the settings
// board's colour and mono themes set are TodoPalette's.
class TodoTheme : public shell::ThemeRoles {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static TodoTheme *instance() { return shared<TodoTheme>(); }
    static TodoTheme *create(QQmlEngine *, QJSEngine *) { return instance(); }

private:
    friend class shell::ThemeRoles;
    TodoTheme();
};

} // namespace todo
