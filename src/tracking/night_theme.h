#pragma once

#include <QtQml/qqmlregistration.h>

#include "shell/theme_roles.h"

namespace tracking {

// The sleep log's night look by role (`Tracking.NightTheme.card`): deep blue surfaces, soft indigo
// accents and a warm morning colour. It is a night scene in either scheme, so both are the same.
class NightTheme : public shell::ThemeRoles {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static NightTheme *instance() { return shared<NightTheme>(); }
    static NightTheme *create(QQmlEngine *, QJSEngine *) { return instance(); }

private:
    friend class shell::ThemeRoles;
    NightTheme();
};

} // namespace tracking
