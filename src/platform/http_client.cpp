/*
 * Sends HTTP requests through Qt and turns each outcome, good or bad, into one HttpResponse. The
 * get and postForm overloads build an HttpRequest and end in the callback form of send(), which
 * the Pending form wraps. send() ties its handlers to the reply and gives them one shared
 * Transfer: they check redirects, collect the body up to the limit and note why they aborted. When
 * the reply finishes, result() reads those notes to choose the error, so a handler must write its
 * note before it aborts.
 */
#include "platform/http_client.h"

#include <algorithm>
#include <memory>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace platform {

// The first header of that name wins. An absent header and one with an empty value both give an
// empty array.
QByteArray HttpResponse::header(const QByteArray &name) const {
    for (const auto &[n, value] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpClient::HttpClient() : m_manager(new QNetworkAccessManager) {}

HttpClient::~HttpClient() {
    // Replies are children of the manager, so those still under way are deleted with it.
    delete m_manager;
}

QByteArray HttpClient::encodeForm(const FormFields &fields) {
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Encoding both halves keeps '&' and '=' in the data apart from the separators: the field
        // q with value "a&b c" becomes q=a%26b%20c.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

QString HttpClient::originOf(const QUrl &url) {
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

namespace {

// A missing port counts as the scheme's default, so an https address without a port matches the
// same host with port 443.
bool sameOrigin(const QUrl &a, const QUrl &b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// Qt's own error texts may quote the whole URL, credentials and query included: keep its origin.
QString withOriginsOnly(QString text) {
    static const QRegularExpression url(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.-]*://[^\s"'<>]+)"));
    QString out;
    qsizetype last = 0;
    // Copies the text between matches unchanged and puts the origin in place of each match; the
    // tail after the last match is added below.
    for (auto it = url.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += HttpClient::originOf(QUrl(m.captured()));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// Three significant digits without trailing zeros: 20000 gives "20", 1500 gives "1.5".
QString seconds(int ms) {
    return QString::number(ms / 1000.0, 'g', 3);
}

// What one request has seen so far, shared by its reply's handlers.
struct Transfer {
    QUrl origin; // where the request was sent
    QUrl hop;    // where it is now, after redirects
    QByteArray body;
    qint64 maxBytes = 0;
    int timeoutMs = 0, deadlineMs = 0;
    int redirects = 0; // followed so far
    bool followRedirects = true;
    bool tooLarge = false, pastDeadline = false;
    QString refusal;
};

// The answer's body as it arrives: past the limit the request is aborted.
void drain(QNetworkReply *reply, Transfer &t) {
    while (!t.tooLarge && reply->bytesAvailable() > 0) {
        const qint64 room = t.maxBytes - t.body.size();
        // Reads one byte more than fits, which is how an excess shows. With a limit of 10 and 8
        // bytes held, room is 2 and up to 3 are read; a third byte means too large, and only 2 are
        // kept.
        const QByteArray chunk = reply->read(qMin<qint64>(reply->bytesAvailable(), room + 1));
        if (chunk.isEmpty())
            break;
        if (chunk.size() > room) {
            t.body.append(chunk.constData(), room);
            // Set before abort(), which can run the finished handler inside the call; that handler
            // must already see the flag.
            t.tooLarge = true;
            reply->abort();
            return;
        }
        t.body.append(chunk);
    }
}

HttpResponse result(QNetworkReply *reply, const Transfer &t) {
    HttpResponse r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.headers = reply->rawHeaderPairs();
    r.body = t.body;
    const QString origin = HttpClient::originOf(t.hop);
    // The order of these tests matters. Our own aborts also leave OperationCanceledError on the
    // reply, so refusal, size and deadline come first; otherwise they would be reported as a
    // transfer time-out.
    if (!t.refusal.isEmpty()) {
        r.networkError = true;
        r.error = t.refusal;
    } else if (t.tooLarge) {
        r.networkError = true;
        r.tooLarge = true;
        r.error =
            QStringLiteral("The answer from %1 is larger than %2 KiB").arg(origin).arg(t.maxBytes / 1024);
    } else if (t.pastDeadline) {
        r.networkError = true;
        r.timedOut = true;
        r.error = QStringLiteral("The request to %1 timed out after %2 s without a complete answer")
                      .arg(origin, seconds(t.deadlineMs));
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Nothing else aborts a reply: the transfer time-out did.
        r.networkError = true;
        r.timedOut = true;
        r.error = QStringLiteral("The request to %1 timed out after %2 s without an answer")
                      .arg(HttpClient::originOf(t.origin), seconds(t.timeoutMs));
    } else if (r.status >= 400) {
        // Tested before the general reply error, because Qt reports a 4xx or 5xx as an error too.
        // The body and headers stay in the response for the caller.
        r.httpError = true;
        r.error = QStringLiteral("HTTP/1.1 %1 %2")
                      .arg(r.status)
                      .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    } else if ((r.status < 200 || r.status >= 300) &&
               (reply->error() == QNetworkReply::TooManyRedirectsError || t.redirects > 0)) {
        // Qt ends a redirect loop without an error, the status left at 100 (or the last 3xx).
        r.networkError = true;
        r.error = QStringLiteral("The request to %1 was redirected more than %2 times")
                      .arg(HttpClient::originOf(t.origin))
                      .arg(HttpClient::kMaxRedirects);
    } else if (!t.followRedirects && r.status >= 300 && r.status < 400) {
        // The caller asked to see redirects, so this sets a text but neither error flag; the
        // target can be read from the headers.
        r.error = QStringLiteral("The answer from %1 is a redirect (status %2)").arg(origin).arg(r.status);
    } else if (reply->error() != QNetworkReply::NoError || r.status == 0) {
        // Status 0 means that no HTTP status was received.
        r.networkError = true;
        r.error = withOriginsOnly(reply->errorString());
    } else if (r.status < 200 || r.status >= 300) {
        // Reached, for example, by a 304 when redirects are followed but none was taken.
        r.networkError = true;
        r.error = QStringLiteral("The answer from %1 has status %2, which is not a success")
                      .arg(origin)
                      .arg(r.status);
    }
    return r;
}

// A GET for which this is true is held to the stricter redirect rule of a POST.
bool hasCredentials(const HttpRequest &request) {
    if (!request.url.userInfo().isEmpty())
        return true;
    for (const auto &[name, value] : request.headers)
        if (name.compare("Authorization", Qt::CaseInsensitive) == 0 ||
            name.compare("Cookie", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Returns why a redirect must not be followed, or an empty string when it may. Leaving HTTPS is
// judged from hop to hop, the change of address against the first origin. A plain GET may go from
// http to https, but a Post may not, since the scheme is part of the origin.
QString HttpClient::redirectRefusal(Method method, const QUrl &origin, const QUrl &from, const QUrl &to) {
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Redirect from %1 to %2 refused: it leaves HTTPS")
            .arg(originOf(from), originOf(to));
    if (method == Method::Post && !sameOrigin(origin, to))
        return QStringLiteral(
                   "Redirect from %1 to %2 refused: a form, data or credentials are only sent to the "
                   "address they were meant for")
            .arg(originOf(origin), originOf(to));
    return {};
}

void HttpClient::send(const HttpRequest &request, std::function<void(const HttpResponse &)> done) {
    QNetworkRequest nr(request.url);
    nr.setTransferTimeout(request.timeoutMs);
    // Under the user-verified policy Qt waits at each redirect until redirectAllowed() is emitted,
    // which the handler below does after its check.
    nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                    request.followRedirects ? QNetworkRequest::UserVerifiedRedirectPolicy
                                            : QNetworkRequest::ManualRedirectPolicy);
    nr.setMaximumRedirectsAllowed(kMaxRedirects);
    for (const auto &[name, value] : request.headers)
        nr.setRawHeader(name, value);

    const QByteArray verb = request.verb.toUpper();
    const bool plain =
        (verb == "GET" || verb == "HEAD") && request.body.isEmpty() && !hasCredentials(request);
    // This is the class used for the redirect rule, not the verb sent: a GET with an Authorization
    // header counts as Post, a bare HEAD as Get.
    const Method method = plain ? Method::Get : Method::Post;
    QNetworkReply *reply = verb == "GET" && request.body.isEmpty() ? m_manager->get(nr)
                           : verb == "HEAD"                        ? m_manager->head(nr)
                                            : m_manager->sendCustomRequest(nr, verb, request.body);
    // Back-pressure: Qt holds at most about the limit unread (at least 64 KiB, at most 4 MiB, so
    // that the network thread does not stop and start for every piece).
    reply->setReadBufferSize(std::clamp<qint64>(request.maxBytes + 1, 64 * 1024, 4 * 1024 * 1024));

    auto t = std::make_shared<Transfer>();
    t->origin = t->hop = request.url;
    // A negative limit becomes 0, which admits an empty body only.
    t->maxBytes = qMax<qint64>(0, request.maxBytes);
    t->timeoutMs = request.timeoutMs;
    t->deadlineMs = request.deadlineMs;
    t->followRedirects = request.followRedirects;

    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, method, t](const QUrl &target) {
        // A relative target is resolved against the current hop, not the first address; an
        // absolute one is unchanged.
        const QUrl to = t->hop.resolved(target);
        const QString refusal = redirectRefusal(method, t->origin, t->hop, to);
        if (!refusal.isEmpty()) {
            t->refusal = refusal;
            reply->abort();
            return;
        }
        // Moved only after the check, so the next redirect is judged from here and later messages
        // name this host.
        t->hop = to;
        ++t->redirects;
        emit reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, t] {
        // A declared length past the limit is refused before any of it is read.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A redirect's own body is not the answer, and a HEAD reply declares the length of a body
        // that does not follow, so neither is refused for its length.
        if ((status < 300 || status >= 400) && reply->operation() != QNetworkAccessManager::HeadOperation &&
            length.isValid() && length.toLongLong() > t->maxBytes) {
            t->tooLarge = true;
            reply->abort();
        } else if (length.isValid() && length.toLongLong() > t->body.capacity()) {
            t->body.reserve(qsizetype(length.toLongLong())); // one buffer, within the limit
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, t] { drain(reply, *t); });
    // The deadline bounds the whole exchange, redirects included, while the transfer time-out only
    // runs out when no data moves. Zero or less means no deadline. As a child of the reply, the
    // timer goes with it.
    if (request.deadlineMs > 0) {
        auto *deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, reply, [reply, t] {
            t->pastDeadline = true;
            reply->abort();
        });
        deadline->start(request.deadlineMs);
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, t, done = std::move(done)] {
        // Takes in what arrived since the last readyRead. After one of our own aborts the body is
        // left as it stands.
        if (!t->tooLarge && !t->pastDeadline && t->refusal.isEmpty())
            drain(reply, *t);
        const HttpResponse r = result(reply, *t);
        // Deferred, because this runs inside one of the reply's own signals. The response holds
        // its own data, so done() does not need the reply.
        reply->deleteLater();
        done(r);
    });
}

toolkit::Pending<HttpResponse> HttpClient::send(const HttpRequest &request) {
    toolkit::Pending<HttpResponse> pending;
    // Failures are set as results as well, so whoever waits must look at the response's error
    // fields.
    send(request, [pending](const HttpResponse &r) { pending.set(r); });
    return pending;
}

namespace {

// Leaves the verb at HttpRequest's default; formRequest() starts from this and then sets its own.
HttpRequest getRequest(const QUrl &url, const HttpLimits &limits) {
    HttpRequest r;
    r.url = url;
    r.timeoutMs = limits.timeoutMs;
    r.deadlineMs = limits.deadlineMs;
    r.maxBytes = limits.maxBytes;
    return r;
}

HttpRequest formRequest(const QUrl &url, const FormFields &fields, const HttpLimits &limits) {
    HttpRequest r = getRequest(url, limits);
    r.verb = "POST";
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    r.body = HttpClient::encodeForm(fields);
    return r;
}

// Replaces the transfer time-out alone; the deadline and size limit keep the HttpLimits defaults.
HttpLimits withTimeout(int timeoutMs) {
    HttpLimits limits;
    limits.timeoutMs = timeoutMs;
    return limits;
}

} // namespace

void HttpClient::get(const QUrl &url, const HttpLimits &limits,
                     std::function<void(const HttpResponse &)> done) {
    send(getRequest(url, limits), std::move(done));
}

void HttpClient::get(const QUrl &url, std::function<void(const HttpResponse &)> done, int timeoutMs) {
    get(url, withTimeout(timeoutMs), std::move(done));
}

void HttpClient::postForm(const QUrl &url, const FormFields &fields, const HttpLimits &limits,
                          std::function<void(const HttpResponse &)> done) {
    send(formRequest(url, fields, limits), std::move(done));
}

void HttpClient::postForm(const QUrl &url, const FormFields &fields,
                          std::function<void(const HttpResponse &)> done, int timeoutMs) {
    postForm(url, fields, withTimeout(timeoutMs), std::move(done));
}

toolkit::Pending<HttpResponse> HttpClient::get(const QUrl &url, const HttpLimits &limits) {
    return send(getRequest(url, limits));
}

toolkit::Pending<HttpResponse> HttpClient::get(const QUrl &url, int timeoutMs) {
    return get(url, withTimeout(timeoutMs));
}

toolkit::Pending<HttpResponse> HttpClient::postForm(const QUrl &url, const FormFields &fields,
                                                    const HttpLimits &limits) {
    return send(formRequest(url, fields, limits));
}

// Goes through the limits form, so a bare time-out still gets the default deadline and size limit.
toolkit::Pending<HttpResponse> HttpClient::postForm(const QUrl &url, const FormFields &fields,
                                                    int timeoutMs) {
    return postForm(url, fields, withTimeout(timeoutMs));
}

} // namespace platform
