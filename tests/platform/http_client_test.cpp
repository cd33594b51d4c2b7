#include <sys/resource.h>

#include <algorithm>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>

#include "platform/http_client.h"
#include "toolkit/behaviour.h"
#include "support/loopback_http_server.h"
#include "support/qt_printers.h"
#include "support/scene_harness.h"
#include "support/streaming_http_server.h"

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

namespace {
using testing_support::StreamingHttpServer;

HttpResponse sendAndWait(HttpClient &http, const platform::HttpRequest &request, int waitMs = 20000) {
    std::optional<HttpResponse> answer;
    http.send(request, [&](const HttpResponse &r) { answer = r; });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, waitMs));
    return answer.value_or(HttpResponse{});
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString origin(const QUrl &url) {
    return url.toString(QUrl::RemovePath);
}
} // namespace

TEST(HttpClient, AnswerWithoutEndIsCutAtTheLimitWithFlatMemory) {
    StreamingHttpServer endless({});
    HttpClient http;
    const long before = peakResidentKiB();
    // The default limit (1 MiB) through the plain get, and a caller's smaller one.
    const HttpResponse byDefault = fetch(http, endless.url(QStringLiteral("/ip")));
    EXPECT_TRUE(byDefault.tooLarge);
    EXPECT_EQ(byDefault.error,
              QStringLiteral("The answer from %1 is larger than 1024 KiB").arg(origin(endless.url())));

    std::optional<HttpResponse> small;
    platform::HttpLimits limits;
    limits.maxBytes = 16 * 1024;
    http.get(endless.url(), limits, [&](const HttpResponse &r) { small = r; });
    ASSERT_TRUE(waitUntil([&] { return small.has_value(); }));
    EXPECT_FALSE(small->ok());
    EXPECT_TRUE(small->networkError);
    EXPECT_TRUE(small->tooLarge);
    EXPECT_LE(small->body.size(), 16 * 1024);
    EXPECT_TRUE(small->error.endsWith(QStringLiteral("larger than 16 KiB"))) << small->error.toStdString();
    EXPECT_LT(peakResidentKiB() - before, 64 * 1024) << "memory grew while reading";
}

TEST(HttpClient, HugeAnswerIsRefusedWhetherItsLengthIsDeclaredOrNot) {
    constexpr qint64 k300MB = 300LL * 1000 * 1000;
    for (bool declared : {true, false}) {
        SCOPED_TRACE(declared ? "Content-Length given" : "no length");
        StreamingHttpServer huge({k300MB, declared});
        HttpClient http;
        const long before = peakResidentKiB();
        platform::HttpRequest request;
        request.url = huge.url(QStringLiteral("/json/"));
        request.maxBytes = 4096;
        const HttpResponse r = sendAndWait(http, request);
        EXPECT_TRUE(r.tooLarge);
        EXPECT_TRUE(r.networkError);
        EXPECT_TRUE(r.error.contains(QStringLiteral("larger than 4 KiB"))) << r.error.toStdString();
        EXPECT_LT(huge.bytesSent(), 32 * 1024 * 1024) << "the client stopped reading long before the end";
        EXPECT_LT(peakResidentKiB() - before, 64 * 1024);
    }
}

TEST(HttpClient, BodyOfExactlyTheLimitIsKept) {
    struct Case {
        qint64 size;
        bool declared, tooLarge;
    };
    for (const Case c : {Case{1000, true, false}, Case{1000, false, false}, Case{1001, true, true},
                         Case{1001, false, true}, Case{0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.size << (c.declared ? " declared" : " undeclared"));
        StreamingHttpServer server({c.size, c.declared});
        HttpClient http;
        platform::HttpRequest request;
        request.url = server.url();
        request.maxBytes = 1000;
        const HttpResponse r = sendAndWait(http, request);
        EXPECT_EQ(r.tooLarge, c.tooLarge) << r.error.toStdString();
        EXPECT_EQ(r.ok(), !c.tooLarge);
        if (!c.tooLarge) {
            EXPECT_EQ(r.body, QByteArray(c.size, 'x'));
        }
    }
}

TEST(HttpClient, DripFedAnswerEndsAtTheDeadline) {
    StreamingHttpServer drip({-1, false, 20}); // a byte every 20 ms: never idle, never done
    HttpClient http;
    platform::HttpRequest request;
    request.url = drip.url(QStringLiteral("/data/2.5/weather?appid=secret"));
    request.timeoutMs = 5000;
    request.deadlineMs = 400;
    QElapsedTimer clock;
    clock.start();
    const HttpResponse r = sendAndWait(http, request, 10000);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_TRUE(r.networkError);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.tooLarge);
    EXPECT_EQ(r.error, QStringLiteral("The request to %1 timed out after 0.4 s without a complete answer")
                           .arg(origin(drip.url())));
    EXPECT_GT(drip.bytesSent(), 0);
}

TEST(HttpClient, OnlyAFinal2xxIsASuccess) {
    LoopbackHttpServer server;
    server.answer("/loop", redirectTo(302, server.url(QStringLiteral("/loop"))));
    server.answer("/not-modified", {304, {}});
    server.answer("/created", {201, "made"});
    server.answer("/empty", {204, {}});
    HttpClient http;

    const HttpResponse loop = fetch(http, server.url(QStringLiteral("/loop")));
    EXPECT_FALSE(loop.ok());
    EXPECT_TRUE(loop.networkError);
    EXPECT_TRUE(loop.error.contains(QStringLiteral("redirected"))) << loop.error.toStdString();

    const HttpResponse loopPost = post(http, server.url(QStringLiteral("/loop")));
    EXPECT_FALSE(loopPost.ok());
    EXPECT_TRUE(loopPost.networkError);

    const HttpResponse notModified = fetch(http, server.url(QStringLiteral("/not-modified")));
    EXPECT_FALSE(notModified.ok());
    EXPECT_FALSE(notModified.error.isEmpty());
    EXPECT_TRUE(fetch(http, server.url(QStringLiteral("/created"))).ok());
    EXPECT_TRUE(fetch(http, server.url(QStringLiteral("/empty"))).ok());
}

TEST(HttpClient, SendsAnyVerbWithItsHeadersAndBodyAndReadsTheAnswersHeaders) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer multi{207, "<multistatus/>", "application/xml"};
    multi.headers.append(qMakePair(QByteArray("ETag"), QByteArray("\"abc\"")));
    server.answer("/cal/", multi);
    HttpClient http;
    platform::HttpRequest request;
    request.verb = "PROPFIND";
    request.url = server.url(QStringLiteral("/cal/"));
    request.headers = {{"Depth", "1"}, {"Content-Type", "application/xml"}};
    request.body = "<propfind/>";
    const HttpResponse r = sendAndWait(http, request);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.status, 207);
    EXPECT_EQ(r.header("etag"), QByteArray("\"abc\""));
    EXPECT_EQ(r.header("CONTENT-TYPE"), QByteArray("application/xml"));
    EXPECT_TRUE(r.header("X-Absent").isEmpty());
    ASSERT_EQ(server.requests().size(), 1u);
    const auto &got = server.requests().at(0);
    EXPECT_EQ(got.method, QByteArray("PROPFIND"));
    EXPECT_EQ(got.body, QByteArray("<propfind/>"));
    EXPECT_TRUE(
        std::count(got.headers.begin(), got.headers.end(), QPair<QByteArray, QByteArray>("depth", "1")));
}

// A caller that re-sends on its own terms gets the redirect itself, and nothing is sent on.
TEST(HttpClient, RedirectNotFollowedIsTheAnswerWithItsLocation) {
    LoopbackHttpServer server;
    server.answer("/.well-known/caldav", redirectTo(301, server.url(QStringLiteral("/dav/"))));
    server.answer("/dav/", {207, "<multistatus/>", "application/xml"});
    HttpClient http;
    platform::HttpRequest request;
    request.verb = "PROPFIND";
    request.url = server.url(QStringLiteral("/.well-known/caldav"));
    request.followRedirects = false;
    const HttpResponse r = sendAndWait(http, request);
    EXPECT_EQ(r.status, 301);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.header("Location"), server.url(QStringLiteral("/dav/")).toEncoded());
    EXPECT_TRUE(r.error.contains(QStringLiteral("redirect"))) << r.error.toStdString();
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpClient, CredentialsNeverReachAnotherOriginOrAnErrorText) {
    LoopbackHttpServer first, elsewhere;
    elsewhere.answer("/x", {200, "got it"});
    first.answer("/moved", redirectTo(302, elsewhere.url(QStringLiteral("/x"))));
    first.answer("/missing", {404, "no"});
    HttpClient http;

    platform::HttpRequest withHeader;
    withHeader.url = first.url(QStringLiteral("/moved"));
    withHeader.headers = {{"Authorization", "Basic c2VjcmV0"}};
    const HttpResponse refused = sendAndWait(http, withHeader);
    EXPECT_TRUE(refused.networkError);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("refused"))) << refused.error.toStdString();
    EXPECT_TRUE(elsewhere.requests().empty());

    QUrl inUrl = first.url(QStringLiteral("/moved"));
    inUrl.setUserInfo(QStringLiteral("me:hunter2"));
    platform::HttpRequest withUserInfo;
    withUserInfo.url = inUrl;
    EXPECT_FALSE(sendAndWait(http, withUserInfo).ok());
    EXPECT_TRUE(elsewhere.requests().empty());

    QUrl closed(QStringLiteral("http://me:hunter2@127.0.0.1:1/path?token=hunter2"));
    for (const QUrl &url : {closed, [&] {
                                QUrl u = first.url(QStringLiteral("/missing?token=hunter2"));
                                u.setUserInfo(QStringLiteral("me:hunter2"));
                                return u;
                            }()}) {
        platform::HttpRequest request;
        request.url = url;
        const HttpResponse r = sendAndWait(http, request);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_FALSE(r.error.contains(QStringLiteral("hunter2"))) << r.error.toStdString();
    }
}
