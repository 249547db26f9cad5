// SPDX-License-Identifier: MIT
#include "scenekit/actions/repeat.h"

#include <algorithm>

#include "scenekit/base/log.h"
#include "scenekit/base/timing.h"

namespace scenekit {

// Runs an inner action again and again, a set number of times or without end. The counted form is
// an interval spanning all cycles, whose update() turns progress into a time within the current
// cycle; the endless form steps the inner action and restarts it when done. Both check target_
// after calls into the inner action, as these may end the repeat.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    auto* repeat = makeAutoreleased<Repeat>();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(action->duration() * static_cast<float>(times));
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerRunning_ = false;
    if (times_ > 0) {
        // Set before the start, so that a stop() called from within it also stops the inner
        // action.
        innerRunning_ = true;
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (innerRunning_) {
        // Cleared first, so that a nested stop() does not stop the inner action twice.
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

bool Repeat::finishCycle() {
    inner_->update(1);
    if (!target_) return false;
    innerRunning_ = false;
    inner_->stop();
    ++done_;
    if (done_ < times_) {
        innerRunning_ = true;
        inner_->startWithTarget(target_);
    }
    return target_ != nullptr;
}

void Repeat::update(float progress) {
    if (!target_ || !innerRunning_) return;
    const float cycle = inner_->duration();
    // Handled apart because the code below divides by the cycle length.
    if (cycle <= 0) {  // every cycle at once
        while (done_ < times_)
            if (!finishCycle()) return;
        return;
    }
    const float now = progress * duration_;
    // With 3 cycles of 2 s, now = 4.5 finishes two cycles here and leaves the third at 0.5 / 2 =
    // 0.25. The epsilon keeps rounding from delaying the end of a cycle.
    while (done_ + 1 < times_ && now + kTimeEpsilon >= static_cast<float>(done_ + 1) * cycle)
        if (!finishCycle()) return;
    // The last cycle takes eased overshoots too; stop() ends it.
    inner_->update(progress == 1 ? 1 : (now - static_cast<float>(done_) * cycle) / cycle);
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* repeat = makeAutoreleased<RepeatForever>();
    repeat->endless_ = true;
    repeat->inner_ = action;
    // Null for an inner action that is not an interval; startNextCycles() then has no elapsed time
    // to read.
    repeat->timed_ = dynamic_cast<ActionInterval*>(action);
    repeat->sequence_ = dynamic_cast<Sequence*>(action);
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::restartInner() {
    innerRunning_ = false;
    inner_->stop();
    innerRunning_ = true;
    inner_->startWithTarget(target_);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    if (sequence_)
        stepInner(*sequence_, dt);
    else
        stepInner(*inner_, dt);
}

void RepeatForever::startNextCycles() {
    if (!timed_ || inner_->duration() <= kTimeEpsilon) {  // one cycle a tick
        restartInner();
        return;
    }
    // A long frame may cover several cycles; each restart applies its progress 0 at once so
    // that no tick is lost between cycles. A stall longer than kMaxCyclesPerStep cycles drops
    // the rest.
    float over = std::max(0.0f, timed_->elapsed() - inner_->duration());
    // With a 1 s cycle and 2.5 s elapsed, over is 1.5: the next cycle takes it and finishes, and
    // the one after gets the last 0.5.
    for (int cycles = 0; target_ && cycles < kMaxCyclesPerStep; ++cycles) {
        restartInner();
        if (!target_) return;
        inner_->step(0);
        if (!target_ || over <= 0) return;
        inner_->step(over);
        if (!target_ || !inner_->isDone()) return;
        over = std::max(0.0f, timed_->elapsed() - inner_->duration());
    }
}

}  // namespace scenekit
