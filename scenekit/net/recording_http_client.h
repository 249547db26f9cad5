// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "scenekit/net/http_client.h"
#include "scenekit/net/http_delivery.h"

namespace scenekit {

// The HTTP client of the simulator and the tests when nothing is to leave the machine: it sends
// nothing, remembers what was asked and answers every http/https request with the set answer
// (by default 200 with an empty body) on a later tick, traced like the real client.
class RecordingHttpClient : public HttpClient {
public:
    struct Sent {
        std::string method;
        std::string url;
        std::string body;
        std::string tag;
    };

    RecordingHttpClient() : delivery_(*this) {}
    ~RecordingHttpClient() override { shutdown(); }

    void send(HttpRequest* request) override;
    void shutdown() override { delivery_.cancelAll(); }
    void dispatchResponses() override { delivery_.dispatch(); }
    bool waitForAnswers(std::chrono::milliseconds) override { return true; }  // answered at once

    void setAnswer(HttpResult answer) { answer_ = std::move(answer); }
    const std::vector<Sent>& sent() const { return sent_; }
    std::size_t pendingCount() const { return delivery_.pendingCount(); }

private:
    HttpDelivery delivery_;
    HttpResult answer_{true, 200, {}, {}, {}};
    std::vector<Sent> sent_;
};

}  // namespace scenekit
