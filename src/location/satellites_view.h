#pragma once

#include <QVariantList>

#include "toolkit/behaviour.h"

namespace location {

// The Satellites page: the satellites in view of the location source (NMEA receivers give them;
// the platform's own source and the demo walk do not), refreshed each second. Each entry of
// `satellites` is a map with "id", "system", "azimuth" and "elevation" (degrees; −1 when not
// given), "signal" (dB-Hz; −1 when not tracked) and "inUse". The source runs from the page's
// start until the page is gone.
class SatellitesView : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(int inView READ inView NOTIFY changed)
    Q_PROPERTY(int inUse READ inUse NOTIFY changed)
    Q_PROPERTY(QVariantList satellites READ satellites NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    QML_ELEMENT

public:
    static constexpr double kRefreshEvery = 1; // seconds

    using Behaviour::Behaviour;
    ~SatellitesView() override;

    bool available() const { return m_available; }
    int inView() const { return int(m_satellites.size()); }
    int inUse() const { return m_inUse; }
    QVariantList satellites() const { return m_satellites; }
    QString statusText() const { return m_statusText; }

    // Reads the source's satellites now.
    Q_INVOKABLE void Refresh();

signals:
    void changed();

protected:
    void Start() override;
    void Update() override;

private:
    bool m_available = false;
    bool m_started = false;
    int m_inUse = 0;
    QVariantList m_satellites;
    QString m_statusText;
    double m_sinceRefresh = 0;
    quint64 m_seen = 0; // the source's satellite update count at the last refresh
};

} // namespace location
