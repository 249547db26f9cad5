// SPDX-License-Identifier: MIT
#include "scenekit/net/recording_http_client.h"

#include "scenekit/base/log.h"

namespace scenekit {

// Records each request, then tracks and finishes it within the same call, so its answer waits in
// the delivery for a later dispatch.
void RecordingHttpClient::send(HttpRequest* request) {
    if (!request) {
        log("http: send without a request");
        return;
    }
    sent_.push_back({request->method(), request->url(), request->requestData(), request->tag()});
    const HttpDelivery::Id id = delivery_.track(request);
    if (!isHttpUrl(request->url())) {
        // Tracked before it is refused, so the failure too reaches the call-back through dispatch.
        delivery_.finish(
            id, {false, 0, {}, {}, "only http and https URLs are sent: " + request->url()});
        return;
    }
    delivery_.finish(id, answer_);
}

}  // namespace scenekit
