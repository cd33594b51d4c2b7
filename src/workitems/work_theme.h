#pragma once

#include <QtQml/qqmlregistration.h>

#include "shell/theme_roles.h"

namespace workitems {

// The work item rows' colours by role (`Workitems.WorkTheme.doneName`): a row's fill and name while
// open and while done, and the fills a row script starts with where its scene sets none. Most roles
// follow the app palette; the done name's white and the start fills (grey 0.5 and white) are the
// same in both schemes.
class WorkTheme : public shell::ThemeRoles {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WorkTheme *instance() { return shared<WorkTheme>(); }
    static WorkTheme *create(QQmlEngine *, QJSEngine *) { return instance(); }

private:
    friend class shell::ThemeRoles;
    WorkTheme();
};

} // namespace workitems
