#pragma once

#include <QPointer>
#include <QQuickItem>

#include "location/compass.h"
#include "toolkit/behaviour.h"

namespace location {

// The full GPS readout. Its own object is the status light (its "color" goes red while the
// service is off, green while it delivers). The texts show latitude with its N/S letter, longitude
// with E/W, altitude, horizontal and vertical accuracy, the fix time, the compass's magnetic
// heading, heading accuracy and true heading, the speed between the last two fixes and the
// bearing to a fixed reference point; `rotateobject` is the needle turned by the magnetic heading.
// Start, stop and exit are the actions of its buttons. It creates its own compass view
// (`brujula`, an object named "brujula" below its own) and enables it while the service runs.
class TestLocationService : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *lat MEMBER lat NOTIFY changed)
    Q_PROPERTY(QQuickItem *LatNS MEMBER LatNS NOTIFY changed)
    Q_PROPERTY(QQuickItem *LongWE MEMBER LongWE NOTIFY changed)
    Q_PROPERTY(QQuickItem *alt MEMBER alt NOTIFY changed)
    Q_PROPERTY(QQuickItem *Haccu MEMBER Haccu NOTIFY changed)
    Q_PROPERTY(QQuickItem *Vaccu MEMBER Vaccu NOTIFY changed)
    Q_PROPERTY(QQuickItem *lon MEMBER lon NOTIFY changed)
    Q_PROPERTY(QQuickItem *Tim MEMBER Tim NOTIFY changed)
    Q_PROPERTY(QQuickItem *Speed MEMBER Speed NOTIFY changed)
    Q_PROPERTY(QQuickItem *Mag MEMBER Mag NOTIFY changed)
    Q_PROPERTY(QQuickItem *head MEMBER head NOTIFY changed)
    Q_PROPERTY(QQuickItem *trueHead MEMBER trueHead NOTIFY changed)
    Q_PROPERTY(QQuickItem *Cuenca MEMBER Cuenca NOTIFY changed)
    Q_PROPERTY(QQuickItem *rotateobject MEMBER rotateobject NOTIFY changed)
    Q_PROPERTY(bool ServiceRunning READ serviceRunning WRITE setServiceRunning NOTIFY changed)
    Q_PROPERTY(bool DataCompass READ dataCompass WRITE setDataCompass NOTIFY changed)
    Q_PROPERTY(bool hasCompass READ hasCompass NOTIFY changed)
    QML_ELEMENT

public:
    // The bearing's reference point, degrees (east positive).
    static constexpr float kReferenceLat = 40.0704f;
    static constexpr float kReferenceLon = 2.1374f;
    static constexpr int kCountdown = 20;     // one-second waits while the service initialises
    static constexpr double kReadEvery = 0.1; // seconds between readouts
    static constexpr double kNeedleEvery = 0.5;

    using Behaviour::Behaviour;

    QPointer<QQuickItem> lat, LatNS, LongWE, alt, Haccu, Vaccu, lon, Tim, Speed, Mag, head, trueHead, Cuenca;
    QPointer<QQuickItem> rotateobject;
    QPointer<Compass> brujula;

    float P1lat = 0, P1lon = 0; // degrees, the newest fix
    double P1t = 0;             // its stamp, milliseconds since 1970
    float P2lat = 0, P2lon = 0; // the fix read one pass earlier
    double P2t = 0;

    bool serviceRunning() const { return ServiceRunning; }
    void setServiceRunning(bool v);
    bool dataCompass() const { return DataCompass; }
    void setDataCompass(bool v);
    bool hasCompass() const;

    Q_INVOKABLE void StartService();
    Q_INVOKABLE void StopService();
    Q_INVOKABLE void Exit();

    static float DistanceAndSpeed(float lat1, float lon1, float lat2, float lon2, double T1, double T2);
    static float GradosPoint2(float lat1, float lon1, float lat2, float lon2);
    static float RadiansToDegrees(float radians);

signals:
    void changed();

protected:
    void Start() override;

private:
    toolkit::Task StartLocation();
    toolkit::Task GetDatas();
    toolkit::Task GetDataCompass();

    bool ServiceRunning = false;
    bool DataCompass = false;
};

} // namespace location
