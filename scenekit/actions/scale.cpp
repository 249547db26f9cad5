// SPDX-License-Identifier: MIT
#include "scenekit/actions/scale.h"

#include "scenekit/nodes/node.h"

namespace scenekit {

// Takes a node's x and y scale from the values sampled at the start to the end values. The given
// factors are kept apart from the ends, so the relative form can work out new ends at each start
// and share update().
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = makeAutoreleased<ScaleTo>();
    action->initWithDuration(duration);
    action->factorX_ = scaleX;
    action->factorY_ = scaleY;
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->scaleX();
        startY_ = target->scaleY();
    }
    endX_ = factorX_;
    endY_ = factorY_;
}

void ScaleTo::update(float progress) {
    if (target_)
        target_->setScale(between(startX_, endX_, progress), between(startY_, endY_, progress));
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = makeAutoreleased<ScaleBy>();
    action->initWithDuration(duration);
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call has set the ends to the bare factors. From a scale of 2, a factor of 1.5 ends
    // at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace scenekit
