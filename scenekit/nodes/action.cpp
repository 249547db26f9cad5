// SPDX-License-Identifier: MIT
#include "scenekit/nodes/action.h"

namespace scenekit {

// Supplies the base behaviour of actions: starting sets the target, stopping clears it, and a
// timed action also rewinds its clock at each start, so it can run again.
Action* Action::create() {
    return makeAutoreleased<Action>();
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    // originalTarget_ stays set, so it can still be read after the stop.
    target_ = nullptr;
}
void Action::step(float /*dt*/) {}
void Action::update(float /*progress*/) {}
bool Action::isDone() const {
    return true;
}

void FiniteTimeAction::setDuration(float seconds) {
    duration_ = sanitizeDuration(seconds);
}

ActionInterval* ActionInterval::create(float duration) {
    auto* action = makeAutoreleased<ActionInterval>();
    action->initWithDuration(duration);
    return action;
}

void ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    // Makes the next advance() ignore its dt, so time spent before the first step is not counted.
    firstTick_ = true;
}

void ActionInstant::step(float /*dt*/) {
    update(1);
}

}  // namespace scenekit
