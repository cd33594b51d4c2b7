// Position from the public IP address, for the weather readout.
#include "location/get_location.h"

#include "platform/http_client.h"
#include "platform/platform.h"
#include "toolkit/log.h"

namespace location {

namespace {

QString setting(const char *key, const char *fallback) {
    auto *p = platform::Platform::instance();
    const QString v = p ? p->prefs().getString(QString::fromLatin1(key)).trimmed() : QString();
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

} // namespace

QUrl GetLocation::serviceUrl(const char *schemeKey, const char *hostKey, const char *defaultHost,
                             const QString &path) {
    QUrl url(setting(schemeKey, kDefaultScheme) + QStringLiteral("://") + setting(hostKey, defaultHost));
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

void GetLocation::setLookupStatus(const QString &s) {
    m_lookupStatus = s;
    emit changed();
}

void GetLocation::Start() {
    setLookupStatus(QStringLiteral("Looking up"));
    StartCoroutine(GetIP());
}

toolkit::Task GetLocation::GetIP() {
    auto *p = platform::Platform::instance();
    if (!p)
        co_return;
    const platform::HttpResponse r = co_await p->http().get(
        serviceUrl(kEchoSchemeKey, kEchoHostKey, kDefaultEchoHost, QStringLiteral("/")));
    if (!r.ok()) {
        setLookupStatus(QStringLiteral("Failed"));
        co_return;
    }
    IPAddress = r.text();
    emit changed();
    StartCoroutine(GetCoordinates());
}

toolkit::Task GetLocation::GetCoordinates() {
    auto *p = platform::Platform::instance();
    if (!p)
        co_return;
    const platform::HttpResponse r = co_await p->http().get(
        serviceUrl(kGeoSchemeKey, kGeoHostKey, kDefaultGeoHost, QStringLiteral("/json/") + IPAddress));
    if (!r.ok()) {
        setLookupStatus(QStringLiteral("Failed"));
        co_return;
    }
    QString error;
    std::optional<LocationInfo> info = LocationInfo::fromJson(r.body, &error);
    if (!info) {
        toolkit::Log::error(QStringLiteral("GetLocation: the address record is not a JSON record: ") + error);
        setLookupStatus(QStringLiteral("Failed"));
        co_return;
    }
    Info = std::move(info);
    latitude = Info->lat;
    longitude = Info->lon;
    if (!Info->usable()) {
        // A failed lookup has no position: (0, 0) would put the weather in the Gulf of Guinea.
        toolkit::Log::warning(
            QStringLiteral("GetLocation: the lookup reports status \"%1\"").arg(Info->status));
        setLookupStatus(QStringLiteral("Not usable"));
        co_return;
    }
    setLookupStatus(QStringLiteral("Done"));
    if (weatherData)
        QMetaObject::invokeMethod(weatherData, "Begin");
}

} // namespace location
