// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scenekit/net/http_client.h"
#include "scenekit/net/http_delivery.h"

namespace scenekit {

// Time limits of one request: to connect, and for the whole exchange.
struct HttpTimeouts {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds total{30'000};
};

// The HTTP client over libcurl: one worker thread, started by the first send, runs every
// transfer at once on a multi handle. Redirects are not followed (a 3xx is an answer).
// Shutting down (also by the destructor) wakes the worker at once, even mid-transfer, drops what
// is pending without calling back and joins the worker; the client sends nothing after that.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpTimeouts timeouts = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest* request) override;
    void shutdown() override;
    void dispatchResponses() override { delivery_.dispatch(); }
    bool waitForAnswers(std::chrono::milliseconds timeout) override {
        return delivery_.waitForAll(timeout);
    }

    std::size_t pendingCount() const { return delivery_.pendingCount(); }
    // See HttpDelivery::setFixedLatency.
    void setFixedLatency(unsigned ticks, std::chrono::milliseconds patience) {
        delivery_.setFixedLatency(ticks, patience);
    }

private:
    struct Job {
        HttpDelivery::Id id;
        bool post;
        std::string url;
        std::string body;
        std::vector<std::string> headers;
    };
    struct Transfer;

    void run();                                                                   // the worker
    void startTransfer(Job job, std::vector<std::unique_ptr<Transfer>>& active);  // worker

    const HttpTimeouts timeouts_;
    HttpDelivery delivery_;
    std::thread worker_;
    bool stopped_ = false;  // engine thread

    std::mutex mutex_;
    std::deque<Job> jobs_;   // guarded by mutex_
    bool stopping_ = false;  // guarded by mutex_
    void* multi_ = nullptr;  // CURLM*, made before the worker starts and freed after it ends
};

}  // namespace scenekit
