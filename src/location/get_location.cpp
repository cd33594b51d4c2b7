// Position from the public IP address, for the weather readout.
#include "location/get_location.h"

#include <cctype>
#include <cmath>

#include <QHostAddress>

#include "platform/http_client.h"
#include "platform/platform.h"
#include "toolkit/log.h"

namespace location {

namespace {

// An unset key, a blank value and an absent platform all give the fallback.
QString setting(const char *key, const char *fallback) {
    auto *p = platform::Platform::instance();
    const QString v = p ? p->prefs().getString(QString::fromLatin1(key)).trimmed() : QString();
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

// An answer's bounds: an address is a line; a record a few hundred bytes.
constexpr qint64 kEchoMaxBytes = 4 * 1024;
constexpr qint64 kRecordMaxBytes = 64 * 1024;
constexpr int kDeadlineMs = 20000; // each request, first byte to last

platform::HttpRequest request(const QUrl &url, qint64 maxBytes) {
    platform::HttpRequest r;
    r.url = url;
    r.maxBytes = maxBytes;
    r.deadlineMs = kDeadlineMs;
    return r;
}

} // namespace

// Checks that the answer is one bare address, with at most one LF or CRLF ending removed, and
// returns an empty string otherwise. The limit of 45 characters is the longest text form of an
// IPv6 address, one with an IPv4 tail.
QString GetLocation::addressOf(const QByteArray &body) {
    QByteArray text = body;
    // The line feed goes first: in a CRLF ending the carriage return is last only after that.
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    // Digits, hex letters, dots and colons only: nothing that could reach past the path's end.
    if (text.isEmpty() || text.size() > 45)
        return {};
    for (char c : text)
        if (!(std::isxdigit(uchar(c)) || c == '.' || c == ':'))
            return {};
    // The character test alone would pass "dead" or a row of dots, so the text must also parse as
    // an address.
    QHostAddress address;
    if (!address.setAddress(QString::fromLatin1(text)))
        return {};
    return QString::fromLatin1(text);
}

QUrl GetLocation::serviceUrl(const char *schemeKey, const char *hostKey, const char *defaultHost,
                             const QString &path) {
    // Scheme and host are parsed as one URL, so a host setting may carry a port. setPath() then
    // replaces any path that came with it.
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

// First of two chained requests: it fetches the public address, checks it and only then starts
// GetCoordinates().
toolkit::Task GetLocation::GetIP() {
    auto *p = platform::Platform::instance();
    if (!p)
        co_return;
    const platform::HttpResponse r = co_await p->http().send(request(
        serviceUrl(kEchoSchemeKey, kEchoHostKey, kDefaultEchoHost, QStringLiteral("/")), kEchoMaxBytes));
    if (!r.ok()) {
        if (r.tooLarge)
            toolkit::Log::warning(
                QStringLiteral("GetLocation: the address answer is longer than %1 bytes").arg(kEchoMaxBytes));
        setLookupStatus(QStringLiteral("Failed"));
        co_return;
    }
    // The raw answer is published even when the check below rejects it; only the checked m_address
    // is used to build the next request.
    IPAddress = r.text();
    emit changed();
    m_address = addressOf(r.body);
    if (m_address.isEmpty()) {
        // It goes into the record's path: anything but an address could rewrite the request.
        toolkit::Log::warning(QStringLiteral("GetLocation: the address answer is not an IP address"));
        setLookupStatus(QStringLiteral("Failed"));
        co_return;
    }
    // Must come after m_address is set, because GetCoordinates() takes its path from that field.
    StartCoroutine(GetCoordinates());
}

// Second request: fetches the record for m_address and accepts it in stages, first the transfer,
// then the JSON, the range and the record's own status. Each failing stage sets a final status and
// ends without calling Begin().
toolkit::Task GetLocation::GetCoordinates() {
    auto *p = platform::Platform::instance();
    if (!p)
        co_return;
    const platform::HttpResponse r = co_await p->http().send(
        request(serviceUrl(kGeoSchemeKey, kGeoHostKey, kDefaultGeoHost, QStringLiteral("/json/") + m_address),
                kRecordMaxBytes));
    if (!r.ok()) {
        if (r.tooLarge)
            toolkit::Log::warning(QStringLiteral("GetLocation: the address record is longer than %1 bytes")
                                      .arg(kRecordMaxBytes));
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
    // Written as negated comparisons so that NaN is refused too; exactly 90 and 180 are accepted.
    if (!(std::abs(info->lat) <= 90) || !(std::abs(info->lon) <= 180)) {
        toolkit::Log::warning(
            QStringLiteral("GetLocation: the record's position %1, %2 is no position on Earth")
                .arg(double(info->lat))
                .arg(double(info->lon)));
        setLookupStatus(QStringLiteral("Failed"));
        co_return;
    }
    // Stored before the status check, so a record that is not usable can still be read, while the
    // weather is not told of it.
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
    // Position and status are in place before Begin() is invoked, so the readout finds the
    // finished result when it runs.
    setLookupStatus(QStringLiteral("Done"));
    if (weatherData)
        QMetaObject::invokeMethod(weatherData, "Begin");
}

} // namespace location
