#pragma once

#include <QtQml/qqmlregistration.h>

#include "shell/theme_roles.h"

class QJSEngine;
class QQmlEngine;

namespace tracking {

// The sleep log's night look by role (`Tracking.NightTheme.card`): deep blue surfaces, soft indigo
// accents and a warm morning colour. It is a night scene in either scheme, so both are the same.
class NightTheme : public shell::ThemeRoles {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static NightTheme *instance();
    static NightTheme *create(QQmlEngine *, QJSEngine *);

private:
    NightTheme();
};

} // namespace tracking
