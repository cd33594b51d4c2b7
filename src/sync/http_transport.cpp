/*
 * Adapts the HTTP client to the DavTransport signature, copying a DavRequest into the client's
 * request type and its response back into a DavReply.
 */
#include "sync/http_transport.h"

#include "platform/http_client.h"

namespace davsync {

DavTransport HttpTransport(platform::HttpClient &http) {
    // The client is captured by reference, so it must outlive the returned transport and any
    // CalDavClient that holds it.
    return [&http](const DavRequest &request, std::function<void(const DavReply &)> done) {
        platform::HttpRequest r;
        r.verb = request.verb;
        r.url = request.url;
        for (const auto &h : request.headers)
            r.headers.append(h);
        r.body = request.body;
        r.followRedirects = request.followRedirects;
        r.timeoutMs = 30'000;
        r.deadlineMs = 180'000;
        r.maxBytes = qint64(32) << 20;
        http.send(r, [done = std::move(done)](const platform::HttpResponse &response) {
            DavReply reply;
            reply.status = response.status;
            reply.networkError = response.networkError;
            reply.error = response.error;
            reply.body = response.body;
            // ETag and Location are the only response headers passed on.
            reply.etag = response.header("ETag");
            reply.location = response.header("Location");
            done(reply);
        });
    };
}

} // namespace davsync
