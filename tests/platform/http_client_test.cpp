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
