#pragma once

#include <QPointer>
#include <QQuickItem>

#include "location/compass.h"
#include "platform/location/location_service.h"
#include "toolkit/behaviour.h"

namespace location {

// The full GPS readout. Its own object is the status light, whose colour binds `lightColor`: red
// while the service is off, green while it delivers (the app palette's status roles). The texts show latitude
// with its N/S letter, longitude with E/W, altitude, horizontal and vertical accuracy, the fix time, the
// compass's magnetic heading, heading accuracy and true heading, the speed between the last two fixes and the
// bearing to a fixed reference point; `rotateobject` is the needle turned by the magnetic heading.
// Start, stop and exit are the actions of its buttons. It creates its own compass view
// (`brujula`, an object named "brujula" below its own) and enables it while the service runs.
//
// While it runs it watches the fixes come: 1.5 s without one turns the light amber ("No fix for
// N s") and marks the figures stale; after the start's time-out (20 s) the light goes red, with
// what to try. Fixes coming again bring it back to green. Before the first fix the figures show
// "—". The speed is taken from fix to fix and held between them.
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
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY stateChanged)
    Q_PROPERTY(bool stale READ stale NOTIFY stateChanged)
    Q_PROPERTY(int fixQuality READ fixQuality NOTIFY stateChanged)
    Q_PROPERTY(QString fixQualityText READ fixQualityText NOTIFY stateChanged)
    Q_PROPERTY(bool hasFix READ hasFix NOTIFY stateChanged)
    Q_PROPERTY(double latitude READ latitude NOTIFY stateChanged)
    Q_PROPERTY(double longitude READ longitude NOTIFY stateChanged)
    Q_PROPERTY(QColor lightColor READ lightColor NOTIFY lightChanged)
    QML_ELEMENT

public:
    // The status light: Off red, On green, Waiting amber (fixes have stopped coming).
    enum class Light { Off, On, Waiting };
    Q_ENUM(Light)

    // The bearing's reference point, degrees (east positive).
    static constexpr float kReferenceLat = 40.0704f;
    static constexpr float kReferenceLon = 2.1374f;
    static constexpr int kCountdown = 20;     // one-second waits while the service initialises
    static constexpr double kReadEvery = 0.1; // seconds between readouts
    static constexpr double kNeedleEvery = 0.5;
    static constexpr double kStaleAfter = 1.5; // seconds without a fix before the light goes amber
    static constexpr const char *kHint =
        "Check the location source in the settings, and that the receiver is on, connected and sees the sky.";

    using Behaviour::Behaviour;
    ~TestLocationService() override;

    QPointer<QQuickItem> lat, LatNS, LongWE, alt, Haccu, Vaccu, lon, Tim, Speed, Mag, head, trueHead, Cuenca;
    QPointer<QQuickItem> rotateobject;
    QPointer<Compass> brujula;

    // Degrees in double precision: a float holds a latitude only to some 40 cm, too coarse for a
    // walking speed between fixes a second apart.
    double P1lat = 0, P1lon = 0; // degrees, the newest fix
    double P1t = 0;              // its stamp, milliseconds since 1970
    double P2lat = 0, P2lon = 0; // the fix before it
    double P2t = 0;

    bool serviceRunning() const { return ServiceRunning; }
    void setServiceRunning(bool v);
    bool dataCompass() const { return DataCompass; }
    void setDataCompass(bool v);
    bool hasCompass() const;
    QString statusText() const { return m_statusText; }
    QString hint() const { return m_hint; }
    bool stale() const { return m_stale; }
    int fixQuality() const { return m_quality; }
    QString fixQualityText() const { return m_qualityText; }
    bool hasFix() const { return m_hasFix; }
    double latitude() const { return P1lat; }
    double longitude() const { return P1lon; }
    Light light() const { return m_light; }
    QColor lightColor() const;

    Q_INVOKABLE void StartService();
    Q_INVOKABLE void StopService();
    Q_INVOKABLE void Exit();

    static float DistanceAndSpeed(double lat1, double lon1, double lat2, double lon2, double T1, double T2);
    static float GradosPoint2(float lat1, float lon1, float lat2, float lon2);
    static float RadiansToDegrees(float radians);

signals:
    void changed();
    void stateChanged();
    void lightChanged();

protected:
    void Start() override;

private:
    toolkit::Task StartLocation();
    toolkit::Task GetDatas();
    toolkit::Task GetDataCompass();

    void setState(const QString &text, const QString &hint, bool stale);
    void setLight(Light light);
    void showFix(const platform::LocationFix &fix);
    void showNoFix();

    Light m_light = Light::Off;
    bool ServiceRunning = false;
    bool DataCompass = false;
    QString m_statusText = QStringLiteral("Off");
    QString m_hint;
    bool m_stale = false;
    bool m_hasFix = false;
    int m_quality = 0;
    QString m_qualityText;
    platform::LocationFix m_shown; // the fix the figures show
    quint64 m_updates = 0;         // the service's update count at the last pass
    double m_lastUpdateAt = 0;     // real seconds since start-up when it last moved
};

} // namespace location
