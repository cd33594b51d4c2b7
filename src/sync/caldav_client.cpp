/*
 * Sends CalDAV and WebDAV requests through a DavTransport and turns the answers into parsed
 * results or short reasons. Requests that expect a 207 go through multistatus(), which parses the
 * body; PUT, DELETE and MKCALENDAR go straight to send(). Discovery is a chain of callbacks:
 * discover() looks for a principal or a calendar home, homeSet() turns a principal into a home,
 * and calendarsIn() stores that home in m_home and lists its calendars. These callbacks hold a raw
 * this, so the client must outlive a discovery in progress.
 */
#include "sync/caldav_client.h"

#include "platform/http_client.h"

namespace davsync {
namespace {

const QByteArray kXml = "application/xml; charset=utf-8";

QByteArray propfindBody(const QByteArray &props) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>" +
           props + "</d:prop></d:propfind>";
}

// A list named A & B would otherwise make the request body malformed XML. HTML escaping fits
// because the entities it writes are predefined in XML too.
QString xmlEscaped(const QString &text) {
    return text.toHtmlEscaped();
}

} // namespace

CalDavClient::CalDavClient(DavTransport transport, QString user, QString password)
    : m_transport(std::move(transport)) {
    // With both parts empty m_auth stays empty, and send() then adds no Authorization header. User
    // a with password b gives the text a:b, sent as Basic YTpi.
    if (!user.isEmpty() || !password.isEmpty())
        m_auth = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void CalDavClient::send(DavRequest request, std::function<void(const DavReply &)> done) {
    if (!m_auth.isEmpty())
        request.headers.append({QByteArray("Authorization"), m_auth});
    m_transport(request, std::move(done));
}

// done gets a parsed result for a 207 whose body parses, else nullopt with a reply that Reason()
// can explain. The Content-Type is added here, so callers leave it out of their headers.
void CalDavClient::multistatus(DavRequest request, MultistatusDone done) {
    request.headers.append({QByteArray("Content-Type"), kXml});
    send(std::move(request), [done = std::move(done)](const DavReply &reply) {
        if (!reply.ok() || reply.status != 207) {
            done(reply, std::nullopt);
            return;
        }
        QString why;
        auto parsed = ParseMultistatus(reply.body, &why);
        if (!parsed) {
            // The reply is const, so a copy carries the parse error. Its status stays 207, for
            // which Reason() has no text of its own, so it falls through to this error.
            DavReply bad = reply;
            bad.error = QStringLiteral("the server's answer is not a multistatus (%1)").arg(why);
            done(bad, std::nullopt);
            return;
        }
        done(reply, parsed);
    });
}

void CalDavClient::propfind(const QUrl &url, int depth, const QByteArray &props, MultistatusDone done) {
    multistatus({"PROPFIND", url, {{"Depth", QByteArray::number(depth)}}, propfindBody(props)},
                std::move(done));
}

void CalDavClient::report(const QUrl &url, int depth, const QByteArray &body, MultistatusDone done) {
    multistatus({"REPORT", url, {{"Depth", QByteArray::number(depth)}}, body}, std::move(done));
}

// Goes to multistatus() directly because report() adds a Depth header. Sync level 1 limits the
// answer to direct members of the collection.
void CalDavClient::syncCollection(const QUrl &calendar, const QString &token, MultistatusDone done) {
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
                            xmlEscaped(token).toUtf8() +
                            "</d:sync-token><d:sync-level>1</d:sync-level>"
                            "<d:prop><d:getetag/></d:prop></d:sync-collection>";
    // RFC 6578: the Depth header is not used with sync-collection; some servers want 0, others 1.
    multistatus({"REPORT", calendar, {}, body}, std::move(done));
}

// At depth 1 the collection itself is listed beside its members; the resource type lets the caller
// tell them apart.
void CalDavClient::listEtags(const QUrl &calendar, MultistatusDone done) {
    propfind(calendar, 1, "<d:getetag/><d:resourcetype/>", std::move(done));
}

void CalDavClient::multiget(const QUrl &calendar, const QStringList &hrefs, MultistatusDone done) {
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                      "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
    // RFC 4791 wants the hrefs after the properties and at least one of them, so hrefs should not
    // be empty.
    for (const QString &h : hrefs)
        body += "<d:href>" + xmlEscaped(h).toUtf8() + "</d:href>";
    body += "</c:calendar-multiget>";
    report(calendar, 1, body, std::move(done));
}

// The two conditions expose conflicts: if the resource has changed, or already exists when etag is
// empty, the server answers 412 and stores nothing. etag goes out as given, so it must keep the
// double quotes it had in the ETag header.
void CalDavClient::put(const QUrl &url, const QByteArray &ics, const QString &etag,
                       std::function<void(const DavReply &)> done) {
    DavRequest r{"PUT", url, {{"Content-Type", "text/calendar; charset=utf-8"}}, ics};
    if (etag.isEmpty())
        r.headers.append({QByteArray("If-None-Match"), QByteArray("*")});
    else
        r.headers.append({QByteArray("If-Match"), etag.toUtf8()});
    send(std::move(r), std::move(done));
}

// Without an etag the DELETE is unconditional and removes whatever version is there.
void CalDavClient::remove(const QUrl &url, const QString &etag, std::function<void(const DavReply &)> done) {
    DavRequest r{"DELETE", url, {}, {}};
    if (!etag.isEmpty())
        r.headers.append({QByteArray("If-Match"), etag.toUtf8()});
    send(std::move(r), std::move(done));
}

// Uses send() because success is a plain 201 rather than a multistatus, so the Content-Type is set
// here. The component set restricts the new calendar to VTODO.
void CalDavClient::mkcalendar(const QUrl &url, const QString &name,
                              std::function<void(const DavReply &)> done) {
    const QByteArray body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop>"
        "<d:displayname>" +
        xmlEscaped(name).toUtf8() +
        "</d:displayname><c:supported-calendar-component-set><c:comp name=\"VTODO\"/>"
        "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>";
    send({"MKCALENDAR", url, {{"Content-Type", kXml}}, body}, std::move(done));
}

void CalDavClient::discover(const QUrl &server,
                            std::function<void(const std::vector<CalendarInfo> &, const QString &)> done) {
    const QByteArray props = "<d:current-user-principal/><c:calendar-home-set/>";
    QUrl wellKnown = server.resolved(QUrl(QStringLiteral("/.well-known/caldav")));
    // Returns true when a follow-up request has taken over and will call done later. Otherwise it
    // returns false and reports the failure only if last is set, so that done is not called before
    // the second try. Within a response a home is preferred to a principal, which saves the
    // homeSet() request.
    auto fromAnswer = [this, done, server, props](const DavReply &reply, const std::optional<Multistatus> &ms,
                                                  const QUrl &asked, bool last) {
        if (ms) {
            for (const DavResponse &r : ms->responses) {
                if (!r.calendarHomeHref.isEmpty()) {
                    // Hrefs are often bare paths such as /cal/u1/, so they are resolved against
                    // the address that was asked.
                    calendarsIn(asked.resolved(QUrl(r.calendarHomeHref)), done);
                    return true;
                }
                if (!r.principalHref.isEmpty()) {
                    homeSet(asked.resolved(QUrl(r.principalHref)), done);
                    return true;
                }
            }
        }
        // A successful answer without a usable href gets its own text, since Reason() would merely
        // say that the server answered 200.
        if (last)
            done({}, reply.ok() || reply.status == 207 ? QStringLiteral("no CalDAV account at this address")
                                                       : Reason(reply));
        return false;
    };
    // The well-known address mostly redirects (RFC 6764). The redirect is followed here rather than
    // by the HTTP stack, which may send a PROPFIND on as a GET (and then meets a web page). The
    // credentials go only where the HTTP client's own rule lets them; elsewhere the URL itself is
    // asked, as it is without a redirect.
    DavRequest ask{"PROPFIND", wellKnown, {{"Depth", "0"}}, propfindBody(props)};
    ask.followRedirects = false;
    multistatus(std::move(ask),
                [this, server, props, wellKnown, fromAnswer](const DavReply &reply, const auto &ms) {
                    // A 401 ends the discovery here, so the user hears about the credentials
                    // instead of a second request being made with the same ones.
                    if (reply.status == 401) {
                        fromAnswer(reply, ms, wellKnown, true);
                        return;
                    }
                    if (fromAnswer(reply, ms, wellKnown, false))
                        return;
                    // The second try asks the redirect target if redirectRefusal() returns an
                    // empty text, else the URL the caller gave.
                    QUrl next = server;
                    if (reply.status >= 300 && reply.status < 400 && !reply.location.isEmpty()) {
                        const QUrl to = wellKnown.resolved(QUrl(QString::fromUtf8(reply.location)));
                        if (platform::HttpClient::redirectRefusal(platform::HttpClient::Method::Post,
                                                                  wellKnown, wellKnown, to)
                                .isEmpty())
                            next = to;
                    }
                    propfind(next, 0, props, [next, fromAnswer](const DavReply &r2, const auto &ms2) {
                        fromAnswer(r2, ms2, next, true);
                    });
                });
}

void CalDavClient::homeSet(const QUrl &principal,
                           std::function<void(const std::vector<CalendarInfo> &, const QString &)> done) {
    propfind(principal, 0, "<c:calendar-home-set/>",
             [this, principal, done](const DavReply &reply, const auto &ms) {
                 if (ms)
                     for (const DavResponse &r : ms->responses)
                         if (!r.calendarHomeHref.isEmpty()) {
                             calendarsIn(principal.resolved(QUrl(r.calendarHomeHref)), done);
                             return;
                         }
                 // A parsed answer that names no home is told apart from a request that failed.
                 done({}, ms ? QStringLiteral("the account has no calendar home") : Reason(reply));
             });
}

void CalDavClient::calendarsIn(const QUrl &home,
                               std::function<void(const std::vector<CalendarInfo> &, const QString &)> done) {
    // Stored before the listing is requested, so home() is set even if the listing then fails or
    // holds no calendar.
    m_home = home;
    propfind(home, 1, "<d:resourcetype/><d:displayname/><c:supported-calendar-component-set/>",
             [home, done](const DavReply &reply, const auto &ms) {
                 if (!ms) {
                     done({}, Reason(reply));
                     return;
                 }
                 std::vector<CalendarInfo> found;
                 for (const DavResponse &r : ms->responses) {
                     if (!r.isCalendar)
                         continue;
                     CalendarInfo c;
                     c.url = home.resolved(QUrl(r.href));
                     c.name = r.displayName.isEmpty() ? r.href : r.displayName;
                     c.todos = r.components.isEmpty() || r.components.contains(QStringLiteral("VTODO"));
                     found.push_back(c);
                 }
                 // home itself is listed too, and may be a calendar: keep each URL once.
                 done(found, QString());
             });
}

QString CalDavClient::Reason(const DavReply &reply) {
    // Checked before the status, which says nothing without an answer. The TLS case is found by
    // words in the client's error text, in either letter case: "SSL handshake failed" gives the
    // certificate message, "Connection refused" the offline one.
    if (reply.networkError) {
        const QString e = reply.error.toLower();
        if (e.contains(QLatin1String("ssl")) || e.contains(QLatin1String("tls")) ||
            e.contains(QLatin1String("certificate")))
            return QStringLiteral("TLS error: the server's certificate is not trusted");
        return QStringLiteral("Offline: the server does not answer");
    }
    switch (reply.status) {
    case 401:
        return QStringLiteral("Wrong user name or password");
    case 403:
        return QStringLiteral("The server refuses access to this calendar");
    case 404:
    case 410:
        return QStringLiteral("The calendar is gone from the server");
    case 507:
        return QStringLiteral("The server is out of space");
    default:
        break;
    }
    if (!reply.error.isEmpty())
        return reply.error;
    return QStringLiteral("The server answered %1").arg(reply.status);
}

} // namespace davsync
