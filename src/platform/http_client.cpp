#include "platform/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

HttpClient::HttpClient() : m_manager(new QNetworkAccessManager) {}

HttpClient::~HttpClient() { delete m_manager; }

QByteArray HttpClient::encodeForm(const FormFields &fields) {
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void HttpClient::watch(QNetworkReply *reply, std::function<void(const HttpResponse &)> done) {
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        HttpResponse r;
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.body = reply->readAll();
        if (r.status >= 400) {
            r.httpError = true;
            r.error = QStringLiteral("HTTP/1.1 %1 %2")
                          .arg(r.status)
                          .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        } else if (reply->error() != QNetworkReply::NoError || r.status == 0) {
            r.networkError = true;
            r.error = reply->errorString();
        }
        reply->deleteLater();
        done(r);
    });
}

void HttpClient::get(const QUrl &url, std::function<void(const HttpResponse &)> done, int timeoutMs) {
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    watch(m_manager->get(request), std::move(done));
}

void HttpClient::postForm(const QUrl &url, const FormFields &fields, std::function<void(const HttpResponse &)> done,
                          int timeoutMs) {
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    watch(m_manager->post(request, encodeForm(fields)), std::move(done));
}

toolkit::Pending<HttpResponse> HttpClient::get(const QUrl &url, int timeoutMs) {
    toolkit::Pending<HttpResponse> pending;
    get(url, [pending](const HttpResponse &r) { pending.set(r); }, timeoutMs);
    return pending;
}

toolkit::Pending<HttpResponse> HttpClient::postForm(const QUrl &url, const FormFields &fields, int timeoutMs) {
    toolkit::Pending<HttpResponse> pending;
    postForm(url, fields, [pending](const HttpResponse &r) { pending.set(r); }, timeoutMs);
    return pending;
}

} // namespace platform
