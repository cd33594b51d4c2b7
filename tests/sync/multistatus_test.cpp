/*
 * Feeds hand-written XML bodies straight to ParseMultistatus and checks the fields it fills in,
 * with no server or network involved. Two tests cover answers that parse: one has DAV: as the
 * default namespace, the other uses prefixes, so a parser comparing literal tag names would fail
 * one of them. The last covers bodies that must give no result but a reason. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "sync/multistatus.h"

using davsync::ParseMultistatus;

// A sync-collection answer as Radicale sends it: a changed member, a removed one, the new token.
TEST(Multistatus, SyncCollectionAnswer) {
    const QByteArray body = R"(<?xml version='1.0' encoding='utf-8'?>
<multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
  <response><href>/user/tasks/a%20b.ics</href>
    <propstat><prop><getetag>"e1"</getetag></prop><status>HTTP/1.1 200 OK</status></propstat>
    <propstat><prop><displayname/></prop><status>HTTP/1.1 404 Not Found</status></propstat>
  </response>
  <response><href>/user/tasks/gone.ics</href><status>HTTP/1.1 404 Not Found</status></response>
  <sync-token>http://radicale.org/ns/sync/abc</sync-token>
</multistatus>)";
    auto ms = ParseMultistatus(body);
    ASSERT_TRUE(ms);
    // Has to be an ASSERT, since the lines below index into responses.
    ASSERT_EQ(ms->responses.size(), 2u);
    // The href stays percent-encoded as sent, and the quotes are part of the ETag.
    EXPECT_EQ(ms->responses[0].href, QStringLiteral("/user/tasks/a%20b.ics"));
    EXPECT_EQ(ms->responses[0].etag, QStringLiteral("\"e1\""));
    // This response has no status of its own but two propstats, 200 and 404; the 404 for the
    // absent displayname must not become the status of the whole. The second response carries its
    // status directly.
    EXPECT_EQ(ms->responses[0].status, 200);
    EXPECT_EQ(ms->responses[1].status, 404);
    EXPECT_EQ(ms->syncToken, QStringLiteral("http://radicale.org/ns/sync/abc"));
}

// Discovery answers: principal, home set, calendars with their components and names; calendar
// data with XML escapes and CDATA.
TEST(Multistatus, DiscoveryAndCalendarData) {
    const QByteArray body = R"(<d:multistatus xmlns:d="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav">
 <d:response><d:href>/dav/</d:href><d:propstat><d:prop>
   <d:current-user-principal><d:href>/dav/principals/ann/</d:href></d:current-user-principal>
   <cal:calendar-home-set><d:href>/dav/calendars/ann/</d:href></cal:calendar-home-set>
   <d:resourcetype><d:collection/></d:resourcetype>
 </d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
 <d:response><d:href>/dav/calendars/ann/tasks/</d:href><d:propstat><d:prop>
   <d:displayname>Tasks &amp; chores</d:displayname>
   <d:resourcetype><d:collection/><cal:calendar/></d:resourcetype>
   <cal:supported-calendar-component-set><cal:comp name="VTODO"/><cal:comp name="vevent"/></cal:supported-calendar-component-set>
 </d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
 <d:response><d:href>/dav/calendars/ann/t.ics</d:href><d:propstat><d:prop>
   <d:getetag>W/"7"</d:getetag><cal:calendar-data><![CDATA[BEGIN:VCALENDAR
SUMMARY:a <b> & c
END:VCALENDAR]]></cal:calendar-data>
 </d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
</d:multistatus>)";
    auto ms = ParseMultistatus(body);
    ASSERT_TRUE(ms);
    ASSERT_EQ(ms->responses.size(), 3u);
    EXPECT_EQ(ms->responses[0].principalHref, QStringLiteral("/dav/principals/ann/"));
    EXPECT_EQ(ms->responses[0].calendarHomeHref, QStringLiteral("/dav/calendars/ann/"));
    // A plain collection is no calendar; it takes the cal:calendar element, as in the next
    // response.
    EXPECT_FALSE(ms->responses[0].isCalendar);
    EXPECT_TRUE(ms->responses[1].isCalendar);
    EXPECT_EQ(ms->responses[1].displayName, QStringLiteral("Tasks & chores"));
    // The body says "vevent": component names come out in upper case, in document order.
    EXPECT_EQ(ms->responses[1].components, (QStringList{"VTODO", "VEVENT"}));
    EXPECT_EQ(ms->responses[2].etag, QStringLiteral("W/\"7\""));
    EXPECT_TRUE(ms->responses[2].calendarData.contains("SUMMARY:a <b> & c"));
}

TEST(Multistatus, BrokenAnswersAreRefused) {
    // In turn: nothing at all, well-formed markup with another root, a document cut off before its
    // closing tags, and the right local name in the wrong namespace.
    for (const QByteArray &body : {QByteArray(), QByteArray("<html>502</html>"),
                                   QByteArray("<multistatus xmlns=\"DAV:\"><response><href>/a</href>"),
                                   QByteArray("<d:multistatus xmlns:d=\"urn:other\"/>")}) {
        // Declared inside the loop so that one body's reason can't satisfy the check for the next.
        QString why;
        EXPECT_FALSE(ParseMultistatus(body, &why)) << body.constData();
        EXPECT_FALSE(why.isEmpty());
    }
}
