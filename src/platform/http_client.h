#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include "toolkit/task.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

struct HttpResponse {
    bool networkError = false; // no answer: refused, unreachable, timed out, TLS failure
    bool httpError = false;    // an answer with a status of 400 or more
    int status = 0;            // the HTTP status, 0 without an answer
    QByteArray body;
    bool timedOut = false; // (a network error) no data came for the request's time-out
    QString error;         // the client's error text, empty on success
    bool ok() const { return !networkError && !httpError; }
    QString text() const { return QString::fromUtf8(body); }
};

using FormFields = QList<QPair<QString, QString>>;

// Asynchronous HTTP on the main loop (GET and form POST, HTTP and HTTPS). Await the result in a
// task (`HttpResponse r = co_await http.get(url);`) or pass a callback.
//
// Redirects are followed (at most kMaxRedirects) only when they cannot leak: never from HTTPS to
// HTTP, and a POST never to another origin (scheme, host and port), since a 307 or 308 would send
// the form's data there. A refused redirect ends the request as a network error naming both origins.
class HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 15000; // without any data coming, per request
    static constexpr int kMaxRedirects = 5;

    enum class Method { Get, Post };
    // Why a redirect from `from` to `to` is refused ("" when it may be followed); `origin` is the
    // URL the request was first sent to.
    static QString redirectRefusal(Method method, const QUrl &origin, const QUrl &from, const QUrl &to);

    HttpClient();
    ~HttpClient();

    toolkit::Pending<HttpResponse> get(const QUrl &url, int timeoutMs = kDefaultTimeoutMs);
    toolkit::Pending<HttpResponse> postForm(const QUrl &url, const FormFields &fields,
                                            int timeoutMs = kDefaultTimeoutMs);
    void get(const QUrl &url, std::function<void(const HttpResponse &)> done,
             int timeoutMs = kDefaultTimeoutMs);
    void postForm(const QUrl &url, const FormFields &fields, std::function<void(const HttpResponse &)> done,
                  int timeoutMs = kDefaultTimeoutMs);

    // application/x-www-form-urlencoded: name=value pairs joined by '&', bytes other than the
    // unreserved ones as %XX.
    static QByteArray encodeForm(const FormFields &fields);

private:
    void watch(QNetworkReply *reply, Method method, int timeoutMs,
               std::function<void(const HttpResponse &)> done);
    QNetworkAccessManager *m_manager;
};

} // namespace platform
