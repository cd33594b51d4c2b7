/*
 * Builds the bounded requests for the weather services and turns their responses and ages into
 * short texts for display. The functions keep no state, so they can be called in any order.
 */
#include "weather/weather_request.h"

namespace Gravelmoor::WeatherRequest {

platform::HttpRequest Get(const QUrl &url) {
    platform::HttpRequest r;
    r.url = url;
    r.maxBytes = kMaxBytes;
    r.timeoutMs = kIdleMs;
    r.deadlineMs = kDeadlineMs;
    return r;
}

QString Encoded(const QString &value) {
    // Percent-encoded bytes are plain ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString FailureText(const platform::HttpResponse &r, const QUrl &url, const QString &service,
                    const QString &credential) {
    const QString host = url.host();
    // Tested before networkError, so a response with both flags set is reported as too large;
    // Offline() makes the same choice.
    if (r.tooLarge)
        return QStringLiteral("The answer from %1 was too large").arg(host);
    if (r.networkError)
        return QStringLiteral("No answer from %1").arg(host);
    // Without a credential there is nothing to refuse, so a 401 then falls through to the plain
    // HTTP status line.
    if ((r.status == 401 || r.status == 403) && !credential.isEmpty())
        return QStringLiteral("The %1 service refused the %2").arg(service, credential);
    return QStringLiteral("The %1 service answered with an error (HTTP %2)").arg(service).arg(r.status);
}

QString UnreadableText(const QString &service) {
    return QStringLiteral("The %1 service sent an answer that could not be read").arg(service);
}

bool Offline(const platform::HttpResponse &r) {
    return r.networkError && !r.tooLarge;
}

QString AgeText(const QDateTime &then, const QDateTime &now) {
    if (!then.isValid())
        return {};
    // Whole minutes, rounded down: 119 seconds give 1. The clamp turns a negative age into 0.
    const qint64 minutes = std::max<qint64>(0, then.secsTo(now) / 60);
    if (minutes < 1)
        return QStringLiteral("Updated just now");
    if (minutes < 60)
        return QStringLiteral("Updated %1 min ago").arg(minutes);
    // Hours run up to 47, so the days line starts at 2 and needs no singular.
    if (minutes < 48 * 60)
        return QStringLiteral("Updated %1 h ago").arg(minutes / 60);
    return QStringLiteral("Updated %1 days ago").arg(minutes / (24 * 60));
}

} // namespace Gravelmoor::WeatherRequest
