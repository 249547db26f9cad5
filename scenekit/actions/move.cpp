// SPDX-License-Identifier: MIT
#include "scenekit/actions/move.h"

#include "scenekit/nodes/node.h"

namespace scenekit {

// Moves a node in a straight line from the position sampled in startWithTarget(). update() sets
// the position outright from that start, so changes made to it by others meanwhile are
// overwritten.
MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* action = makeAutoreleased<MoveBy>();
    action->initWithDuration(duration);
    action->delta_ = delta;
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->position() : Vec2();
    end_ = start_ + delta_;
}

void MoveBy::update(float progress) {
    if (target_) target_->setPosition(progress == 1 ? end_ : start_ + delta_ * progress);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* action = makeAutoreleased<MoveTo>();
    action->initWithDuration(duration);
    action->position_ = position;
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out anew at each start, so a restart from elsewhere still ends at position_.
    delta_ = position_ - start_;
    end_ = position_;
}

}  // namespace scenekit
