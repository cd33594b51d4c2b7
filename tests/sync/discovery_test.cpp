/*
 * Checks how CalDAV discovery treats a redirect from the well-known address, using loopback
 * servers with canned answers. serveAccount() lays out a chain of PROPFIND replies, discover()
 * runs the client through it and turns its callback into a plain result, and the test compares the
 * calendars found with the requests each server recorded.
 */
#include <optional>

#include <gtest/gtest.h>

#include "support/loopback_http_server.h"
#include "platform/http_client.h"
#include "sync/caldav_client.h"
#include "sync/http_transport.h"

using testing_support::LoopbackHttpServer;

namespace {

// Status 207 is WebDAV's Multi-Status. The prefixes d and c are declared here, so the inner
// fragments can use them without declaring them again.
LoopbackHttpServer::Answer multistatus(const QByteArray &inner) {
    return {207,
            "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
            "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">" +
                inner + "</d:multistatus>",
            "application/xml"};
}

LoopbackHttpServer::Answer movedTo(const QUrl &to) {
    LoopbackHttpServer::Answer a{301, {}, "text/plain"};
    a.headers.append({"Location", to.toEncoded()});
    return a;
}

// An account at /dav/: its principal, its home, one task list.
void serveAccount(LoopbackHttpServer &server) {
    // Each reply names the address to ask next: /dav/ gives the principal /dav/ann/, that gives
    // the home /dav/ann/cals/, and the home lists the one calendar, tasks/.
    server.answer("/dav/", multistatus("<d:response><d:href>/dav/</d:href><d:propstat><d:prop>"
                                       "<d:current-user-principal><d:href>/dav/ann/</d:href>"
                                       "</d:current-user-principal></d:prop></d:propstat></d:response>"));
    server.answer("/dav/ann/", multistatus("<d:response><d:href>/dav/ann/</d:href><d:propstat><d:prop>"
                                           "<c:calendar-home-set><d:href>/dav/ann/cals/</d:href>"
                                           "</c:calendar-home-set></d:prop></d:propstat></d:response>"));
    server.answer("/dav/ann/cals/",
                  multistatus("<d:response><d:href>/dav/ann/cals/tasks/</d:href><d:propstat><d:prop>"
                              "<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>"
                              "<d:displayname>Tasks</d:displayname></d:prop></d:propstat></d:response>"));
}

struct Found {
    std::vector<davsync::CalendarInfo> calendars;
    QString error;
};

Found discover(platform::HttpClient &http, const QUrl &server) {
    davsync::CalDavClient client(davsync::HttpTransport(http), QStringLiteral("ann"),
                                 QStringLiteral("secret"));
    // Stays empty until the callback runs, which tells a missing answer from an answer without
    // calendars. On a timeout the expectation fails and the caller gets an empty Found.
    std::optional<Found> found;
    client.discover(server, [&](const auto &cals, const QString &e) { found = Found{cals, e}; });
    EXPECT_TRUE(testing_support::waitUntil([&] { return found.has_value(); }, 10000));
    return found.value_or(Found{});
}

} // namespace

// The well-known address's redirect is followed by the client with the same verb, and only within
// the origin the credentials were given for; elsewhere the address itself is asked.
TEST(Discovery, WellKnownRedirectIsFollowedAsAPropfindWithinItsOrigin) {
    platform::HttpClient http;
    LoopbackHttpServer server;
    serveAccount(server);
    server.answer("/.well-known/caldav", movedTo(server.url(QStringLiteral("/dav/"))));
    const Found same = discover(http, server.url(QStringLiteral("/")));
    EXPECT_TRUE(same.error.isEmpty()) << same.error.toStdString();
    ASSERT_EQ(same.calendars.size(), 1u);
    EXPECT_EQ(same.calendars[0].url, server.url(QStringLiteral("/dav/ann/cals/tasks/")));
    EXPECT_EQ(same.calendars[0].name, QStringLiteral("Tasks"));
    // This covers the request made after the redirect too: a client that switched to GET there
    // would fail here.
    for (const auto &r : server.requests())
        EXPECT_EQ(r.method, QByteArray("PROPFIND")) << r.target.toStdString();

    // Both servers hold the same account, so a client that followed the redirect would also find a
    // task list. The calendar's URL and the request log of the other server tell the two cases
    // apart.
    LoopbackHttpServer elsewhere, own;
    serveAccount(elsewhere);
    serveAccount(own);
    own.answer("/.well-known/caldav", movedTo(elsewhere.url(QStringLiteral("/dav/"))));
    // Discovery starts at /dav/ here because the fallback asks the given address itself, and
    // serveAccount() has no answer for the root.
    const Found other = discover(http, own.url(QStringLiteral("/dav/")));
    EXPECT_TRUE(other.error.isEmpty()) << other.error.toStdString();
    ASSERT_EQ(other.calendars.size(), 1u);
    EXPECT_EQ(other.calendars[0].url, own.url(QStringLiteral("/dav/ann/cals/tasks/")));
    EXPECT_TRUE(elsewhere.requests().empty()) << "the credentials stayed with their origin";
}
