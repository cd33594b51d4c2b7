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

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpResponse {
    bool networkError = false; // no usable answer: refused, unreachable, timed out, too large, TLS failure
    bool httpError = false;    // an answer with a status of 400 or more
    bool tooLarge = false;     // (a network error) the body went past the request's limit
    int status = 0;            // the HTTP status, 0 without an answer
    QByteArray body;
    HttpHeaders headers;   // the answer's header lines as they came
    bool timedOut = false; // (a network error) idle for the time-out, or past the deadline
    QString error;         // the client's error text, empty on success
    // Only a final 2xx status without a network error is a success.
    bool ok() const { return !networkError && !httpError && status >= 200 && status < 300; }
    QString text() const { return QString::fromUtf8(body); }
    // The first header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
};

using FormFields = QList<QPair<QString, QString>>;

// The bounds get() and postForm() take; a request given through send() carries its own.
struct HttpLimits {
    int timeoutMs = 15000;     // idle: no data for this long ends the request
    int deadlineMs = 60000;    // the whole request, first byte to last; 0 = none
    qint64 maxBytes = 1 << 20; // answer body limit; past it the request is aborted
};

struct HttpRequest;

// Asynchronous HTTP on the main loop (any verb, HTTP and HTTPS). Await the result in a task
// (`HttpResponse r = co_await http.send(request);`) or pass a callback.
//
// Every request is bounded: an idle time-out, an overall deadline and a limit on the answer's
// body, which is read as it arrives and never held past the limit.
//
// Redirects are followed (at most kMaxRedirects) only when they cannot leak: never from HTTPS to
// HTTP, and a request carrying data or credentials (anything but a plain GET or HEAD) never to
// another origin (scheme, host and port). A refused redirect ends the request as a network error
// naming both origins. Error texts name origins only, never paths, queries or credentials.
class HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 15000;
    static constexpr int kMaxRedirects = 5;

    enum class Method { Get, Post }; // Post: any request that must stay with its origin
    // Why a redirect from `from` to `to` is refused ("" when it may be followed); `origin` is the
    // URL the request was first sent to.
    static QString redirectRefusal(Method method, const QUrl &origin, const QUrl &from, const QUrl &to);

    HttpClient();
    ~HttpClient();

    toolkit::Pending<HttpResponse> send(const HttpRequest &request);
    void send(const HttpRequest &request, std::function<void(const HttpResponse &)> done);

    toolkit::Pending<HttpResponse> get(const QUrl &url, int timeoutMs = kDefaultTimeoutMs);
    toolkit::Pending<HttpResponse> get(const QUrl &url, const HttpLimits &limits);
    toolkit::Pending<HttpResponse> postForm(const QUrl &url, const FormFields &fields,
                                            int timeoutMs = kDefaultTimeoutMs);
    toolkit::Pending<HttpResponse> postForm(const QUrl &url, const FormFields &fields,
                                            const HttpLimits &limits);
    void get(const QUrl &url, std::function<void(const HttpResponse &)> done,
             int timeoutMs = kDefaultTimeoutMs);
    void get(const QUrl &url, const HttpLimits &limits, std::function<void(const HttpResponse &)> done);
    void postForm(const QUrl &url, const FormFields &fields, std::function<void(const HttpResponse &)> done,
                  int timeoutMs = kDefaultTimeoutMs);
    void postForm(const QUrl &url, const FormFields &fields, const HttpLimits &limits,
                  std::function<void(const HttpResponse &)> done);

    // application/x-www-form-urlencoded: name=value pairs joined by '&', bytes other than the
    // unreserved ones as %XX.
    static QByteArray encodeForm(const FormFields &fields);
    // scheme://host:port of a URL, without credentials, path or query.
    static QString originOf(const QUrl &url);

private:
    QNetworkAccessManager *m_manager;
};

struct HttpRequest {
    QByteArray verb = "GET"; // GET, POST, PUT, DELETE, PROPFIND, REPORT, MKCALENDAR, ...
    QUrl url;
    HttpHeaders headers; // e.g. Content-Type, Depth, If-Match, Authorization
    QByteArray body;
    int timeoutMs = HttpClient::kDefaultTimeoutMs; // idle: no data for this long ends the request
    int deadlineMs = 60000;                        // the whole request, first byte to last; 0 = none
    qint64 maxBytes = 1 << 20;                     // answer body limit; past it the request is aborted
    // false: a redirect is the answer itself (status 3xx, its Location header), for a caller that
    // re-sends the request on its own terms, e.g. a WebDAV verb that must stay what it is.
    bool followRedirects = true;
};

} // namespace platform
