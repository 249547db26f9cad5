#include "scenekit/net/http_delivery.h"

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
    return id;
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

void HttpDelivery::dispatch() {
    std::vector<std::pair<Id, HttpResult>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(finished_);
    }
    for (auto& [id, result] : batch) {
        // Looked up one by one: a call-back may cancel the rest.
        auto it = pending_.find(id);
        if (it == pending_.end()) continue;
        RefPtr<HttpRequest> request = std::move(it->second);
        pending_.erase(it);
        trace("http", "done " + std::to_string(result.code));
        auto response = RefPtr<HttpResponse>::adopt(new HttpResponse(request, std::move(result)));
        if (request->callback()) request->callback()(&client_, response.get());
    }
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
}

}  // namespace scenekit
