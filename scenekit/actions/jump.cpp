// SPDX-License-Identifier: MIT
#include "scenekit/actions/jump.h"

#include <algorithm>
#include <cmath>

#include "scenekit/nodes/node.h"

namespace scenekit {

// Moves a node along a straight line with parabolic hops added to y. startWithTarget() samples the
// node's position and fixes both end points, and update() works from those alone, so the start
// must come first. The absolute form shares update() and replaces only the offset and the end
// point.
JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto* action = makeAutoreleased<JumpBy>();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->height_ = height;
    action->jumps_ = std::max(jumps, 0);  // no hops: a straight move
    return action;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->position() : Vec2();
    end_ = start_ + delta_;
}

void JumpBy::update(float progress) {
    if (!target_) return;
    if (progress == 1) {
        target_->setPosition(end_);
        return;
    }
    // Each hop is a parabola 4h·f·(1 − f) over its own fraction f, on top of the straight line.
    const float hops = progress * static_cast<float>(jumps_);
    // From progress 1 on, f is 0, so an eased overshoot gets no lift. With 2 jumps, progress 0.25
    // gives hops 0.5, f 0.5 and the full height.
    const float f = progress >= 1 ? 0.0f : hops - std::floor(hops);
    const float lift = height_ * 4 * f * (1 - f);
    target_->setPosition(start_ + Vec2(delta_.x * progress, delta_.y * progress + lift));
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto* action = makeAutoreleased<JumpTo>();
    action->initWithDuration(duration);
    action->position_ = position;
    action->height_ = height;
    action->jumps_ = std::max(jumps, 0);
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs start_, which the base call has just sampled.
    delta_ = position_ - start_;
    end_ = position_;
}

}  // namespace scenekit
