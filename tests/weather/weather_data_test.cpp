/*
 * Runs a WeatherData on a bare item tree against a loopback server and checks which requests it
 * sends, when, and what text its eight readout items end up with. The fixture hands it the items,
 * a key and a position source; a test then scripts the server, calls Begin() and pumps frames
 * until a condition holds or the manual time runs out. The scripting comes before Begin(), because
 * the first request leaves on the first frame after it. Later requests follow the period, unless a
 * test sets timer to 0 to make one due at once.
 */
#include "answers.h"
#include "weather/weather_data.h"
#include "weather_fixture.h"

using namespace Gravelmoor;
using testing_support::LoopbackHttpServer;

namespace {

// A position source as the location screens provide: float properties and a weatherData link.
class GpsStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(float Latidute MEMBER Latidute)
    Q_PROPERTY(float longitude MEMBER longitude)
public:
    // The odd spelling is part of the contract: this source offers Latidute while IpLookupStandIn
    // offers latitude, so the tests cover both property names. Neither property has a NOTIFY
    // signal, so a changed position is announced by calling Begin() again.
    float Latidute = 0, longitude = 0;
};
class IpLookupStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(float latitude MEMBER latitude)
    Q_PROPERTY(float longitude MEMBER longitude)
public:
    float latitude = 0, longitude = 0;
};

} // namespace

class WeatherDataTest : public WeatherFixture {
protected:
    WeatherDataTest() {
        root = new QQuickItem(h.window().contentItem());
        // The loop variable is a reference to the pointer, so the assignment fills the array
        // itself.
        for (QQuickItem *&t : texts) {
            t = new QQuickItem(root);
            // A plain QQuickItem declares no text property, so this creates a dynamic one. The
            // marker value makes a line that was never written stand out from one written as
            // empty.
            t->setProperty("text", QStringLiteral("untouched"));
        }
        data = new WeatherData;
        data->API_key = QLatin1String(kKey);
        data->currentWeatherText = texts[0];
        data->currentTempratureText = texts[1];
        data->feel_Like = texts[2];
        data->max = texts[3];
        data->min = texts[4];
        data->cityname = texts[5];
        data->country = texts[6];
        data->windspeed = texts[7];
        data->attachTo(root);
        gps.Latidute = 52.52f;
        gps.longitude = 13.405f;
        data->getgps = &gps;
    }
    QString text(int i) const { return texts[std::size_t(i)]->property("text").toString(); }
    // Counts both services, so a request that went to the wrong one still shows up in the timing
    // tests.
    int weatherRequests() const { return requestsTo("/data/2.5/weather") + requestsTo("/v1/forecast"); }

    QQuickItem *root;
    std::array<QQuickItem *, 8> texts{};
    WeatherData *data;
    GpsStandIn gps;
};

TEST_F(WeatherDataTest, NothingIsAskedBeforeBegin) {
    server.answer("/data/2.5/weather", {200, recordedAnswer("owm_current.json")});
    // Steps of 0.5 s make this 360 frames. At the default 1/60 s it would be 10800 frames, each
    // with a real 5 ms wait.
    pump([] { return false; }, 180, 0.5); // three minutes on screen: three periods
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_FALSE(data->Info);
}

TEST_F(WeatherDataTest, FirstAnswerFillsTheEightTextsWithTheLowerCaseKeyName) {
    server.answer("/data/2.5/weather", {200, recordedAnswer("owm_current.json")});
    data->Begin();
    ASSERT_TRUE(pump([&] { return data->Info.has_value(); }, 2));
    // The temperatures are the recorded kelvin values less 273.15, for example 285.3 gives 12.15
    // and 284.55 gives 11.4.
    const QStringList expected{QStringLiteral("Now: Clouds"),    QStringLiteral(" Temp : 12.15C"),
                               QStringLiteral(" Feels : 11.4C"), QStringLiteral(" Max : 13.33C"),
                               QStringLiteral("Min : 11.11C"),   QStringLiteral(" City : Berlin"),
                               QStringLiteral(" Country : DE"),  QStringLiteral(" Wind : 3.6m/s")};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(text(i), expected[i]) << i;
    ASSERT_EQ(server.requests().size(), 1u);
    // The coordinates are floats, and 52.52f widened to double is about 52.5200005. The request
    // must still carry the short form.
    EXPECT_EQ(server.requests()[0].target,
              QByteArray("/data/2.5/weather?lat=52.52&lon=13.405&appid=k3y-0f-the-w3ather"));
    EXPECT_EQ(data->condition(), QStringLiteral("Clouds"));
}

TEST_F(WeatherDataTest, PeriodIsMinutesTimesTenSecondsAndALaterBeginKeepsTheTimer) {
    server.answer("/data/2.5/weather", {200, recordedAnswer("owm_current.json")});
    data->minutesBetweenUpdate = 6;
    data->Begin();
    pump([&] { return weatherRequests() == 1; }, 1);
    ASSERT_EQ(weatherRequests(), 1); // on the first frame after Begin
    // 30 s here and 29 s after the second Begin() make 59 s, one short of the 6 x 10 s period. A
    // Begin() that restarted the timer would put the next request at about 90 s, and the 1.5 s
    // wait below would miss it.
    pump([] { return false; }, 30, 0.25);
    gps.Latidute = -33.87f;
    gps.longitude = 151.21f;
    data->Begin(); // a new position, the same timer
    pump([] { return false; }, 29, 0.25);
    EXPECT_EQ(weatherRequests(), 1);
    pump([&] { return weatherRequests() == 2; }, 1.5);
    ASSERT_EQ(weatherRequests(), 2); // 60 s after the first
    EXPECT_TRUE(server.requests().back().target.startsWith("/data/2.5/weather?lat=-33.87&lon=151.21&appid="));
    pump([] { return false; }, 58, 0.25);
    EXPECT_EQ(weatherRequests(), 2);
}

TEST_F(WeatherDataTest, FailuresAndBrokenBodiesKeepTheLastReadout) {
    // Picks the reply and also counts the requests that have reached the handler.
    int answer = 0;
    server.setHandler([&](const LoopbackHttpServer::Request &) {
        switch (answer++) {
        case 0:
            return LoopbackHttpServer::Answer{200, recordedAnswer("owm_current.json")};
        case 1:
            // The body is a well-formed answer on purpose: if the status were ignored, the readout
            // would change to Rain.
            return LoopbackHttpServer::Answer{500, R"({"weather":[{"main":"Rain"}],"main":{"temp":1}})"};
        default:
            return LoopbackHttpServer::Answer{200, "<html>proxy error</html>", "text/html"};
        }
    });
    data->minutesBetweenUpdate = 0.1; // one request a second
    data->Begin();
    ASSERT_TRUE(pump([&] { return data->Info.has_value(); }, 1));
    ASSERT_TRUE(pump([&] { return answer >= 3; }, 3));
    // The count reaches 3 when the third request arrives, before its reply has been handled. This
    // short wait lets the reply through and is well under the one second to the next request.
    pump([] { return false; }, 0.3);
    EXPECT_EQ(text(0), QStringLiteral("Now: Clouds"));
    EXPECT_EQ(text(1), QStringLiteral(" Temp : 12.15C"));
    EXPECT_EQ(data->condition(), QStringLiteral("Clouds"));
    EXPECT_EQ(log.count(QStringLiteral("keeping the last readout")), 1); // the HTML body, once
}

TEST_F(WeatherDataTest, IpLookupAloneGivesItsOwnPosition) {
    server.answer("/data/2.5/weather", {200, recordedAnswer("owm_current.json")});
    IpLookupStandIn ip;
    ip.latitude = 48.85f;
    ip.longitude = 2.35f;
    // With the first source gone, the position has to come from getLocation.
    data->getgps = nullptr;
    data->getLocation = &ip;
    data->Begin();
    ASSERT_TRUE(pump([&] { return weatherRequests() == 1; }, 1));
    EXPECT_TRUE(server.requests()[0].target.startsWith("/data/2.5/weather?lat=48.85&lon=2.35&"));
}

TEST_F(WeatherDataTest, WithoutAKeyTheKeylessServiceIsAsked) {
    server.answer("/v1/forecast", {200, recordedAnswer("open_meteo.json")});
    for (const char *key : {"", WeatherSettings::kAppIdPlaceholder}) {
        data->API_key = QLatin1String(key);
        // Clearing Info makes the wait below see this pass's answer and not the one from the pass
        // before. The zero timer makes a request due at once.
        data->Info.reset();
        data->timer = 0;
        data->Begin();
        ASSERT_TRUE(pump([&] { return data->Info.has_value(); }, 1)) << key;
    }
    EXPECT_EQ(text(0), QStringLiteral("Now: Rain"));
    EXPECT_EQ(text(1), QStringLiteral(" Temp : 2.5C"));
    EXPECT_EQ(text(4), QStringLiteral("Min : -0.6C"));
    EXPECT_EQ(text(7), QStringLiteral(" Wind : 4.2m/s"));
    EXPECT_EQ(requestsTo("/data/2.5/weather"), 0);
    EXPECT_TRUE(server.requests()[0].target.startsWith("/v1/forecast?latitude=52.52&longitude=13.405&"));
}

TEST_F(WeatherDataTest, KeyAppearsInNoLogLine) {
    LoopbackHttpServer echo; // echoes the query back in its body, as some proxies do
    echo.setHandler([](const LoopbackHttpServer::Request &r) {
        // The request target, key included, becomes the city name, so logging the body or the name
        // unmasked would reveal the key.
        return LoopbackHttpServer::Answer{200, "{\"name\":\"" + r.target +
                                                   "\",\"weather\":[{\"main\":\"Clear\"}]}"};
    });
    pointAt(echo.url().authority());
    data->Begin();
    ASSERT_TRUE(pump([&] { return data->Info.has_value(); }, 1));
    // Nothing normally listens on port 1, so the next request fails and its error text can quote
    // the whole URL.
    pointAt(QStringLiteral("127.0.0.1:1"));
    data->timer = 0;
    pump([] { return false; }, 0.5);
    // Shows that a request was logged in masked form. Without it, the check below would also pass
    // on an empty log.
    EXPECT_TRUE(log.contains(QStringLiteral("appid=***")));
    EXPECT_FALSE(allLog().contains(QLatin1String(kKey)));
}

#include "weather_data_test.moc"
