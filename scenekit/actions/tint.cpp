// SPDX-License-Identifier: MIT
#include "scenekit/actions/tint.h"

#include <algorithm>

#include "scenekit/nodes/node.h"

namespace scenekit {
namespace {

// Sets a node's colour from the one it had at the start and the current progress. startWithTarget
// must run before update, as it records start_; working from that, not from the node's present
// colour, keeps rounding from adding up. Both actions use channel, which clamps before the cast
// drops the fraction.
std::uint8_t channel(float from, float delta, float progress) {
    return static_cast<std::uint8_t>(std::clamp(from + delta * progress, 0.0f, 255.0f));
}

}  // namespace

TintTo* TintTo::create(float duration, Color3B color) {
    auto* action = makeAutoreleased<TintTo>();
    action->initWithDuration(duration);
    action->end_ = color;
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->color() : Color3B::white();
}

void TintTo::update(float progress) {
    if (!target_) return;
    const auto step = [&](std::uint8_t from, std::uint8_t to) {
        // The difference is negative when a channel darkens: 200 to 50 gives -150, so 125 half
        // way.
        return channel(from, static_cast<float>(to) - static_cast<float>(from), progress);
    };
    target_->setColor({step(start_.r, end_.r), step(start_.g, end_.g), step(start_.b, end_.b)});
}

TintBy* TintBy::create(float duration, std::int16_t deltaR, std::int16_t deltaG,
                       std::int16_t deltaB) {
    auto* action = makeAutoreleased<TintBy>();
    action->initWithDuration(duration);
    action->delta_[0] = deltaR;
    action->delta_[1] = deltaG;
    action->delta_[2] = deltaB;
    return action;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->color() : Color3B::white();
}

void TintBy::update(float progress) {
    if (!target_) return;
    // Only the result is limited: 200 with a delta of 100 reaches 250 half way, then holds at 255.
    target_->setColor({channel(start_.r, delta_[0], progress),
                       channel(start_.g, delta_[1], progress),
                       channel(start_.b, delta_[2], progress)});
}

}  // namespace scenekit
