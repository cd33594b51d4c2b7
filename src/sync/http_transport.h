#pragma once

#include "sync/caldav_client.h"

namespace platform {
class HttpClient;
}

namespace davsync {

// WebDAV requests carried by the app's HTTP client, each bounded: 30 s without data, 3 minutes in
// all, 32 MB of answer (a multistatus of tens of thousands of ETags).
DavTransport HttpTransport(platform::HttpClient &http);

} // namespace davsync
