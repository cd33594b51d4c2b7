#include "platform/http_client.h"

#include <memory>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

HttpClient::HttpClient() : m_manager(new QNetworkAccessManager) {}

HttpClient::~HttpClient() {
    delete m_manager;
}

QByteArray HttpClient::encodeForm(const FormFields &fields) {
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

namespace {

// scheme://host:port, without path or query (which may carry keys).
QString originOf(const QUrl &url) {
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

bool sameOrigin(const QUrl &a, const QUrl &b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

const char *const kRefusedProperty = "vextornRedirectRefused";

} // namespace

QString HttpClient::redirectRefusal(Method method, const QUrl &origin, const QUrl &from, const QUrl &to) {
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Redirect from %1 to %2 refused: it leaves HTTPS")
            .arg(originOf(from), originOf(to));
    if (method == Method::Post && !sameOrigin(origin, to))
        return QStringLiteral(
                   "Redirect from %1 to %2 refused: a form is only sent to the address it was meant for")
            .arg(originOf(origin), originOf(to));
    return {};
}

void HttpClient::watch(QNetworkReply *reply, Method method, int timeoutMs,
                       std::function<void(const HttpResponse &)> done) {
    const QUrl origin = reply->request().url();
    auto hop = std::make_shared<QUrl>(origin);
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [reply, method, origin, hop](const QUrl &target) {
                         const QUrl to = hop->resolved(target);
                         const QString refusal = redirectRefusal(method, origin, *hop, to);
                         if (!refusal.isEmpty()) {
                             reply->setProperty(kRefusedProperty, refusal);
                             reply->abort();
                             return;
                         }
                         *hop = to;
                         emit reply->redirectAllowed();
                     });
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, origin, timeoutMs, done = std::move(done)] {
            HttpResponse r;
            r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.body = reply->readAll();
            const QString refusal = reply->property(kRefusedProperty).toString();
            if (!refusal.isEmpty()) {
                r.networkError = true;
                r.error = refusal;
            } else if (r.status >= 400) {
                r.httpError = true;
                r.error = QStringLiteral("HTTP/1.1 %1 %2")
                              .arg(r.status)
                              .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
            } else if (reply->error() == QNetworkReply::OperationCanceledError) {
                // Nothing else aborts a reply: the transfer time-out did.
                r.networkError = true;
                r.timedOut = true;
                r.error = QStringLiteral("The request to %1 timed out after %2 s without an answer")
                              .arg(originOf(origin), QString::number(timeoutMs / 1000.0, 'g', 3));
            } else if (reply->error() != QNetworkReply::NoError || r.status == 0) {
                r.networkError = true;
                r.error = reply->errorString();
            }
            reply->deleteLater();
            done(r);
        });
}

namespace {

QNetworkRequest makeRequest(const QUrl &url, int timeoutMs) {
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(HttpClient::kMaxRedirects);
    return request;
}

} // namespace

void HttpClient::get(const QUrl &url, std::function<void(const HttpResponse &)> done, int timeoutMs) {
    watch(m_manager->get(makeRequest(url, timeoutMs)), Method::Get, timeoutMs, std::move(done));
}

void HttpClient::postForm(const QUrl &url, const FormFields &fields,
                          std::function<void(const HttpResponse &)> done, int timeoutMs) {
    QNetworkRequest request = makeRequest(url, timeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    watch(m_manager->post(request, encodeForm(fields)), Method::Post, timeoutMs, std::move(done));
}

toolkit::Pending<HttpResponse> HttpClient::get(const QUrl &url, int timeoutMs) {
    toolkit::Pending<HttpResponse> pending;
    get(
        url, [pending](const HttpResponse &r) { pending.set(r); }, timeoutMs);
    return pending;
}

toolkit::Pending<HttpResponse> HttpClient::postForm(const QUrl &url, const FormFields &fields,
                                                    int timeoutMs) {
    toolkit::Pending<HttpResponse> pending;
    postForm(
        url, fields, [pending](const HttpResponse &r) { pending.set(r); }, timeoutMs);
    return pending;
}

} // namespace platform
