#include <gtest/gtest.h>

#include <QTcpServer>

#include "platform/http_client.h"
#include "toolkit/behaviour.h"
#include "support/loopback_http_server.h"
#include "support/qt_printers.h"
#include "support/scene_harness.h"

using platform::HttpClient;
using platform::HttpResponse;
using testing_support::LoopbackHttpServer;
using testing_support::waitUntil;

namespace {
HttpResponse fetch(HttpClient &http, const QUrl &url) {
    std::optional<HttpResponse> answer;
    http.get(url, [&](const HttpResponse &r) { answer = r; });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    return answer.value_or(HttpResponse{});
}
} // namespace

TEST(HttpClient, GetsABody) {
    LoopbackHttpServer server;
    server.answer("/data/2.5/weather", {200, R"({"cod":200})"});
    HttpClient http;
    const HttpResponse r = fetch(http, server.url(QStringLiteral("/data/2.5/weather?lat=1&lon=2")));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text(), QStringLiteral(R"({"cod":200})"));
    EXPECT_EQ(server.requests().at(0).target, QByteArray("/data/2.5/weather?lat=1&lon=2"));
}

TEST(HttpClient, ErrorStatusIsFlaggedAsHttpError) {
    LoopbackHttpServer server;
    server.answer("/broken", {503, "busy"});
    HttpClient http;
    const HttpResponse r = fetch(http, server.url(QStringLiteral("/broken")));
    EXPECT_TRUE(r.httpError);
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body, QByteArray("busy"));
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(HttpClient, RefusedConnectionIsFlaggedAsNetworkError) {
    quint16 port;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    } // closed again: nothing listens there now
    HttpClient http;
    const HttpResponse r = fetch(http, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    EXPECT_TRUE(r.networkError);
    EXPECT_FALSE(r.httpError);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(HttpClient, FormPostIsUrlEncodedAndAwaitableFromATask) {
    testing_support::SceneHarness h;
    LoopbackHttpServer server;
    server.answer("/upload", {200, "ok"});
    auto *owner = new toolkit::Behaviour;
    owner->attachTo(h.window().contentItem());
    std::optional<HttpResponse> answer;
    owner->StartCoroutine([](HttpClient &http, QUrl url, std::optional<HttpResponse> *out) -> toolkit::Task {
        platform::FormFields fields;
        fields.append({QString::fromUtf8("data"), QString::fromUtf8(R"({"a":"b c&d"})")});
        HttpResponse r = co_await http.postForm(url, fields);
        *out = r;
    }(h.platform().http(), server.url(QStringLiteral("/upload")), &answer));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(answer.has_value()); // resumed by the frame loop, not by the network callback
    EXPECT_TRUE(waitUntil([&] {
        h.step();
        return answer.has_value();
    }));
    EXPECT_TRUE(answer->ok());
    const auto &req = server.requests().at(0);
    EXPECT_EQ(req.method, QByteArray("POST"));
    EXPECT_EQ(req.body, QByteArray("data=%7B%22a%22%3A%22b%20c%26d%22%7D"));
    delete owner;
}

namespace {
HttpResponse post(HttpClient &http, const QUrl &url, int timeoutMs = HttpClient::kDefaultTimeoutMs) {
    std::optional<HttpResponse> answer;
    http.postForm(
        url, {{QStringLiteral("data"), QStringLiteral(R"([{"id":1,"titleStr":"private"}])")}},
        [&](const HttpResponse &r) { answer = r; }, timeoutMs);
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, 10000));
    return answer.value_or(HttpResponse{});
}

LoopbackHttpServer::Answer redirectTo(int status, const QUrl &to) {
    LoopbackHttpServer::Answer a{status, {}, "text/plain"};
    a.headers.append({"Location", to.toEncoded()});
    return a;
}
} // namespace

// Two loopback servers are two origins (same host, other port).
TEST(HttpClient, FormIsNeverRedirectedToAnotherOrigin) {
    LoopbackHttpServer upload, elsewhere;
    elsewhere.answer("/collect", {200, "got it"});
    upload.answer("/upload", {200, "ok"});
    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        upload.answer("/moved", redirectTo(status, elsewhere.url(QStringLiteral("/collect"))));
        HttpClient http;
        const HttpResponse r = post(http, upload.url(QStringLiteral("/moved")));
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.networkError);
        EXPECT_TRUE(r.error.contains(QStringLiteral("refused"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(elsewhere.url().toString(QUrl::RemovePath))) << r.error.toStdString();
        upload.answer("/moved", {}); // the next status gets its own answer
    }
    EXPECT_TRUE(elsewhere.requests().empty()) << "nothing reached the other origin";
}

TEST(HttpClient, RedirectsThatCannotLeakAreFollowed) {
    LoopbackHttpServer first, second;
    second.answer("/weather", {200, R"({"cod":200})"});
    first.answer("/old-weather", redirectTo(302, second.url(QStringLiteral("/weather"))));
    first.answer("/old-upload", redirectTo(307, first.url(QStringLiteral("/upload"))));
    first.answer("/upload", {200, "stored"});
    HttpClient http;

    const HttpResponse got = fetch(http, first.url(QStringLiteral("/old-weather")));
    EXPECT_TRUE(got.ok()) << got.error.toStdString();
    EXPECT_EQ(got.text(), QStringLiteral(R"({"cod":200})"));
    ASSERT_EQ(second.requests().size(), 1u);

    const HttpResponse posted = post(http, first.url(QStringLiteral("/old-upload")));
    EXPECT_TRUE(posted.ok()) << posted.error.toStdString();
    EXPECT_EQ(posted.text(), QStringLiteral("stored"));
    ASSERT_EQ(first.requests().size(), 3u);
    EXPECT_EQ(first.requests().back().method, QByteArray("POST")); // a 307 keeps the method and body
    EXPECT_TRUE(first.requests().back().body.startsWith("data="));
}

TEST(HttpClient, RedirectRefusalRules) {
    using M = HttpClient::Method;
    const QUrl httpsApi(QStringLiteral("https://api.example.test/upload.php?key=secret"));
    struct Case {
        const char *name;
        M method;
        QUrl from, to;
        bool refused;
    };
    const Case cases[] = {
        {"GET to another host", M::Get, httpsApi, QUrl(QStringLiteral("https://cdn.example.test/a")), false},
        {"GET from HTTP up to HTTPS", M::Get, QUrl(QStringLiteral("http://a.test/")),
         QUrl(QStringLiteral("https://a.test/")), false},
        {"GET down to HTTP", M::Get, httpsApi, QUrl(QStringLiteral("http://api.example.test/upload.php")),
         true},
        {"POST, same origin, other path", M::Post, httpsApi,
         QUrl(QStringLiteral("https://API.example.test:443/v2")), false},
        {"POST to another host", M::Post, httpsApi, QUrl(QStringLiteral("https://collector.test/upload.php")),
         true},
        {"POST to another port", M::Post, httpsApi,
         QUrl(QStringLiteral("https://api.example.test:8443/upload.php")), true},
        {"POST from HTTP up to HTTPS", M::Post, QUrl(QStringLiteral("http://a.test/u")),
         QUrl(QStringLiteral("https://a.test/u")), true},
        {"POST down to HTTP", M::Post, httpsApi, QUrl(QStringLiteral("http://api.example.test/upload.php")),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString why = HttpClient::redirectRefusal(c.method, c.from, c.from, c.to);
        EXPECT_EQ(!why.isEmpty(), c.refused) << why.toStdString();
        EXPECT_FALSE(why.contains(QStringLiteral("secret"))) << "no query string in the text";
    }
    // The origin that counts for a form is the first one, not the last hop.
    const QUrl hop(QStringLiteral("https://api.example.test/step"));
    EXPECT_TRUE(HttpClient::redirectRefusal(M::Post, httpsApi, hop,
                                            QUrl(QStringLiteral("https://api.example.test/end")))
                    .isEmpty());
    EXPECT_FALSE(
        HttpClient::redirectRefusal(M::Post, httpsApi, hop, QUrl(QStringLiteral("https://other.test/end")))
            .isEmpty());
}

TEST(HttpClient, SilentServerTimesOutWithTheTimeInTheMessage) {
    QTcpServer silent; // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    HttpClient http;
    std::optional<HttpResponse> answer;
    http.get(
        QUrl(QStringLiteral("http://127.0.0.1:%1/data/2.5/weather?appid=secret").arg(silent.serverPort())),
        [&](const HttpResponse &r) { answer = r; }, 300);
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 10000));
    EXPECT_TRUE(answer->networkError);
    EXPECT_TRUE(answer->timedOut);
    EXPECT_EQ(answer->error,
              QStringLiteral("The request to http://127.0.0.1:%1 timed out after 0.3 s without an answer")
                  .arg(silent.serverPort()));
    const HttpResponse refused = post(http, QUrl(QStringLiteral("http://127.0.0.1:1/")), 300);
    EXPECT_FALSE(refused.timedOut) << "a refused connection is not a time-out";
}
