// SPDX-License-Identifier: MIT
#include "scenekit/actions/progress.h"

#include "scenekit/nodes/progress_timer.h"

namespace scenekit {

// Feeds a percentage between two ends to a progress timer, checking the target's type at each
// update. The second action shares update() but takes its lower end from the timer when it starts.
ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* action = makeAutoreleased<ProgressFromTo>();
    action->initWithDuration(duration);
    action->from_ = fromPercent;
    action->to_ = toPercent;
    return action;
}

void ProgressFromTo::update(float progress) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_))
        timer->setPercentage(between(from_, to_, progress));
}

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* action = makeAutoreleased<ProgressTo>();
    action->initWithDuration(duration);
    action->to_ = percent;
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    from_ = timer ? timer->percentage() : 0;
    // A full timer sent to 50 therefore drops to 0 and fills up to 50 instead of draining.
    if (from_ >= 100) from_ = 0;
}

}  // namespace scenekit
