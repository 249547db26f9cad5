// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>

#include "scenekit/net/http_client.h"
#include "scenekit/net/http_delivery.h"

namespace web {

// What sends a request from the page (fetch), answering through WebHttpClient::answer.
class Fetcher {
public:
    virtual ~Fetcher() = default;
    virtual void fetch(std::uint64_t id, const scenekit::HttpRequest& request) = 0;
};

// The engine's HTTP client in the browser: the page sends, the engine's delivery hands each answer
// to its call-back on a later tick. Nothing is sent after shutdown, and answers that come after it
// are dropped.
class WebHttpClient : public scenekit::HttpClient {
public:
    explicit WebHttpClient(Fetcher& fetcher) : fetcher_(fetcher), delivery_(*this) {}

    void send(scenekit::HttpRequest* request) override;
    void shutdown() override;
    void dispatchResponses() override { delivery_.dispatch(); }
    // A page cannot block: true only when nothing is in flight.
    bool waitForAnswers(std::chrono::milliseconds) override {
        return delivery_.pendingCount() == 0;
    }

    void answer(std::uint64_t id, scenekit::HttpResult result);
    std::size_t pendingCount() const { return delivery_.pendingCount(); }

private:
    Fetcher& fetcher_;
    scenekit::HttpDelivery delivery_;
    bool stopped_ = false;
};

}  // namespace web
