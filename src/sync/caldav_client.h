#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include "sync/multistatus.h"

namespace davsync {

// One WebDAV request and its answer, independent of the HTTP client that carries them.
struct DavRequest {
    QByteArray verb;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool followRedirects = true; // false: a 3xx comes back as the reply, with its location
};
struct DavReply {
    int status = 0;            // 0 without an answer
    bool networkError = false; // refused, unreachable, timed out, TLS
    QString error;             // the client's text for a network error
    QByteArray body;
    QByteArray etag;     // the ETag header
    QByteArray location; // the Location header
    bool ok() const { return !networkError && status >= 200 && status < 300; }
};
using DavTransport = std::function<void(const DavRequest &, std::function<void(const DavReply &)>)>;

// A task list found on the server.
struct CalendarInfo {
    QUrl url;
    QString name;
    bool todos = true; // holds VTODO (a server that names no components holds every kind)
};

// CalDAV (RFC 4791) and WebDAV sync (RFC 6578) requests over a transport, with HTTP Basic
// authentication. Every answer reaches its callback once, on the main loop.
class CalDavClient {
public:
    CalDavClient(DavTransport transport, QString user, QString password);

    using MultistatusDone = std::function<void(const DavReply &, const std::optional<Multistatus> &)>;

    void propfind(const QUrl &url, int depth, const QByteArray &props, MultistatusDone done);
    void report(const QUrl &url, int depth, const QByteArray &body, MultistatusDone done);
    // sync-collection from token ("" for a first listing), asking for each member's ETag.
    void syncCollection(const QUrl &calendar, const QString &token, MultistatusDone done);
    // The ETag of every member (the fallback when the server has no sync-collection).
    void listEtags(const QUrl &calendar, MultistatusDone done);
    // calendar-multiget of these hrefs, with their ETags and calendar data.
    void multiget(const QUrl &calendar, const QStringList &hrefs, MultistatusDone done);
    // PUT of an iCalendar text: with an ETag only over that version (If-Match), without one only
    // where nothing is yet (If-None-Match: *).
    void put(const QUrl &url, const QByteArray &ics, const QString &etag,
             std::function<void(const DavReply &)> done);
    void remove(const QUrl &url, const QString &etag, std::function<void(const DavReply &)> done);
    void mkcalendar(const QUrl &url, const QString &name, std::function<void(const DavReply &)> done);

    // The task lists of the account at server: /.well-known/caldav (else the URL itself) ->
    // current-user-principal -> calendar-home-set -> its calendars. error is "" on success.
    void discover(const QUrl &server,
                  std::function<void(const std::vector<CalendarInfo> &, const QString &error)> done);

    // The calendar home the last discovery found (where MKCALENDAR makes a new list).
    QUrl home() const { return m_home; }

    // A plain-words reason for a failed answer: wrong password, calendar gone, TLS, offline.
    static QString Reason(const DavReply &reply);

private:
    void send(DavRequest request, std::function<void(const DavReply &)> done);
    void multistatus(DavRequest request, MultistatusDone done);
    void homeSet(const QUrl &principal,
                 std::function<void(const std::vector<CalendarInfo> &, const QString &)> done);
    void calendarsIn(const QUrl &home,
                     std::function<void(const std::vector<CalendarInfo> &, const QString &)> done);

    DavTransport m_transport;
    QByteArray m_auth;
    QUrl m_home;
};

} // namespace davsync
