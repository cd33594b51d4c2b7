#pragma once

#include "toolkit/behaviour.h"

namespace shell {

// The splash scene's timer: loads the scene at position 1 two seconds after it starts.
class LoadScene : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr double kSplashSeconds = 2.0;
    using Behaviour::Behaviour;

protected:
    void Start() override;
};

} // namespace shell
