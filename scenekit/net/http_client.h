// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include "scenekit/net/http_request.h"
#include "scenekit/net/http_response.h"

namespace scenekit {

// Sends HTTP requests without blocking the engine. Every request that is sent gets exactly one
// answer, on the engine thread, from an engine tick after send() returned, unless the client is
// shut down first: shutting down cancels what is pending and those call-backs are never called.
// Only http and https URLs are sent; any other URL is answered with a failure. Traced as
// `http GET URL` (or POST) when sent and `http done STATUS` when delivered (0 when no HTTP answer
// came). Engine thread only; hosts provide one through Service<HttpClient>.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual void send(HttpRequest* request) = 0;
    virtual void shutdown() = 0;
    // Delivers the answers that have arrived. The client calls this on every tick of the
    // Scheduler service; a host without one calls it itself.
    virtual void dispatchResponses() = 0;
    // Blocks until every request sent so far has its answer waiting for delivery (which is still
    // done by a tick), or `timeout` passed; true when none is in flight any more. For hosts whose
    // runs must not depend on how fast the network answers, such as the simulator.
    virtual bool waitForAnswers(std::chrono::milliseconds timeout) = 0;
};

}  // namespace scenekit
