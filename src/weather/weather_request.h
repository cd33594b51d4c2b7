#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include "platform/http_client.h"

namespace Gravelmoor {

// How the weather code asks a service and reads what went wrong.
namespace WeatherRequest {

// Every weather answer is small (an Open-Meteo week is a few kilobytes): past these bounds the
// request ends as a failure instead of filling memory or keeping the spinner going.
inline constexpr qint64 kMaxBytes = 512 * 1024;
inline constexpr int kIdleMs = 8000;      // no data for this long
inline constexpr int kDeadlineMs = 15000; // the whole request

// A GET of url within the bounds above.
platform::HttpRequest Get(const QUrl &url);

// A query value percent-encoded in full (everything but A-Z a-z 0-9 - . _ ~), so that a key
// holding "&", "#", "%", "+", "=" or a space reaches the service as typed.
QString Encoded(const QString &value);

// What failed, in a line for the card, for an answer that is not a success: "No answer from
// <host>", "The weather service refused the key", … `service` names the service ("weather",
// "air-quality", "position") and `credential` what it was given ("key", "token", "" for none).
QString FailureText(const platform::HttpResponse &r, const QUrl &url, const QString &service,
                    const QString &credential);
QString UnreadableText(const QString &service);

// The request failed for want of a network: no answer at all (refused, unreachable, timed out),
// as against an answer that was too large or an error status.
bool Offline(const platform::HttpResponse &r);

// "Updated just now", "Updated 5 min ago", "Updated 2 h ago", "Updated 3 days ago"; empty for an
// invalid time. A time in the future (a clock set back) reads as just now.
QString AgeText(const QDateTime &then, const QDateTime &now);

} // namespace WeatherRequest
} // namespace Gravelmoor
