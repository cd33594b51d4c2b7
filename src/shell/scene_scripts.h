#pragma once

#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"

namespace shell {

// Hides the object now and destroys it through the toolkit once the current event handler or
// object creation has returned: deleting an object from inside its own click handler, or in the
// middle of building its scene, would pull it from under the QML engine.
void DestroySoon(QQuickItem *item);

// Shows a calendar panel.
class CalenderOpen : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *mycalender MEMBER mycalender NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    QPointer<QQuickItem> mycalender;
    Q_INVOKABLE void openmyCalender();

signals:
    void changed();
};

// Leaves for "Start" and destroys the object it sits on (which may have been kept across loads).
class ControlCalender : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    Q_INVOKABLE void OnclickGoStart();
};

// The "Progress" screen: asks for an interstitial when it starts; its button shows it and
// returns to "Start".
class Progress : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    Q_INVOKABLE void openStart();

protected:
    void Start() override;
};

// An object that outlives scene loads: the first copy is kept, a copy that a later scene brings
// along is destroyed.
class KeepNotification : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    static inline QPointer<KeepNotification> instance;

protected:
    void Awake() override;
};

// A screen left by the back key (escape went down this frame) for "Start"; optionally asking for
// an interstitial when it starts and showing it before leaving.
class SceneBack : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool requestAdvert MEMBER requestAdvert NOTIFY changed)
    Q_PROPERTY(bool showAdvert MEMBER showAdvert NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    bool requestAdvert = false;
    bool showAdvert = false;
    // The same as the back key, for a back button.
    Q_INVOKABLE void GoBack();

signals:
    void changed();

protected:
    void Start() override;
    void Update() override;
};

} // namespace shell
