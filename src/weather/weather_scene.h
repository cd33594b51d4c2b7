#pragma once

#include "toolkit/behaviour.h"

namespace Gravelmoor {

// The weather scene's own duties: the back key (and the header's back button) returns to "Start",
// after the scene's fields have stored what was typed (the leaving signal).
class WeatherScene : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    Q_INVOKABLE void BackToStart();

signals:
    void leaving();

protected:
    void Update() override;
};

} // namespace Gravelmoor
