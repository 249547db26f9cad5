// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "scenekit/base/ref.h"
#include "scenekit/net/http_response.h"

namespace scenekit {

class HttpClient;
class Scheduler;

// The engine-thread half of an HTTP client: holds each pending request (and so its call-back
// target), takes results from any thread and delivers them, in the order they finished, from a
// timer it keeps on the Scheduler service (every tick). The timer is set up on send, so a client
// that outlives one director finds the next one's scheduler.
class HttpDelivery {
public:
    using Id = std::uint64_t;

    explicit HttpDelivery(HttpClient& client);
    ~HttpDelivery();
    HttpDelivery(const HttpDelivery&) = delete;
    HttpDelivery& operator=(const HttpDelivery&) = delete;

    Id track(HttpRequest* request);         // engine thread; traces `http METHOD URL`
    void finish(Id id, HttpResult result);  // any thread; ignored for a cancelled request
    void dispatch();                        // engine thread; traces `http done STATUS`
    void cancelAll();                       // engine thread; no call-back is called
    // Engine thread: until every tracked request is finished or `timeout` passed; true if all are.
    bool waitForAll(std::chrono::milliseconds timeout);
    std::size_t pendingCount() const { return pending_.size(); }

    // A fixed simulated latency instead of the network's own (0 ticks: off). Every answer is then
    // delivered `ticks` scheduler ticks after the tick its request was sent in (a request sent
    // between ticks counts as sent in the next one), in the order they were sent, however fast it
    // really came: the delivery waits for it, up to `patience` of real time, and an answer that has
    // not come by then is delivered as a failure (a late one is dropped). For hosts whose runs must
    // come out the same on any machine, such as the simulator.
    void setFixedLatency(unsigned ticks, std::chrono::milliseconds patience);

private:
    void ensureScheduled();
    void deliver(Id id, HttpResult result);
    void dispatchDue();
    HttpResult takeResult(Id id);  // waits for it up to patience_
    std::uint64_t now() const;     // the scheduler's ticks
    bool betweenTicks() const;

    HttpClient& client_;
    std::map<Id, RefPtr<HttpRequest>> pending_;  // engine thread only
    Id nextId_ = 1;
    RefPtr<Ref> timerOwner_;
    Scheduler* scheduler_ = nullptr;
    unsigned latencyTicks_ = 0;
    std::chrono::milliseconds patience_{0};
    std::uint64_t ticks_ = 0;          // deliveries so far, the clock when there is no scheduler
    std::map<Id, std::uint64_t> due_;  // with a fixed latency: the tick each request is due

    std::mutex mutex_;
    std::condition_variable finishedOne_;
    std::set<Id> inFlight_;                            // tracked, not finished; guarded by mutex_
    std::vector<std::pair<Id, HttpResult>> finished_;  // guarded by mutex_
};

}  // namespace scenekit
