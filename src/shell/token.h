#pragma once

#include <QDateTime>
#include <QPointF>
#include <QString>

#include "toolkit/behaviour.h"
#include "toolkit/objects.h"

namespace toolkit {
class Body2D;
}

namespace shell {

// The base of every pooled or positioned screen object. "World" positions are in the loaded
// scene's root coordinates (pixels, y down); "local" ones are relative to the parent object.
class Token : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    bool Exists() const { return _exists; }
    virtual void Revive();
    virtual void Vanish();
    void VanishCannotOverride();

    double X() const;
    double Y() const;
    void setX(double x);
    void setY(double y);
    double local_X() const;
    double local_Y() const;
    void setLocal_X(double x);
    void setLocal_Y(double y);
    void SetPosition(double x, double y);

    toolkit::Body2D *RigidBody() const;
    // Direction in degrees, speed in pixels per second.
    void SetVelocity(double direction, double speed);
    void setAngle(double degrees);
    void setSortingOrder(int order);
    void setGravityScale(double scale);
    void SetSprite(const QString &source);

    template <class T> T *FindChild(const QString &name) const {
        return toolkit::getComponent<T>(toolkit::Objects::child(item(), name));
    }
    template <class T> T *FindDescendant(const QString &name) const {
        return toolkit::getComponent<T>(toolkit::Objects::findBelow(item(), name));
    }

    // Same year, month and day; the time of day is ignored.
    static bool IsDayEq(const QDateTime &dt1, const QDateTime &dt2) { return dt1.date() == dt2.date(); }

protected:
    bool _exists = true;
};

} // namespace shell
