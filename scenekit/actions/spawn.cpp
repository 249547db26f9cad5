// SPDX-License-Identifier: MIT
#include "scenekit/actions/spawn.h"

#include <algorithm>

#include "scenekit/base/timing.h"

namespace scenekit {

// Keeps child actions in parts_, starts them together and drives each from the spawn's one
// progress. The running flag ties the calls together: startWithTarget sets it, update skips parts
// without it and clears it when a child is done, and stop ends those that still have it. A child's
// call can end the whole spawn, so target_ is tested again after it.
Spawn* Spawn::create(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = makeAutoreleased<Spawn>();
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        spawn->parts_.push_back({action, false});
        longest = std::max(longest, action->duration());
    }
    spawn->initWithDuration(longest);
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared for all parts first: if the loop below returns early, stop() must not reach children
    // this run never started.
    for (Part& part : parts_) part.running = false;
    for (Part& part : parts_) {
        if (!target_) return;
        part.running = true;
        part.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (Part& part : parts_)
        if (part.running) {
            // Cleared before the call, so that a nested stop() does not stop this child twice.
            part.running = false;
            part.action->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    if (!target_) return;
    const float now = progress * duration_;
    for (Part& part : parts_) {
        if (!part.running) continue;
        const float length = part.action->duration();
        // The longest children follow the spawn's own (maybe eased) progress to the end; the
        // shorter ones are done once their time is up.
        const bool longest = length + kTimeEpsilon >= duration_;
        // In a 3 s spawn a 1 s child gets 0.6 at progress 0.2 and is finished at 0.5, where now is
        // 1.5. Taking zero lengths here also keeps them out of the division below.
        if (length <= 0 || (!longest && now + kTimeEpsilon >= length)) {
            part.action->update(1);
            if (!target_) return;
            part.running = false;
            part.action->stop();
        } else {
            part.action->update(longest ? progress : now / length);
            if (!target_) return;
        }
    }
}

}  // namespace scenekit
