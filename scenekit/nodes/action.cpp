#include "scenekit/nodes/action.h"

#include <algorithm>

#include "scenekit/base/timing.h"

namespace scenekit {

Action* Action::create() {
    return makeAutoreleased<Action>();
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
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
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += sanitizeDuration(dt);
    }
    const float progress =
        duration_ > 0 && elapsed_ + kTimeEpsilon < duration_ ? elapsed_ / duration_ : 1.0f;
    update(std::clamp(progress, 0.0f, 1.0f));
}

bool ActionInterval::isDone() const {
    return !firstTick_ && elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInstant::step(float /*dt*/) {
    update(1);
}

}  // namespace scenekit
