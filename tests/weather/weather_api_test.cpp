/*
 * Runs WeatherApi against loopback HTTP servers and checks what it reports, requests, stores and
 * logs. An update asks the air-quality feed and the weather service, and both answers together
 * give one state, one callback and a stored time stamp. The by-IP form also asks for the position
 * first. Tests set up answers, call UpdateWeather with recorder(), and use pump to run until a
 * condition holds or its seconds are up. Since a fresh stamp is answered from memory, a test that
 * needs new requests must remove or replace it.
 */
#include <optional>
#include <vector>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstring>

#include "answers.h"
#include "held_server.h"
#include "weather/weather_api.h"
#include "weather/weather_reporter.h"
#include "weather/weather_rules.h"
#include "weather_fixture.h"

using namespace Gravelmoor;
using testing_support::LoopbackHttpServer;

namespace {

// Holds just the fields these tests need from a weather answer: the condition id, the temperature
// in kelvin and the time zone offset in seconds.
QByteArray owm(int code, double kelvin) {
    return QStringLiteral(R"({"weather":[{"id":%1,"main":"x"}],"main":{"temp":%2},"timezone":3600})")
        .arg(code)
        .arg(kelvin)
        .toUtf8();
}
QByteArray aqi(int value) {
    return QStringLiteral(R"({"status":"ok","data":{"aqi":%1}})").arg(value).toUtf8();
}

struct Call {
    bool success;
    eWeatherState state;
};

} // namespace

// Gives each test an attached WeatherApi with both keys set and a list of the callbacks it has
// made. The fixture owns api and deletes it, so tests and the reporter just borrow it.
class WeatherApiTest : public WeatherFixture {
protected:
    WeatherApiTest() {
        api = new WeatherApi;
        api->APP_ID = QLatin1String(kKey);
        api->API_TOKEN = QLatin1String(kToken);
        api->attachTo(h.window().contentItem());
    }
    ~WeatherApiTest() override { delete api; }

    // Appends instead of overwriting, so calls.size() tells a single callback from a repeated one.
    // The lambda holds this, so it must not run after the fixture is gone.
    WeatherApi::OnComplete recorder() {
        return [this](bool ok, eWeatherState s) { calls.push_back({ok, s}); };
    }
    // Covers both forms of update: the geo feed path is for the call with the position 52.5, 13.4,
    // while the here path and /json/ are for the call by IP. The weather path is shared by both.
    void serve(int airQuality, int code, double kelvin) {
        server.answer("/feed/geo:52.5;13.4/", {200, aqi(airQuality)});
        server.answer("/feed/here/", {200, aqi(airQuality)});
        server.answer("/json/", {200, recordedAnswer("ipapi.json")});
        server.answer("/data/2.5/weather", {200, owm(code, kelvin)});
    }
    QString stamp() { return h.platform().prefs().getString(QLatin1String(WeatherApi::UpdateDateKey)); }

    WeatherApi *api;
    std::vector<Call> calls;
};

TEST_F(WeatherApiTest, ClassifiesAtAPositionFromBothAnswers) {
    struct Case {
        int aqi, code;
        double kelvin;
        eWeatherState expected;
    };
    // The pairs sit on the limits: an index of 101 is Dusty and 100 is not, 360 K is TooHot and
    // 359.9 K is not. Dust and heat both win over the clear sky of code 800. Code 741 counts as
    // Rainy, 804 still as Sunny, and 810 has no state, which is reported as a success with None.
    const Case cases[] = {
        {101, 800, 290, eWeatherState::Dusty}, {100, 800, 290, eWeatherState::Sunny},
        {10, 741, 290, eWeatherState::Rainy},  {10, 611, 290, eWeatherState::Snowy},
        {10, 804, 290, eWeatherState::Sunny},  {10, 810, 290, eWeatherState::None},
        {10, 800, 360, eWeatherState::TooHot}, {10, 800, 359.9, eWeatherState::Sunny},
    };
    for (const Case &c : cases) {
        // A server for each case keeps the request count below to this case's own two.
        LoopbackHttpServer own;
        pointAt(own.url().authority());
        own.answer("/feed/geo:52.5;13.4/", {200, aqi(c.aqi)});
        own.answer("/data/2.5/weather", {200, owm(c.code, c.kelvin)});
        // The case before stored a fresh stamp. Left in place, it would have this update answered
        // from memory with the old state.
        h.platform().prefs().deleteKey(QLatin1String(WeatherApi::UpdateDateKey));
        calls.clear();
        api->UpdateWeather(52.5, 13.4, recorder());
        // 2.9 seconds ends just short of the 3 second time-out, so a callback seen here comes from
        // the answers.
        ASSERT_TRUE(pump([&] { return !calls.empty(); }, 2.9)) << c.code;
        EXPECT_TRUE(calls[0].success);
        EXPECT_EQ(calls[0].state, c.expected) << "aqi " << c.aqi << " code " << c.code << " K " << c.kelvin;
        EXPECT_EQ(api->Current(), c.expected);
        ASSERT_EQ(own.requests().size(), 2u);
        for (const auto &r : own.requests())
            EXPECT_TRUE(r.target == "/feed/geo:52.5;13.4/?token=t0ken-0f-the-a1r" ||
                        r.target == "/data/2.5/weather?lat=52.5&lon=13.4&APPID=k3y-0f-the-w3ather")
                << r.target.toStdString();
    }
}

TEST_F(WeatherApiTest, BothAnswersInTimeGiveOneCallbackAndStoreTheStamp) {
    serve(20, 500, 280);
    // One second of slack, so that the comparison below still holds if the stored text drops the
    // fraction of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    api->UpdateWeather(recorder());
    ASSERT_TRUE(pump([&] { return !calls.empty(); }, 2.9));
    pump([] { return false; }, 3.5); // well past the time-out: nothing more
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].success);
    EXPECT_EQ(calls[0].state, eWeatherState::Rainy);
    // By IP: the position service first, then the weather at its position.
    EXPECT_EQ(requestsTo("/feed/here/?token="), 1);
    EXPECT_EQ(requestsTo("/json/"), 1);
    EXPECT_EQ(requestsTo("/data/2.5/weather?lat=52.5244&lon=13.4105&APPID="), 1);
    const QDateTime stored = QDateTime::fromString(stamp(), QLatin1String(WeatherRules::kStampFormat));
    ASSERT_TRUE(stored.isValid()) << stamp().toStdString();
    EXPECT_GE(stored, before);
    EXPECT_FALSE(api->busy());
}

TEST_F(WeatherApiTest, FreshStampAnswersFromMemoryWithoutARequest) {
    serve(20, 800, 280);
    api->UpdateWeather(recorder());
    ASSERT_TRUE(pump([&] { return !calls.empty(); }, 2.9));
    const std::size_t asked = server.requests().size();
    // Two hours old is still fresh, whereas the next test shows three hours to be stale. The stamp
    // is moved back only after a real update, because the state to answer with comes from that
    // update.
    h.platform().prefs().setString(
        QLatin1String(WeatherApi::UpdateDateKey),
        WeatherRules::FormatStamp(QDateTime::currentDateTime().addSecs(-2 * 3600)));
    calls.clear();
    // The first update went by IP and this one names a position, yet it is answered from the same
    // memory: the stamp alone decides, not the place.
    api->UpdateWeather(52.5, 13.4, recorder());
    ASSERT_EQ(calls.size(), 1u); // at once, before any frame
    EXPECT_TRUE(calls[0].success);
    EXPECT_EQ(calls[0].state, eWeatherState::Sunny);
    pump([] { return false; }, 0.5);
    EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(WeatherApiTest, StaleOrUnreadableStampsStartRequests) {
    serve(20, 800, 280);
    // Three hours is the first age that counts as stale. The stamp of 25 hours ago is only one
    // hour off by the time of day, so the date has to count as well, and a stamp from the future
    // must not pass as fresh.
    const QString stamps[] = {
        WeatherRules::FormatStamp(QDateTime::currentDateTime().addSecs(-3 * 3600)),
        WeatherRules::FormatStamp(QDateTime::currentDateTime().addSecs(-25 * 3600)),
        WeatherRules::FormatStamp(QDateTime::currentDateTime().addSecs(3600)),
        QStringLiteral("Tuesday, 23 December 2026 8:00 PM"),
    };
    for (const QString &s : stamps) {
        // Replaces the fresh stamp that the round before has stored.
        h.platform().prefs().setString(QLatin1String(WeatherApi::UpdateDateKey), s);
        EXPECT_FALSE(api->Done()) << s.toStdString();
        const std::size_t asked = server.requests().size();
        calls.clear();
        api->UpdateWeather(52.5, 13.4, recorder());
        EXPECT_TRUE(calls.empty());
        ASSERT_TRUE(pump([&] { return !calls.empty(); }, 2.9)) << s.toStdString();
        // One request to the feed and one to the weather service.
        EXPECT_EQ(server.requests().size(), asked + 2);
    }
}

TEST_F(WeatherApiTest, NoAnswerReportsFailureOnceAtTheTimeOut) {
    pointAt(QStringLiteral("127.0.0.1:1")); // nothing listens there: both requests fail
    api->UpdateWeather(52.5, 13.4, recorder());
    EXPECT_EQ(api->Current(), eWeatherState::None);
    // The result is not asserted, as this wait is meant to run out. Together with the 0.2 seconds
    // below it brackets the time-out: nothing by 2.9 seconds, the failure by 3.1.
    pump([&] { return !calls.empty(); }, 2.9);
    EXPECT_TRUE(calls.empty()); // not before the 3 seconds
    pump([&] { return !calls.empty(); }, 0.2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].success);
    EXPECT_EQ(calls[0].state, eWeatherState::None);
    pump([] { return false; }, 2);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(stamp().isEmpty());
}

TEST_F(WeatherApiTest, LatePairAfterTheTimeOutReportsAgain) {
    HeldServer held;
    pointAt(held.host());
    api->UpdateWeather(52.5, 13.4, recorder());
    // Two held connections are the feed and the weather request, so both are under way before the
    // time-out is awaited.
    ASSERT_TRUE(pump([&] { return held.held() == 2; }, 1));
    pump([&] { return !calls.empty(); }, 3.2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].success);
    // releaseAll sends the same body to both sockets, so this one carries the fields of both
    // services. Code 601 gives Snowy.
    held.releaseAll(R"({"status":"ok","data":{"aqi":12},"weather":[{"id":601}],"main":{"temp":270}})");
    ASSERT_TRUE(pump([&] { return calls.size() == 2; }, 2));
    EXPECT_TRUE(calls[1].success);
    // The time-out reports a failure but does not drop the requests: when both answers come in
    // later, the callback runs a second time with the result and the stamp is stored.
    EXPECT_EQ(calls[1].state, eWeatherState::Snowy);
    EXPECT_FALSE(stamp().isEmpty());
}

TEST_F(WeatherApiTest, OneAnswerBeforeTheTimeOutAndOneAfterCompleteNothing) {
    HeldServer held;
    server.answer("/feed/geo:52.5;13.4/", {200, aqi(30)});
    // Only the weather host is moved to the held server. The feed stays on the fixture's server
    // and answers at once.
    setPref(WeatherSettings::kOpenWeatherMapHost, held.host());
    api->UpdateWeather(52.5, 13.4, recorder());
    ASSERT_TRUE(pump([&] { return held.held() == 1 && server.requests().size() == 1; }, 1));
    pump([&] { return !calls.empty(); }, 3.2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].success);
    held.releaseAll(owm(800, 280));
    pump([] { return false; }, 1.5);
    // The feed's answer from before the time-out is not paired with the late weather answer.
    // Compare the test above, where both came late and did complete.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(api->Current(), eWeatherState::None);
    EXPECT_TRUE(stamp().isEmpty());
}

TEST_F(WeatherApiTest, ForcedUpdateIgnoresTheCacheAndHasNoTimeOut) {
    HeldServer held;
    pointAt(held.host());
    // A stamp of this very moment makes Done() true, so an ordinary update would be answered from
    // memory and send nothing.
    h.platform().prefs().setString(QLatin1String(WeatherApi::UpdateDateKey),
                                   WeatherRules::FormatStamp(QDateTime::currentDateTime()));
    ASSERT_TRUE(api->Done());
    api->UpdateForceWeather(52.5, 13.4, recorder());
    ASSERT_TRUE(pump([&] { return held.held() == 2; }, 1));
    // An ordinary update would have reported a failure after 3 seconds. The forced one stays
    // silent until its answers arrive, however long that takes.
    pump([] { return false; }, 4); // past any time-out
    EXPECT_TRUE(calls.empty());
    held.releaseAll(R"({"status":"ok","data":{"aqi":150},"weather":[{"id":800}],"main":{"temp":280}})");
    ASSERT_TRUE(pump([&] { return !calls.empty(); }, 2));
    EXPECT_TRUE(calls[0].success);
    EXPECT_EQ(calls[0].state, eWeatherState::Dusty);
}

TEST_F(WeatherApiTest, AnErrorNotFoundBodyOfTheFeedIsStillAnAnswer) {
    // The air-quality feed says "Invalid key" with a 200: not found, the previous index kept.
    server.answer("/feed/geo:52.5;13.4/", {200, recordedAnswer("waqi_invalid_key.json")});
    server.answer("/data/2.5/weather", {200, owm(800, 280)});
    api->UpdateWeather(52.5, 13.4, recorder());
    ASSERT_TRUE(pump([&] { return !calls.empty(); }, 2.9));
    EXPECT_TRUE(calls[0].success);
    // No index has been read before, so nothing makes the state Dusty and code 800 alone decides.
    EXPECT_EQ(calls[0].state, eWeatherState::Sunny);
    EXPECT_EQ(log.count(QStringLiteral("air quality not found.")), 1);
}

TEST_F(WeatherApiTest, ErrorStatusesAndUnreadableBodiesAreFailuresThatStoreNothing) {
    struct Case {
        const char *service; // which answer goes wrong
        int status;
        QByteArray body;
        const char *says;
    };
    const Case cases[] = {
        {"/data/2.5/weather", 401, recordedAnswer("owm_unauthorized.json"),
         "The weather service refused the key"},
        {"/data/2.5/weather", 500, "{}", "The weather service answered with an error (HTTP 500)"},
        {"/data/2.5/weather", 200, "<html>gateway</html>",
         "The weather service sent an answer that could not be read"},
        {"/feed/geo:52.5;13.4/", 403, "{}", "The air-quality service refused the token"},
        {"/feed/geo:52.5;13.4/", 200, "not json",
         "The air-quality service sent an answer that could not be read"},
    };
    for (const Case &c : cases) {
        LoopbackHttpServer own;
        pointAt(own.url().authority());
        // One service gets the faulty answer and the other a good one, so the failure and its text
        // can only come from the service named in the case.
        const bool weatherFails = QByteArray(c.service) == "/data/2.5/weather";
        own.answer("/feed/geo:52.5;13.4/", weatherFails ? LoopbackHttpServer::Answer{200, aqi(20)}
                                                        : LoopbackHttpServer::Answer{c.status, c.body});
        own.answer("/data/2.5/weather", weatherFails ? LoopbackHttpServer::Answer{c.status, c.body}
                                                     : LoopbackHttpServer::Answer{200, owm(800, 280)});
        // The stamp need not be deleted between cases: none of them stores one, as is checked at
        // the end of each round.
        calls.clear();
        api->UpdateWeather(52.5, 13.4, recorder());
        // Unlike a host that cannot be reached, which is reported at the time-out, a bad status or
        // an unreadable body ends the update as soon as it is seen.
        ASSERT_TRUE(pump([&] { return !calls.empty(); }, 1)) << c.says; // at once, not at the time-out
        // Runs past the 3 second mark to show that the time-out does not report the same failure
        // again.
        pump([] { return false; }, 3.5);
        ASSERT_EQ(calls.size(), 1u) << c.says;
        EXPECT_FALSE(calls[0].success) << c.says;
        EXPECT_EQ(calls[0].state, eWeatherState::None) << c.says;
        EXPECT_TRUE(stamp().isEmpty()) << c.says;
        EXPECT_EQ(api->failureText(), QLatin1String(c.says));
        // The host did answer, if badly, so this does not count as being offline.
        EXPECT_FALSE(api->offline()) << c.says;
        EXPECT_FALSE(api->busy()) << c.says;
    }
    // A good cycle clears the line.
    pointAt(server.url().authority());
    serve(20, 800, 280);
    calls.clear();
    api->UpdateWeather(52.5, 13.4, recorder());
    ASSERT_TRUE(pump([&] { return !calls.empty(); }, 2.9));
    EXPECT_TRUE(calls[0].success);
    EXPECT_TRUE(api->failureText().isEmpty());
}

TEST_F(WeatherApiTest, NoAnswerSaysWhichHostAndOffline) {
    pointAt(QStringLiteral("127.0.0.1:1"));
    api->UpdateWeather(52.5, 13.4, recorder());
    pump([&] { return !calls.empty(); }, 3.2);
    ASSERT_EQ(calls.size(), 1u);
    // The text names the host without its port.
    EXPECT_EQ(api->failureText(), QStringLiteral("No answer from 127.0.0.1"));
    EXPECT_TRUE(api->offline());
}

TEST_F(WeatherApiTest, DripFedAndEndlessAnswersEndWithinTheBounds) {
    // A byte every 2 s never trips the idle time-out; the deadline ends it. An endless answer stops
    // at the size limit. Neither is kept in memory past the limit, and the spinner stops.
    struct Case {
        const char *what;
        std::function<void(QTcpSocket *)> serve;
        const char *says;
    };
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost, 0));
    std::vector<QTcpSocket *> sockets;
    QTimer drip;
    // On each tick a drip socket gets one space and an endless one 16 blocks of 64 KiB, which is 1
    // MiB. Sockets that the client has closed are passed over.
    QObject::connect(&drip, &QTimer::timeout, [&] {
        for (QTcpSocket *s : sockets)
            if (s->state() != QAbstractSocket::ConnectedState)
                continue;
            else if (s->property("mode").toString() == "drip")
                s->write(" "), s->flush();
            else
                for (int i = 0; i < 16; ++i)
                    s->write(QByteArray(64 * 1024, ' ')), s->flush();
    });
    for (const char *mode : {"drip", "endless"}) {
        // mode is captured by value because the handler outlives the statement that made it. The
        // disconnect at the end of the round keeps the first mode's handler from taking the second
        // mode's connections.
        QObject::connect(&tcp, &QTcpServer::newConnection, [&, mode] {
            while (QTcpSocket *s = tcp.nextPendingConnection()) {
                s->setProperty("mode", QString::fromLatin1(mode));
                // With neither a Content-Length nor a close, the client cannot tell where the body
                // ends, and the open brace followed by spaces does not become complete JSON.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{");
                sockets.push_back(s);
            }
        });
        drip.start(std::strcmp(mode, "drip") == 0 ? 2000 : 5);
        server.answer("/feed/geo:52.5;13.4/", {200, aqi(20)});
        setPref(WeatherSettings::kOpenWeatherMapHost, QStringLiteral("127.0.0.1:%1").arg(tcp.serverPort()));
        calls.clear();
        api->UpdateWeather(52.5, 13.4, recorder());
        // Real seconds: the client's bounds run on the wall clock. One frame a 20 ms.
        QElapsedTimer wall;
        wall.start();
        // The 30 seconds only keep the test from hanging if busy() stays true. The limit that is
        // checked is the 20 seconds below.
        while (api->busy() && wall.elapsed() < 30000) {
            QTest::qWait(20);
            h.step(1, 0.02);
        }
        EXPECT_FALSE(api->busy()) << mode;
        EXPECT_LT(wall.elapsed(), 20000) << mode;
        EXPECT_EQ(api->failureText(), std::strcmp(mode, "drip") == 0
                                          ? QStringLiteral("No answer from 127.0.0.1")
                                          : QStringLiteral("The answer from 127.0.0.1 was too large"))
            << mode;
        EXPECT_TRUE(stamp().isEmpty()) << mode;
        drip.stop();
        // Cuts the connections and forgets the sockets, so the next round's timer writes to none
        // of this round's.
        for (QTcpSocket *s : sockets)
            s->abort();
        sockets.clear();
        QObject::disconnect(&tcp, &QTcpServer::newConnection, nullptr, nullptr);
    }
}

TEST_F(WeatherApiTest, KeysWithSpecialCharactersArriveWholeAndNeverReachTheLog) {
    // Characters that would change a query if sent raw: & starts a new parameter, # ends the
    // query, + may be read as a space, and %41 would decode to the letter A. Encoded, that last
    // one has to arrive as %2541.
    const QString key = QStringLiteral("ab&cd ef#gh+ij%41k");
    const QString token = QStringLiteral("tk&z=1#q");
    api->APP_ID = key;
    api->API_TOKEN = token;
    // Every service echoes the query it saw, decoded, in an error body and in a good one.
    LoopbackHttpServer echo;
    std::vector<QByteArray> targets;
    // The feed echoes the query in a good answer and the weather service in a 401, so the keys
    // come back to the client on its success path and on its error path.
    echo.setHandler([&](const LoopbackHttpServer::Request &r) {
        targets.push_back(r.target);
        const QByteArray decoded = QByteArray::fromPercentEncoding(r.target);
        if (r.target.startsWith("/json/"))
            return LoopbackHttpServer::Answer{200, recordedAnswer("ipapi.json")};
        if (r.target.startsWith("/feed/"))
            return LoopbackHttpServer::Answer{200,
                                              R"({"status":"ok","data":{"aqi":5},"q":")" + decoded + "\"}"};
        return LoopbackHttpServer::Answer{401, "{\"message\":\"Invalid API key " + decoded + " for " +
                                                   r.target + "\"}"};
    });
    pointAt(echo.url().authority());
    api->UpdateWeather(52.5, 13.4, recorder());
    ASSERT_TRUE(pump([&] { return !calls.empty(); }, 2.9));
    // The refused weather request stored no stamp, so this second update sends requests again.
    api->UpdateWeather(recorder()); // the by-IP form too
    pump([&] { return calls.size() == 2; }, 2.9);
    const std::vector<QByteArray> expected = {
        "/feed/geo:52.5;13.4/?token=tk%26z%3D1%23q",
        "/data/2.5/weather?lat=52.5&lon=13.4&APPID=ab%26cd%20ef%23gh%2Bij%2541k",
        "/feed/here/?token=tk%26z%3D1%23q",
        "/json/",
        "/data/2.5/weather?lat=52.5244&lon=13.4105&APPID=ab%26cd%20ef%23gh%2Bij%2541k",
    };
    for (const QByteArray &t : expected)
        EXPECT_NE(std::find(targets.begin(), targets.end(), t), targets.end()) << t.toStdString();
    const QString all = allLog();
    // An empty log would let the checks below pass without showing anything.
    ASSERT_FALSE(all.isEmpty());
    // Besides the whole key and token, the list has encoded forms and fragments, so a secret that
    // is cut short or only half decoded is found too.
    for (const QString &form : {key, token, QStringLiteral("ab%26cd"), QStringLiteral("cd ef"),
                                QStringLiteral("gh+ij"), QStringLiteral("ij%41k"), QStringLiteral("ij%2541k"),
                                QStringLiteral("tk%26z"), QStringLiteral("z=1#q")})
        EXPECT_FALSE(all.contains(form)) << form.toStdString() << "\n" << all.toStdString();
}

TEST_F(WeatherApiTest, ReporterShowsTheStateNameOrAsksForKeys) {
    serve(20, 800, 280);
    auto *text = new QQuickItem(h.window().contentItem());
    text->setProperty("text", QString()); // a dynamic property, as a Label's would be
    auto *reporter = new WeatherReporter;
    reporter->m_WeatherApi = api;
    reporter->current = text;
    // Attaching is enough to start the first update: UpdateWeather is not called on the reporter
    // before the text turns to Sunny.
    reporter->attachTo(text);
    ASSERT_TRUE(pump([&] { return text->property("text").toString() == QLatin1String("Sunny"); }, 2.9));
    EXPECT_TRUE(log.contains(QStringLiteral("Current Weather: Sunny")));

    // With the placeholder as its key the reporter shows its request for keys and sends nothing,
    // as the unchanged request count shows.
    api->APP_ID = QLatin1String(WeatherSettings::kAppIdPlaceholder);
    const std::size_t asked = server.requests().size();
    reporter->UpdateWeather();
    EXPECT_EQ(text->property("text").toString(), QLatin1String(WeatherReporter::kSetKeysText));
    EXPECT_EQ(server.requests().size(), asked);

    api->APP_ID = QLatin1String(kKey);
    // The first update left a fresh stamp. Without this the reporter would be given Sunny from
    // memory and would not reach the failure branch.
    h.platform().prefs().deleteKey(QLatin1String(WeatherApi::UpdateDateKey));
    pointAt(QStringLiteral("127.0.0.1:1"));
    reporter->UpdateWeather();
    // Nothing listens at that host, so the failure comes at the 3 second time-out and the wait has
    // to go beyond it.
    pump([] { return false; }, 3.2);
    EXPECT_TRUE(log.contains(QStringLiteral("Update Weather Failure.")));
    EXPECT_EQ(text->property("text").toString(), QLatin1String(WeatherReporter::kSetKeysText)); // left alone
    delete reporter;
}

TEST_F(WeatherApiTest, QmlReadsTheStateAsANumberAndByName) {
    QQmlEngine qml;
    QQmlComponent component(&qml);
    component.setData(
        "import QtQml\nimport Vextorn.Weather\n"
        "QtObject {\n"
        "  property QtObject api\n"
        "  readonly property int number: api ? api.Current : -1\n"
        "  readonly property bool sunny: api !== null && api.Current === Gravelmoor.Sunny\n"
        "  readonly property var states: [Gravelmoor.None, Gravelmoor.Sunny, Gravelmoor.Rainy,\n"
        "    Gravelmoor.Snowy, Gravelmoor.Dusty, Gravelmoor.TooHot, Gravelmoor.TooCold]\n"
        "  readonly property var statuses: [Gravelmoor.NotAllow, Gravelmoor.Timeout,\n"
        "    Gravelmoor.ConnectFail, Gravelmoor.Success]\n"
        "}",
        QUrl(QStringLiteral("qrc:/test/WeatherState.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << qPrintable(component.errorString());
    // Pins the number behind each name as QML sees it. Reordering either enum in C++ would change
    // what QML code and comparisons with plain numbers mean.
    EXPECT_EQ(root->property("states").toList(), (QVariantList{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(root->property("statuses").toList(), (QVariantList{1, 2, 3, 4}));

    root->setProperty("api", QVariant::fromValue<QObject *>(api));
    // Setting api alone moves number from -1 to 0, the value of None, before any update has run.
    EXPECT_EQ(root->property("number").toInt(), 0);
    EXPECT_FALSE(root->property("sunny").toBool());
    serve(10, 800, 290);
    api->UpdateWeather(52.5, 13.4, recorder());
    ASSERT_TRUE(pump([&] { return !calls.empty(); }, 2.9));
    ASSERT_EQ(api->Current(), eWeatherState::Sunny);
    // The bindings follow the change signal.
    EXPECT_EQ(root->property("number").toInt(), 1);
    EXPECT_TRUE(root->property("sunny").toBool());
    EXPECT_EQ(api->property("currentName").toString(), QStringLiteral("Sunny"));
}
