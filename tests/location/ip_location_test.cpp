/*
 * Drives the address lookup against loopback servers and checks which requests it makes, what it
 * logs and whether the weather readout begins. The tests that run a lookup have the server's host
 * and port in the preferences, load the fixture scene through start(), step frames through
 * settle() and then read the lookup's properties, the recorded requests and the readout's copies.
 * The preferences must name the server before start(), and the readout must be wired before the
 * first frame. The URL and settings tests make no request: they call the functions directly and
 * compare the result or the stored text.
 */
#include <gtest/gtest.h>

#include "location/get_location.h"
#include "location/location_settings.h"
#include "location_doubles.h"
#include "location_fixture.h"
#include "support/loopback_http_server.h"

using location::GetLocation;
using testing_support::LogRecorder;
using testing_support::LoopbackHttpServer;
using testing_support::SceneHarness;
using testing_support::waitUntil;

namespace {

// Both services on one loopback server: "/" is the echo, "/json/..." the geolocation.
class IpLookup : public ::testing::Test {
protected:
    // Both host keys get the same address and port, so one request list shows the echo and the
    // record request in the order they arrived.
    void SetUp() override {
        const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());
        auto &prefs = h.platform().prefs();
        prefs.setString(QString::fromLatin1(GetLocation::kEchoHostKey), host);
        prefs.setString(QString::fromLatin1(GetLocation::kGeoHostKey), host);
    }
    // Returns null when the fixture scene does not load, so callers assert the result before using
    // it. Each call loads the scene again and fetches its component afresh, which lets a table
    // test run one lookup per row.
    GetLocation *start() {
        if (!location_test::loadFixture(h, QStringLiteral("IpLookup.qml")))
            return nullptr;
        auto *lookup = h.component<GetLocation>(QStringLiteral("LookupHolder"));
        // The wiring goes both ways: the lookup needs the readout to call Begin() on, and Begin()
        // reads the position back through source. With source unset it would record 0, 0.
        lookup->weatherData = &readout;
        readout.source = lookup;
        h.step(1);
        return lookup;
    }
    // Steps frames until the lookup has settled.
    bool settle(GetLocation *lookup) {
        // Each poll advances one frame before it looks at the status. Any text other than "Looking
        // up" ends the wait, so success and failure both count as settled and the caller has to
        // check which one it was.
        return waitUntil([&] {
            h.step(1);
            return lookup->lookupStatus() != QLatin1String("Looking up");
        });
    }
    void answerEcho(int status, const QByteArray &body) { server.answer("/", {status, body, "text/plain"}); }

    // Declared before the harness and so destroyed after it: the doubles stay installed while the
    // harness is torn down.
    location_test::Doubles d;
    SceneHarness h;
    LogRecorder log;
    LoopbackHttpServer server;
    location_test::WeatherRecorder readout;
};

} // namespace

TEST_F(IpLookup, TheEchoBodyGoesIntoThePathWithoutItsLineBreakAndABareRecordBeginsTheReadout) {
    answerEcho(200, "192.0.2.7\n");
    // The record carries only a position, with no status and no city, so the checks below show
    // that these two members are enough to begin the readout.
    server.setHandler([](const LoopbackHttpServer::Request &r) -> LoopbackHttpServer::Answer {
        if (r.target == "/")
            return {200, "192.0.2.7\n", "text/plain"};
        return {200, R"({"lat":48.8566,"lon":2.3522})"};
    });
    GetLocation *lookup = start();
    ASSERT_TRUE(lookup);
    ASSERT_TRUE(settle(lookup));
    // Asserted rather than expected, because the lines below index both entries.
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/");
    EXPECT_EQ(server.requests()[1].target, "/json/192.0.2.7");     // the line break trimmed
    EXPECT_EQ(lookup->ipAddress(), QStringLiteral("192.0.2.7\n")); // kept as the echo gave it
    EXPECT_FLOAT_EQ(lookup->lat(), 48.8566f);
    EXPECT_FLOAT_EQ(lookup->lon(), 2.3522f);
    EXPECT_TRUE(lookup->recordUsable());
    EXPECT_TRUE(lookup->city().isEmpty());
    // One entry means Begin() ran once. It copies the position at the moment of the call, so a
    // correct latitude here also shows that the lookup had stored the position before it called
    // the readout.
    ASSERT_EQ(readout.copies.size(), 1);
    EXPECT_FLOAT_EQ(readout.copies[0].first, 48.8566f);
    EXPECT_EQ(lookup->lookupStatus(), QStringLiteral("Done"));
}

TEST_F(IpLookup, FailuresStopTheLookupBeforeTheReadoutBegins) {
    struct Case {
        const char *what;
        int echoStatus;
        int recordStatus;
        QByteArray record;
        std::size_t requests;
        const char *logged; // "" when the stop is silent
    };
    // The echo error expects 1 request because the record must not be asked for without an
    // address. The other rows get an address, so they expect 2 and fail on the record's HTTP
    // status, its syntax or its reported status.
    const Case cases[] = {
        {"echo HTTP error", 503, 200, R"({"lat":1,"lon":1})", 1, ""},
        {"record HTTP error", 200, 500, R"({"lat":1,"lon":1})", 2, ""},
        {"record not JSON", 200, 200, "<html>busy</html>", 2,
         "GetLocation: the address record is not a JSON record"},
        {"lookup reported failed", 200, 200,
         R"({"status":"fail","message":"reserved range","query":"10.0.0.1"})", 2,
         "GetLocation: the lookup reports status \"fail\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the readout belong to the fixture and outlive a row, so what an earlier row
        // left is cleared first.
        log.clear();
        readout.copies.clear();
        // A new server for each row starts its request list at zero, which keeps the counts in the
        // table independent of the rows before.
        LoopbackHttpServer local;
        local.setHandler([&](const LoopbackHttpServer::Request &r) -> LoopbackHttpServer::Answer {
            if (r.target == "/")
                return {c.echoStatus, "10.0.0.1", "text/plain"};
            return {c.recordStatus, c.record};
        });
        const QString host = QStringLiteral("127.0.0.1:%1").arg(local.port());
        // Replaces the host stored by SetUp(), and has to come before start() for the lookup to
        // reach this row's server.
        h.platform().prefs().setString(QString::fromLatin1(GetLocation::kEchoHostKey), host);
        h.platform().prefs().setString(QString::fromLatin1(GetLocation::kGeoHostKey), host);
        GetLocation *lookup = start();
        ASSERT_TRUE(lookup);
        ASSERT_TRUE(settle(lookup));
        EXPECT_EQ(local.requests().size(), c.requests);
        EXPECT_TRUE(readout.copies.isEmpty());
        // An empty expected text selects the silent branch, where each recorded line must have a
        // type numbered above Warning.
        if (*c.logged)
            EXPECT_TRUE(log.contains(QLatin1String(c.logged)));
        else
            for (const auto &l : log.lines())
                EXPECT_GT(l.type, int(toolkit::LogType::Warning)) << l.message.toStdString();
    }
}

TEST_F(IpLookup, SchemesAndHostsAreSettingsWithPlainHttpByDefault) {
    auto &prefs = h.platform().prefs();
    // SetUp() stored loopback hosts under these keys. With them removed, serviceUrl() falls back
    // to the default host passed to it.
    prefs.deleteKey(QString::fromLatin1(GetLocation::kEchoHostKey));
    prefs.deleteKey(QString::fromLatin1(GetLocation::kGeoHostKey));
    EXPECT_EQ(GetLocation::serviceUrl(GetLocation::kEchoSchemeKey, GetLocation::kEchoHostKey,
                                      GetLocation::kDefaultEchoHost, QStringLiteral("/")),
              QUrl(QStringLiteral("http://api.ipify.org/")));
    prefs.setString(QString::fromLatin1(GetLocation::kGeoSchemeKey), QStringLiteral("https"));
    prefs.setString(QString::fromLatin1(GetLocation::kGeoHostKey), QStringLiteral("geo.example.org"));
    EXPECT_EQ(GetLocation::serviceUrl(GetLocation::kGeoSchemeKey, GetLocation::kGeoHostKey,
                                      GetLocation::kDefaultGeoHost, QStringLiteral("/json/203.0.113.9"))
                  .toString(),
              QStringLiteral("https://geo.example.org/json/203.0.113.9"));
}

// Outside input bounded where it enters: an echo body that is not an address never reaches the
// record's path, and a record off the Earth or too long is no position.
TEST_F(IpLookup, BadAddressesAndRecordsFailWithALogLine) {
    struct Case {
        const char *what;
        QByteArray echo, record;
        std::size_t requests;
        const char *logged;
    };
    // Paired with the bad echo bodies, so that a failure in those rows can only come from the
    // address.
    const QByteArray good = R"({"status":"success","lat":48.85,"lon":2.35})";
    // A count of 1 shows that the bad address stopped the lookup before the record request. The
    // numbers lie outside the limits: 100000 bytes against 4096 and 65536, 90.5 against a latitude
    // of 90, and 1e39, which is also beyond the range of a float.
    const Case cases[] = {
        {"a path climbing up", "../admin", good, 1, "is not an IP address"},
        {"an address with a query", "192.0.2.7?fields=all", good, 1, "is not an IP address"},
        {"an address then a path", "192.0.2.7/../../x", good, 1, "is not an IP address"},
        {"two lines", "192.0.2.7\n198.51.100.1\n", good, 1, "is not an IP address"},
        {"a name", "example.org", good, 1, "is not an IP address"},
        {"empty", "", good, 1, "is not an IP address"},
        {"an endless body", QByteArray(100000, '1'), good, 1, "the address answer is longer than 4096 bytes"},
        {"a latitude of 1e39", "192.0.2.7", R"({"lat":1e39,"lon":2})", 2, "is no position on Earth"},
        {"a longitude of -400", "192.0.2.7", R"({"lat":10,"lon":-400})", 2, "is no position on Earth"},
        {"a latitude of 90.5", "192.0.2.7", R"({"lat":90.5,"lon":0})", 2, "is no position on Earth"},
        {"a record of 100 kB", "192.0.2.7", R"({"lat":1,"lon":1,"org":")" + QByteArray(100000, 'x') + R"("})",
         2, "the address record is longer than 65536 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        readout.copies.clear();
        LoopbackHttpServer local;
        local.setHandler([&](const LoopbackHttpServer::Request &r) -> LoopbackHttpServer::Answer {
            if (r.target == "/")
                return {200, c.echo, "text/plain"};
            return {200, c.record};
        });
        const QString host = QStringLiteral("127.0.0.1:%1").arg(local.port());
        h.platform().prefs().setString(QString::fromLatin1(GetLocation::kEchoHostKey), host);
        h.platform().prefs().setString(QString::fromLatin1(GetLocation::kGeoHostKey), host);
        GetLocation *lookup = start();
        ASSERT_TRUE(lookup);
        ASSERT_TRUE(settle(lookup));
        EXPECT_EQ(lookup->lookupStatus(), QStringLiteral("Failed"));
        EXPECT_EQ(local.requests().size(), c.requests);
        EXPECT_TRUE(readout.copies.isEmpty());
        EXPECT_FALSE(lookup->recordUsable());
        EXPECT_TRUE(log.contains(QLatin1String(c.logged)));
    }
    // Addresses of both families, with either line break.
    EXPECT_EQ(GetLocation::addressOf("2001:db8::7\r\n"), QStringLiteral("2001:db8::7"));
    EXPECT_EQ(GetLocation::addressOf("203.0.113.9"), QStringLiteral("203.0.113.9"));
    // Only one line break is taken off. The second stays in the text, which is then no address,
    // and the result is empty.
    EXPECT_EQ(GetLocation::addressOf("203.0.113.9\n\n"), QString());
    EXPECT_EQ(GetLocation::addressOf("fe80::1%25eth0"), QString());
}

// The location settings the Sources page edits: valid texts are stored, an empty one goes back to
// the default, and one that is no value is refused with its reason, the stored value kept.
TEST(LocationSettingsTest, ChecksEachValueBeforeStoringIt) {
    SceneHarness h;
    location::LocationSettings s;
    auto &prefs = h.platform().prefs();
    struct Case {
        // A pointer to the setter lets one table drive all three settings through the same loop.
        bool (location::LocationSettings::*set)(const QString &);
        const char *key, *text;
        bool ok;
        const char *storedAfter;
    };
    // The rows depend on their order, since nothing is reset between them and a refused text must
    // leave the value of an earlier row. A good accuracy of 20 is refused while fair is 15, then
    // accepted once fair has become 30.
    const Case cases[] = {
        {&location::LocationSettings::setSource, "Location_Source", "nmea-tcp:127.0.0.1:2947", true,
         "nmea-tcp:127.0.0.1:2947"},
        {&location::LocationSettings::setSource, "Location_Source", "nmea-tcp:nowhere", false,
         "nmea-tcp:127.0.0.1:2947"},
        {&location::LocationSettings::setSource, "Location_Source", " nmea-udp:10110 ", true,
         "nmea-udp:10110"},
        {&location::LocationSettings::setSource, "Location_Source", "", true, ""},
        {&location::LocationSettings::setAntennaHeight, "Location_AntennaHeight", "1.8", true, "1.8"},
        {&location::LocationSettings::setAntennaHeight, "Location_AntennaHeight", "tall", false, "1.8"},
        {&location::LocationSettings::setAntennaHeight, "Location_AntennaHeight", "5000", false, "1.8"},
        {&location::LocationSettings::setGoodAccuracy, "Location_GoodAccuracy", "3", true, "3"},
        {&location::LocationSettings::setGoodAccuracy, "Location_GoodAccuracy", "-1", false, "3"},
        {&location::LocationSettings::setGoodAccuracy, "Location_GoodAccuracy", "20", false,
         "3"}, // above fair (15)
        {&location::LocationSettings::setFairAccuracy, "Location_FairAccuracy", "2", false,
         ""}, // below good (3)
        {&location::LocationSettings::setFairAccuracy, "Location_FairAccuracy", "30", true, "30"},
        {&location::LocationSettings::setGoodAccuracy, "Location_GoodAccuracy", "20", true, "20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ((s.*c.set)(QString::fromUtf8(c.text)), c.ok);
        // The error is empty exactly when the text was accepted, so a setter must also clear the
        // reason left by an earlier refusal.
        EXPECT_EQ(s.error().isEmpty(), c.ok);
        // Reads the raw stored text, which shows that " nmea-udp:10110 " is stored without its
        // spaces.
        EXPECT_EQ(prefs.getString(QLatin1String(c.key)), QLatin1String(c.storedAfter));
    }
}
