// SPDX-License-Identifier: MIT
#include "scenekit/actions/rotate.h"

#include <cmath>

#include "scenekit/nodes/node.h"

namespace scenekit {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = makeAutoreleased<RotateBy>();
    action->initWithDuration(duration);
    action->delta_ = degrees;
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->rotation() : 0;
}

void RotateBy::update(float progress) {
    if (target_) target_->setRotation(start_ + delta_ * progress);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = makeAutoreleased<RotateTo>();
    action->initWithDuration(duration);
    action->end_ = degrees;
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const float current = target ? target->rotation() : 0;
    float turn = std::fmod(end_ - current, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    delta_ = turn;
    // Counted back from the end, so the last step lands on the angle asked for (the same
    // direction as the current one, maybe a multiple of 360° away in number).
    start_ = end_ - turn;
}

void RotateTo::update(float progress) {
    if (target_) target_->setRotation(progress == 1 ? end_ : start_ + delta_ * progress);
}

}  // namespace scenekit
