#pragma once

#include <optional>

#include <QPointer>
#include <QUrl>

#include "location/location_info.h"
#include "toolkit/behaviour.h"

namespace location {

// The position of the public IP address, looked up once when its screen object starts: the echo
// service's body is the address (kept exactly, line break included), then the geolocation
// service's JSON record for "/json/" + that address, its trailing line break trimmed. A body that
// is not an IP address is refused (it would go into the request's path), and so is a record whose
// position lies off the Earth (latitude beyond ±90°, longitude beyond ±180°). Answers are bounded:
// 4 KiB for the address, 64 KiB for the record. A usable record (no status, or "success")
// gives latitude and longitude and calls Begin() on `weatherData`; a failed lookup, an HTTP or
// network error, or a body that is not JSON stops it (logged where the service answered).
//
// Hosts and schemes are settings (the lookup sends the user's address to a third party, so it
// runs only while its screen is open).
class GetLocation : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(float latitude READ lat NOTIFY changed)
    Q_PROPERTY(float longitude READ lon NOTIFY changed)
    Q_PROPERTY(QObject *weatherData MEMBER weatherData NOTIFY changed)
    Q_PROPERTY(QString IPAddress READ ipAddress NOTIFY changed)
    Q_PROPERTY(bool hasInfo READ hasInfo NOTIFY changed)
    Q_PROPERTY(bool recordUsable READ recordUsable NOTIFY changed)
    Q_PROPERTY(QString city READ city NOTIFY changed)
    Q_PROPERTY(QString country READ country NOTIFY changed)
    Q_PROPERTY(QString lookupStatus READ lookupStatus NOTIFY changed)
    QML_ELEMENT

public:
    static constexpr const char *kEchoHostKey = "Location_IpEchoHost";
    static constexpr const char *kEchoSchemeKey = "Location_IpEchoScheme";
    static constexpr const char *kGeoHostKey = "Location_IpGeoHost";
    static constexpr const char *kGeoSchemeKey = "Location_IpGeoScheme";
    static constexpr const char *kDefaultEchoHost = "api.ipify.org";
    static constexpr const char *kDefaultGeoHost = "ip-api.com";
    static constexpr const char *kDefaultScheme = "http";

    using Behaviour::Behaviour;

    std::optional<LocationInfo> Info;
    QPointer<QObject> weatherData;

    float lat() const { return latitude; }
    float lon() const { return longitude; }
    QString ipAddress() const { return IPAddress; }
    bool hasInfo() const { return Info.has_value(); }
    bool recordUsable() const { return Info && Info->usable(); }
    QString city() const { return Info ? Info->city : QString(); }
    QString country() const { return Info ? Info->country : QString(); }
    // Where the lookup stands, for the screen: "Looking up", "Done", "Failed", "Not usable".
    QString lookupStatus() const { return m_lookupStatus; }

    // The address in an echo body: the body without its trailing line break when that is an IPv4
    // or IPv6 address, else "".
    static QString addressOf(const QByteArray &body);
    // scheme://host + path; the path is taken as it stands.
    static QUrl serviceUrl(const char *schemeKey, const char *hostKey, const char *defaultHost,
                           const QString &path);

signals:
    void changed();

protected:
    void Start() override;

private:
    toolkit::Task GetIP();
    toolkit::Task GetCoordinates();
    void setLookupStatus(const QString &s);

    float latitude = 0, longitude = 0;
    QString IPAddress;
    QString m_address; // IPAddress checked and trimmed, as the record's path takes it
    QString m_lookupStatus;
};

} // namespace location
