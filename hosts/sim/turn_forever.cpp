// SPDX-License-Identifier: MIT
#include "hosts/sim/turn_forever.h"

#include <cmath>

#include "scenekit/base/timing.h"
#include "scenekit/nodes/node.h"

namespace sim {

// Turns a node without end by wrapping the elapsed time of an interval action, while update() sets
// the angle from the start angle and the progress.
TurnForever* TurnForever::create(float period) {
    auto* action = scenekit::makeAutoreleased<TurnForever>();
    action->initWithDuration(period);
    return action;
}

void TurnForever::startWithTarget(scenekit::Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target ? target->rotation() : 0;
}

void TurnForever::step(float dt) {
    ActionInterval::step(dt);
    // Subtracts the period instead of resetting to zero: with period 2, an elapsed 2.1 leaves 0.1.
    // The first test keeps a zero period out.
    if (duration_ > 0 && elapsed_ + scenekit::kTimeEpsilon >= duration_) elapsed_ -= duration_;
}

void TurnForever::update(float progress) {
    // Start 300 at progress 0.5 gives 480, wrapped to 120.
    if (target_) target_->setRotation(std::fmod(startAngle_ + 360 * progress, 360.0f));
}

}  // namespace sim
