#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace davsync {

// One <response> of a WebDAV multistatus answer (RFC 4918), with the properties CalDAV sync reads.
// Properties come only from a <propstat> whose status is 2xx.
struct DavResponse {
    QString href;            // as sent (percent-encoded path or URL)
    int status = 200;        // the response's own <status>, else 200 (404 = removed in sync-collection)
    QString etag;            // getetag, quotes kept: it is sent back as is in If-Match
    QByteArray calendarData; // calendar-data (RFC 4791)
    QString displayName;
    QString principalHref;     // current-user-principal/href
    QString calendarHomeHref;  // calendar-home-set/href
    bool isCalendar = false;   // resourcetype holds calendar
    bool isCollection = false; // resourcetype holds collection
    QStringList components;    // supported-calendar-component-set comp names (VTODO, VEVENT, ...)
};

struct Multistatus {
    std::vector<DavResponse> responses;
    QString syncToken; // sync-token (RFC 6578), empty when not sent
};

// Reads a multistatus body with QXmlStreamReader. Nothing, with the reason, for a body that is not
// well-formed XML or has no DAV: multistatus root.
std::optional<Multistatus> ParseMultistatus(const QByteArray &body, QString *error = nullptr);

} // namespace davsync
