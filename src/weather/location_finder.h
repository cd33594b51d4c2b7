#pragma once

#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"
#include "toolkit/task.h"
#include "weather/weather_state.h"

namespace Gravelmoor {

// The weather package's own position widget, on the app's location service (the source picked by
// "Location_Source") and its compass. Before its first frame it starts the service once (fine
// accuracy when UseEveryTime, else coarse) and waits up to 20 s for it to leave Initializing.
// With UseEveryTime it keeps the service running, checks it every m_UpdateCycle seconds, shows
// the position in `lat`, `lon`, `altitude` and turns `imagecompass` to the true heading. Ready
// only counts in that mode: a check found the service usable.
class LocationFinder : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(double m_UpdateCycle MEMBER m_UpdateCycle NOTIFY changed)
    Q_PROPERTY(bool UseEveryTime MEMBER UseEveryTime NOTIFY changed)
    Q_PROPERTY(QQuickItem *lat MEMBER lat NOTIFY changed)
    Q_PROPERTY(QQuickItem *lon MEMBER lon NOTIFY changed)
    Q_PROPERTY(QQuickItem *altitude MEMBER altitude NOTIFY changed)
    Q_PROPERTY(QQuickItem *imagecompass MEMBER imagecompass NOTIFY changed)
    Q_PROPERTY(Gravelmoor::eLocationStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool Ready READ Ready NOTIFY statusChanged)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    ~LocationFinder() override;                // ends its share of the location service
    static constexpr int kStartCountdown = 20; // one-second waits for the service to initialise

    double m_UpdateTime = 0;  // seconds since the last check
    double m_UpdateCycle = 1; // seconds between checks
    int m_UpdateCount = 0;
    eLocationStatus m_Status = eLocationStatus::None;
    bool UseEveryTime = false;
    QPointer<QQuickItem> lat, lon, altitude, imagecompass;

    bool Ready() const { return m_Status == eLocationStatus::Success && m_UpdateCount > 0; }
    double Latitude() const; // degrees, 0 while not ready
    double Longitude() const;

signals:
    void changed();
    void statusChanged();

protected:
    void Start() override;
    void Update() override;

private:
    eLocationStatus status() const { return m_Status; }
    void setStatus(eLocationStatus s);
    toolkit::Task StartUp();
    void PeriodicCheck();
};

} // namespace Gravelmoor
