#include <algorithm>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/text_file.h"
#include "support/loopback_http_server.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_data.h"
#include "todo/translate_data.h"
#include "todo_screen.h"

using testing_support::LogRecorder;
using testing_support::LoopbackHttpServer;
using todo::Setting;
using todo::TodoData;

namespace {

const QDateTime kNow(QDate(2024, 3, 14), QTime(9, 30, 0));

// Two stored to-dos (one with a note, one a memo without) and the settings board in view.
struct Upload : todo_test::TodoScreen {
    LoopbackHttpServer server;
    LogRecorder log;

    Upload() : TodoScreen(false) {
        toolkit::WallClock::freeze(kNow);
        TodoData first(1);
        first.UpdateTodoTime(QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
        first.UpdateCreate();
        first.UpdateTitle(QStringLiteral("Café & co"));
        const QString notes = h.platform().folders().dataPath + QStringLiteral("/AppData/");
        QDir().mkpath(notes);
        EXPECT_TRUE(platform::TextFile::write(notes + QStringLiteral("TodoText_id1.txt"),
                                              QStringLiteral("Line one\nand two\n")));
        toolkit::WallClock::freeze(kNow.addSecs(90));
        TodoData second(2);
        second.IsMemo = true;
        second.UpdateTodoTime(QDateTime(QDate(2024, 3, 14), QTime(8, 0)));
        second.UpdateCreate();
        open();
        shell::Body::GoBoardSetting();
        settle();
    }
    ~Upload() { toolkit::WallClock::reset(); }

    void setEndpoint(const QString &url) {
        h.platform().prefs().setString(QString::fromLatin1(Setting::kUploadUrlKey), url);
    }
    // Runs frames (the upload is a task) until done() or 5 s of real time.
    bool stepUntil(const std::function<bool()> &done) {
        QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired())
            h.step(1, kDt);
        return done();
    }
    bool logged(const QString &text) { return log.contains(text); }
};

// The exact JSON of the two to-dos: fields in the record's order, the note and title URL-escaped,
// date-times in the stored form.
const QByteArray kJson =
    R"({"type":"list","target":[)"
    R"({"id":1,"todoTimeStr":"2024-03-20 08:00:00","lookupTimeStr":"2024-03-14 09:30:00",)"
    R"("notificationTimeStr":"0001-01-01 00:00:00","todoText":"Line+one%0Aand+two%0A",)"
    R"("titleStr":"Caf%C3%A9+%26+co","IsNotify":false,"IsMemo":false},)"
    R"({"id":2,"todoTimeStr":"2024-03-14 08:00:00","lookupTimeStr":"2024-03-14 09:31:30",)"
    R"("notificationTimeStr":"0001-01-01 00:00:00","todoText":"","titleStr":"","IsNotify":false,"IsMemo":true}]})";

} // namespace

TEST(Upload, PostsEveryToDoAsTheFormFieldData) {
    Upload u;
    u.server.answer("/todo/upload.php", {200, "ok", "text/plain"});
    u.setEndpoint(u.server.url(QStringLiteral("/todo/upload.php")).toString());
    ASSERT_TRUE(u.tapInView(QStringLiteral("SendDataButton")));
    ASSERT_TRUE(u.server.waitForRequests(1));
    ASSERT_TRUE(u.stepUntil([&] { return u.logged(QStringLiteral("Form upload complete!")); }));

    ASSERT_EQ(u.server.requests().size(), 1u);
    const auto &request = u.server.requests()[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.target, QByteArray("/todo/upload.php"));
    QByteArray contentType;
    for (const auto &[name, value] : request.headers)
        if (name.toLower() == "content-type")
            contentType = value;
    EXPECT_EQ(contentType, QByteArray("application/x-www-form-urlencoded"));
    // One field, "data"; its value percent-encoded (the JSON's own escapes included).
    ASSERT_TRUE(request.body.startsWith("data="));
    EXPECT_FALSE(request.body.contains('&'));
    EXPECT_EQ(QByteArray::fromPercentEncoding(request.body.mid(5)), kJson);
    EXPECT_EQ(request.body.mid(5), QUrl::toPercentEncoding(QString::fromUtf8(kJson)));
    // The log tells the size of what went, never the titles and notes themselves.
    EXPECT_FALSE(u.logged(QString::fromUtf8(kJson)));
    EXPECT_FALSE(u.logged(QStringLiteral("Line+one")));
    EXPECT_TRUE(u.logged(QStringLiteral("%1 bytes of JSON").arg(kJson.size())));
    EXPECT_TRUE(u.logged(QStringLiteral("Post")));
}

TEST(Upload, FailuresAreLoggedWithTheClientsErrorAndNeverAsComplete) {
    Upload u;
    u.server.answer("/up", {500, "broken", "text/plain"});
    u.setEndpoint(u.server.url(QStringLiteral("/up")).toString());
    u.setting()->OnClickSendData();
    ASSERT_TRUE(u.stepUntil([&] {
        return u.logged(QStringLiteral("HTTP/1.1 500")) || u.logged(QStringLiteral("Form upload complete!"));
    }));
    EXPECT_FALSE(u.logged(QStringLiteral("Form upload complete!")));

    // Nobody listening: the network error's text.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    u.log.clear();
    u.setEndpoint(QStringLiteral("http://127.0.0.1:%1/up").arg(port));
    u.setting()->OnClickSendData();
    ASSERT_TRUE(u.stepUntil([&] { return u.logged(QStringLiteral("Connection refused")); }));
    EXPECT_FALSE(u.logged(QStringLiteral("Form upload complete!")));
}

TEST(Upload, WithoutAValidEndpointNothingIsSent) {
    Upload u;
    u.setting()->OnClickSendData();
    EXPECT_TRUE(u.logged(QStringLiteral("No upload endpoint is set (Todo_UploadUrl): nothing is sent")));
    EXPECT_FALSE(u.logged(QStringLiteral("Post")));

    // The field only takes http:// and https:// addresses.
    QQuickItem *field = u.h.find(QStringLiteral("UploadUrl"));
    field->setProperty("text", QStringLiteral("ftp://127.0.0.1/up"));
    EXPECT_FALSE(u.setting()->SetUploadUrl(field->property("text").toString()));
    EXPECT_EQ(u.textOf(QStringLiteral("outputText")),
              QStringLiteral("The upload address must start with http:// or https://"));
    EXPECT_FALSE(u.h.platform().prefs().hasKey(QString::fromLatin1(Setting::kUploadUrlKey)));
    u.setting()->OnClickSendData();
    EXPECT_FALSE(u.logged(QStringLiteral("Post")));

    const QString url = u.server.url(QStringLiteral("/up")).toString();
    EXPECT_TRUE(u.setting()->SetUploadUrl(url));
    EXPECT_EQ(u.stored(QString::fromLatin1(Setting::kUploadUrlKey)), url);
    EXPECT_EQ(u.textOf(QStringLiteral("UploadUrl")), url);
    u.setting()->OnClickSendData();
    EXPECT_TRUE(u.server.waitForRequests(1));
}

TEST(Upload, HttpsIsAvailable) {
    // The HTTPS endpoint needs Qt's TLS plug-in and OpenSSL on the machine.
    EXPECT_TRUE(QSslSocket::supportsSsl()) << QSslSocket::availableBackends().join(u',').toStdString();
    EXPECT_TRUE(todo::TranslateData::ValidEndpoint(QStringLiteral("https://example.org/up.php")).isValid());
}

TEST(Upload, OnlyAFinal2xxIsLoggedAsComplete) {
    Upload u;
    u.server.answer("/loop", {302, {}, "text/plain", {{"Location", "/loop"}}});
    u.server.answer("/not-modified", {304, {}, "text/plain"});
    for (const char *path : {"/loop", "/not-modified"}) {
        SCOPED_TRACE(path);
        u.log.clear();
        u.setEndpoint(u.server.url(QString::fromLatin1(path)).toString());
        u.setting()->OnClickSendData();
        ASSERT_TRUE(u.stepUntil([&] {
            return std::any_of(
                       u.log.lines().begin(), u.log.lines().end(),
                       [](const LogRecorder::Line &l) { return l.type == int(toolkit::LogType::Error); }) ||
                   u.logged(QStringLiteral("Form upload complete!"));
        }));
        EXPECT_FALSE(u.logged(QStringLiteral("Form upload complete!")));
    }
}

TEST(Upload, TheServersStatusTextIsRedactedAndCutShort) {
    // A server that echoes the upload's own secrets in a long status text with a terminal escape.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 403 bad key k3y-s3cret for s3cret-pass \x1b[2J" + QByteArray(400, 'x') +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    Upload u;
    u.setEndpoint(
        QStringLiteral("http://me:s3cret-pass@127.0.0.1:%1/up?key=k3y-s3cret").arg(server.serverPort()));
    u.setting()->OnClickSendData();
    const auto error = [&]() -> const LogRecorder::Line * {
        for (const auto &line : u.log.lines())
            if (line.type == int(toolkit::LogType::Error) && line.message.contains(QStringLiteral("403")))
                return &line;
        return nullptr;
    };
    ASSERT_TRUE(u.stepUntil([&] { return error() != nullptr; }));
    const QString text = error()->message;
    EXPECT_TRUE(text.startsWith(QStringLiteral("HTTP/1.1 403 bad key *** for ***"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret"))) << text.toStdString();
    EXPECT_LE(text.size(), 201);
    EXPECT_FALSE(text.contains(QChar(0x1b)));
}
