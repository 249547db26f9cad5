// SPDX-License-Identifier: MIT
#include "hosts/web/web_http_client.h"

#include "scenekit/base/log.h"

namespace web {

void WebHttpClient::send(scenekit::HttpRequest* request) {
    if (!request) {
        scenekit::log("http: send without a request");
        return;
    }
    if (stopped_) {
        scenekit::log("http: client shut down, not sending %s", request->url().c_str());
        return;
    }
    // Tracked before the URL check, so a refused request also gets its answer through the
    // delivery.
    const scenekit::HttpDelivery::Id id = delivery_.track(request);
    if (!scenekit::isHttpUrl(request->url())) {
        delivery_.finish(
            id, {false, 0, {}, {}, "only http and https URLs are sent: " + request->url()});
        return;
    }
    // The page's answer must carry this id, which is how the delivery finds the request again.
    fetcher_.fetch(id, *request);
}

void WebHttpClient::answer(std::uint64_t id, scenekit::HttpResult result) {
    if (!stopped_) delivery_.finish(id, std::move(result));
}

void WebHttpClient::shutdown() {
    // Set before cancelling, so a send or answer made during cancelAll is already turned away.
    stopped_ = true;
    delivery_.cancelAll();
}

}  // namespace web
