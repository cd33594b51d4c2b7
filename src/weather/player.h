#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVector3D>

#include "toolkit/behaviour.h"

namespace toolkit {
class Animator;
}

namespace Gravelmoor {

// Walks the scene's character towards the pointer (on a phone, the last touch) at 1 world unit a
// second, with the animator triggers "walk" and "idle". Within 0.3 units either side it stands.
// Facing left is a turn of 180° about the vertical axis; the label `textme` travels with the
// character and gets the world rotation that keeps it upright: (0, 0, 0) facing right,
// (-180, -180, -180) facing left.
class Player : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *textme MEMBER textme NOTIFY changed)
    Q_PROPERTY(QVector3D eulerAngles READ eulerAngles NOTIFY turned)
    Q_PROPERTY(QVector3D labelAngles READ labelAngles NOTIFY turned)
    Q_PROPERTY(bool walking READ walking NOTIFY turned)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    static constexpr double kDeadZone = 0.3; // world units
    static constexpr double kSpeed = 1;      // world units per second

    QPointer<toolkit::Animator> anim;
    QPointer<QQuickItem> textme;

    QVector3D eulerAngles() const { return m_angles; }
    QVector3D labelAngles() const { return m_labelAngles; }
    bool walking() const { return m_walking; }

    // One frame towards a pointer at world x pointerX, for dt scaled seconds.
    void Step(double pointerX, double dt);

signals:
    void changed();
    void turned();

protected:
    void Start() override;
    void Update() override;

private:
    void set(QVector3D angles, QVector3D label, bool walking);
    QVector3D m_angles, m_labelAngles;
    bool m_walking = false;
};

} // namespace Gravelmoor
