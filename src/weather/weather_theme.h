#pragma once

#include <QtQml/qqmlregistration.h>

#include "shell/theme_roles.h"

namespace weather {

// The weather scene's colours by role (`Weather.WeatherTheme.skyRainTop`): one sky per classifier
// state, the effects and the readout card, and the widest the card and the settings may grow on a
// wide window. The sky is the same in both schemes; the card darkens in the dark one.
class WeatherTheme : public shell::ThemeRoles {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WeatherTheme *instance() { return shared<WeatherTheme>(); }
    static WeatherTheme *create(QQmlEngine *, QJSEngine *) { return instance(); }

private:
    friend class shell::ThemeRoles;
    WeatherTheme();
};

} // namespace weather
