// SPDX-License-Identifier: MIT
#include "scenekit/net/http_delivery.h"

#include <algorithm>

#include "scenekit/base/service.h"
#include "scenekit/base/trace.h"
#include "scenekit/scheduler/scheduler.h"

namespace scenekit {
namespace {

const ScheduleKey kDeliveryKey = "http-delivery";

// The scheduler keys timers by target object; the client is not a Ref, so it gets one.
class TimerOwner : public Ref {};

}  // namespace

HttpDelivery::HttpDelivery(HttpClient& client)
    : client_(client), timerOwner_(RefPtr<Ref>::adopt(new TimerOwner)) {}

HttpDelivery::~HttpDelivery() {
    // Only the scheduler still provided can be touched; one that went with its director is gone.
    if (scheduler_ && Service<Scheduler>::get() == scheduler_)
        scheduler_->unschedule(timerOwner_.get(), kDeliveryKey);
}

void HttpDelivery::ensureScheduled() {
    Scheduler* scheduler = Service<Scheduler>::get();
    if (!scheduler) return;  // no engine clock yet: the host calls dispatchResponses()
    // isScheduled also catches a new scheduler that happens to live where the old one did.
    if (scheduler == scheduler_ && scheduler->isScheduled(timerOwner_.get(), kDeliveryKey)) return;
    scheduler->schedule(
        timerOwner_.get(), kDeliveryKey, [this](float) { dispatch(); }, 0, kRepeatForever, 0,
        false);
    scheduler_ = scheduler;
}

HttpDelivery::Id HttpDelivery::track(HttpRequest* request) {
    const Id id = nextId_++;
    pending_.emplace(id, request);
    {
        std::lock_guard lock(mutex_);
        inFlight_.insert(id);
    }
    trace("http", std::string(request->method()) + " " + request->url());
    ensureScheduled();
    // Counted from the tick the request went out in; one sent between ticks belongs to the next.
    if (latencyTicks_ > 0) due_.emplace(id, now() + latencyTicks_ + (betweenTicks() ? 1 : 0));
    return id;
}

void HttpDelivery::setFixedLatency(unsigned ticks, std::chrono::milliseconds patience) {
    latencyTicks_ = ticks;
    patience_ = patience;
}

void HttpDelivery::finish(Id id, HttpResult result) {
    {
        std::lock_guard lock(mutex_);
        if (inFlight_.erase(id) == 0) return;  // cancelled meanwhile
        finished_.emplace_back(id, std::move(result));
    }
    finishedOne_.notify_all();
}

bool HttpDelivery::waitForAll(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return finishedOne_.wait_for(lock, timeout, [this] { return inFlight_.empty(); });
}

bool HttpDelivery::betweenTicks() const {
    const Scheduler* scheduler = Service<Scheduler>::get();
    return scheduler && !scheduler->isTicking();
}

std::uint64_t HttpDelivery::now() const {
    const Scheduler* scheduler = Service<Scheduler>::get();
    return scheduler ? scheduler->tickCount() : ticks_;
}

void HttpDelivery::dispatch() {
    ++ticks_;
    if (latencyTicks_ > 0) {
        dispatchDue();
        return;
    }
    std::vector<std::pair<Id, HttpResult>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(finished_);
    }
    for (auto& [id, result] : batch) deliver(id, std::move(result));
}

void HttpDelivery::dispatchDue() {
    std::vector<Id> due;
    for (const auto& [id, tick] : due_) {
        if (tick > now()) break;  // later ids were sent later and are due later
        due.push_back(id);
    }
    for (Id id : due) {
        // Looked up one by one: a call-back may cancel the rest.
        if (due_.erase(id) == 0 || !pending_.contains(id)) continue;
        deliver(id, takeResult(id));
    }
}

HttpResult HttpDelivery::takeResult(Id id) {
    std::unique_lock lock(mutex_);
    auto finishedAt = [this, id] {
        return std::find_if(finished_.begin(), finished_.end(),
                            [id](const auto& f) { return f.first == id; });
    };
    finishedOne_.wait_for(lock, patience_, [&] { return finishedAt() != finished_.end(); });
    if (auto it = finishedAt(); it != finished_.end()) {
        HttpResult result = std::move(it->second);
        finished_.erase(it);
        return result;
    }
    inFlight_.erase(id);  // an answer that comes after all is dropped
    HttpResult late;
    late.error = "no answer within " + std::to_string(patience_.count()) + " ms";
    return late;
}

void HttpDelivery::deliver(Id id, HttpResult result) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;  // cancelled by an earlier call-back
    RefPtr<HttpRequest> request = std::move(it->second);
    pending_.erase(it);
    trace("http", "done " + std::to_string(result.code));
    auto response = RefPtr<HttpResponse>::adopt(new HttpResponse(request, std::move(result)));
    if (request->callback()) request->callback()(&client_, response.get());
}

void HttpDelivery::cancelAll() {
    {
        std::lock_guard lock(mutex_);
        inFlight_.clear();
        finished_.clear();
    }
    // Moved out first: releasing a target may run code that sends again.
    auto dropped = std::move(pending_);
    pending_.clear();
    due_.clear();
}

}  // namespace scenekit
