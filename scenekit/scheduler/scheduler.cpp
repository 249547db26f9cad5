// SPDX-License-Identifier: MIT
#include "scenekit/scheduler/scheduler.h"

#include <algorithm>

#include "scenekit/base/timing.h"

namespace scenekit {

// Drives time-based call-backs: a tick passes its time step to the live, unpaused updates, then
// lets the unpaused timers add it up and fire when due. Removal marks entries dead, and compact
// erases them at once outside a tick or at the end of a running one, so the index loops in tick
// keep their positions while call-backs unschedule things. Lookups skip dead entries, so a key can
// be scheduled again right after its removal. Pause flags are kept per target and shared by its
// updates and timers.
Scheduler::Timer* Scheduler::findTimer(Ref* target, const ScheduleKey& key) {
    for (Timer& t : timers_)
        if (!t.dead && t.target == target && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(Ref* target, const ScheduleKey& key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, key);
}

void Scheduler::notePaused(Ref* target, bool paused) {
    // The first schedule of a target decides whether it starts paused.
    paused_.try_emplace(target, paused);
}

void Scheduler::schedule(Ref* target, const ScheduleKey& key, ScheduleFunc fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    interval = sanitizeDuration(interval);
    delay = sanitizeDuration(delay);
    if (Timer* existing = findTimer(target, key)) {
        // The new fn, repeat, delay and paused are dropped. The time already elapsed stays, so a
        // shorter interval can make the timer due on the next tick.
        existing->interval = interval;
        return;
    }
    notePaused(target, paused);
    // Without a delay the first call waits for one interval: delay 0 and interval 2 fire once 2
    // has elapsed, not at once.
    timers_.push_back(Timer{target, key, std::move(fn), interval, repeat, delay, 0, 0, delay > 0});
}

void Scheduler::unschedule(Ref* target, const ScheduleKey& key) {
    if (Timer* t = findTimer(target, key)) t->dead = true;
    needsCompact_ = true;
    if (!ticking_) compact();
}

bool Scheduler::isScheduled(Ref* target, const ScheduleKey& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, ScheduleFunc fn) {
    // A target has one live update at most; a second call changes nothing, not even the priority.
    for (const Update& u : updates_)
        if (!u.dead && u.target == target) return;
    notePaused(target, paused);
    Update update{target, priority, nextOrder_++, std::move(fn)};
    auto at = std::upper_bound(
        updates_.begin(), updates_.end(), update, [](const Update& a, const Update& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    updates_.insert(at, std::move(update));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (Update& u : updates_)
        if (u.target == target) u.dead = true;
    needsCompact_ = true;
    if (!ticking_) compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.dead = true;
    for (Update& u : updates_)
        if (u.target == target) u.dead = true;
    // Not left to compact: during a tick the dead entries are still in the vectors, and a
    // call-back that schedules this target again must get its own paused value through notePaused.
    paused_.erase(target);
    needsCompact_ = true;
    if (!ticking_) compact();
}

void Scheduler::unscheduleAll() {
    for (Timer& t : timers_) t.dead = true;
    for (Update& u : updates_) u.dead = true;
    paused_.clear();
    needsCompact_ = true;
    if (!ticking_) compact();
}

void Scheduler::pauseTarget(Ref* target) {
    // Also creates a flag for a target with nothing scheduled yet, which notePaused then leaves as
    // it is.
    paused_[target] = true;
}
void Scheduler::resumeTarget(Ref* target) {
    if (auto it = paused_.find(target); it != paused_.end()) it->second = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

bool Scheduler::fireTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    const bool forever = timer.repeat == kRepeatForever;
    auto fire = [&](float elapsed) {
        // The timer may be removed (or the vector grown) by its own call-back: copy what we need.
        ScheduleFunc fn = timer.fn;
        RefPtr<Ref> hold(timer.target);
        fn(elapsed);
    };
    // Index-based access: `timer` may dangle after a call-back grows the vector, so callers pass
    // a fresh reference each tick and we touch it only before firing.
    if (timer.useDelay) {
        // The epsilon lets a sum that rounding left a hair short of the delay fire now instead of
        // a tick late.
        if (timer.elapsed + kTimeEpsilon < timer.delay) return true;
        const float elapsed = timer.elapsed;
        // The overshoot counts towards the first interval: with delay 1 and ticks of 0.4 the timer
        // fires at 1.2 and starts the interval with 0.2.
        timer.elapsed -= timer.delay;
        timer.useDelay = false;
        const unsigned fired = ++timer.timesFired;
        const unsigned repeat = timer.repeat;
        fire(elapsed);
        // The first call is not a repeat: with repeat 2, calls 1 and 2 return true and call 3
        // returns false.
        return forever || fired <= repeat;
    }
    if (timer.elapsed + kTimeEpsilon < timer.interval) return true;
    const float elapsed = timer.elapsed;
    // A timer fires at most once per tick and carries the rest over: interval 0.1 and a tick of
    // 0.35 give one call and leave 0.25, so the next tick fires again.
    timer.elapsed = timer.interval > 0 ? std::max(0.0f, timer.elapsed - timer.interval) : 0.0f;
    const unsigned fired = ++timer.timesFired;
    const unsigned repeat = timer.repeat;
    fire(elapsed);
    return forever || fired <= repeat;
}

void Scheduler::tick(float dt) {
    dt = sanitizeDuration(dt);
    ++ticks_;
    ticking_ = true;
    // Entries added during this tick wait for the next one.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].dead || isTargetPaused(updates_[i].target)) continue;
        ScheduleFunc fn = updates_[i].fn;
        RefPtr<Ref> hold(updates_[i].target);
        fn(dt);
    }
    const std::size_t timerCountAtStart = timers_.size();
    for (std::size_t i = 0; i < timerCountAtStart; ++i) {
        if (timers_[i].dead || isTargetPaused(timers_[i].target)) continue;
        Ref* target = timers_[i].target;
        // Copied because the call-back may grow timers_ and move its elements; target is merely
        // compared afterwards, not dereferenced.
        const ScheduleKey key = timers_[i].key;
        const bool keep = fireTimer(timers_[i], dt);
        // Looks the entry up again by index, since a call-back may have marked it dead or changed
        // the vector.
        if (!keep && i < timers_.size() && !timers_[i].dead && timers_[i].target == target &&
            timers_[i].key == key) {
            timers_[i].dead = true;
            needsCompact_ = true;
        }
    }
    ticking_ = false;
    if (needsCompact_) compact();  // most ticks remove nothing
}

void Scheduler::compact() {
    needsCompact_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(updates_, [](const Update& u) { return u.dead; });
    // Forget pause flags of targets that have nothing scheduled any more.
    std::erase_if(paused_, [this](const auto& entry) {
        Ref* target = entry.first;
        return std::none_of(timers_.begin(), timers_.end(),
                            [target](const Timer& t) { return t.target == target; }) &&
               std::none_of(updates_.begin(), updates_.end(),
                            [target](const Update& u) { return u.target == target; });
    });
}

}  // namespace scenekit
