// SPDX-License-Identifier: MIT
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "scenekit/base/ref.h"

namespace scenekit {

using ScheduleFunc = std::function<void(float elapsed)>;
using ScheduleKey = std::string;

inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

// A key that names a member function, so that scheduling the same function twice finds one timer.
template <class T>
ScheduleKey scheduleKey(void (T::*fn)(float)) {
    ScheduleKey key(sizeof(fn), '\0');
    std::memcpy(key.data(), &fn, sizeof(fn));
    return key;
}

// The clock of the engine: per-frame update functions and custom timers, one tick per frame.
// Within a tick the updates run first (by priority, then in order of scheduling), then the timers
// in the order they were added. Targets are held while their functions run, so a call-back may
// remove its own node safely.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls fn after `delay`, then every `interval` (0 = every tick), `repeat` more times
    // (kRepeatForever for ever). A key already scheduled on the target only changes its interval.
    void schedule(Ref* target, const ScheduleKey& key, ScheduleFunc fn, float interval,
                  unsigned repeat, float delay, bool paused);
    void scheduleOnce(Ref* target, const ScheduleKey& key, ScheduleFunc fn, float delay,
                      bool paused) {
        schedule(target, key, std::move(fn), 0, 0, delay, paused);
    }
    void unschedule(Ref* target, const ScheduleKey& key);
    bool isScheduled(Ref* target, const ScheduleKey& key) const;

    void scheduleUpdate(Ref* target, int priority, bool paused, ScheduleFunc fn);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);  // timers and update
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    void tick(float dt);
    // Ticks begun so far (the one running counts), and whether one is running now.
    std::uint64_t tickCount() const { return ticks_; }
    bool isTicking() const { return ticking_; }

    std::size_t timerCount() const;

private:
    struct Timer {
        Ref* target;
        ScheduleKey key;
        ScheduleFunc fn;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0;
        unsigned timesFired = 0;
        bool useDelay;
        bool dead = false;
    };
    struct Update {
        Ref* target;
        int priority;
        unsigned long order;
        ScheduleFunc fn;
        bool dead = false;
    };

    Timer* findTimer(Ref* target, const ScheduleKey& key);
    const Timer* findTimer(Ref* target, const ScheduleKey& key) const;
    void notePaused(Ref* target, bool paused);
    bool fireTimer(Timer& timer, float dt);  // false once the timer is used up
    void compact();

    std::vector<Timer> timers_;
    std::vector<Update> updates_;
    std::unordered_map<Ref*, bool> paused_;  // targets with timers or updates
    unsigned long nextOrder_ = 0;
    bool ticking_ = false;
    std::uint64_t ticks_ = 0;
    bool needsCompact_ = false;  // something was marked dead
};

}  // namespace scenekit
