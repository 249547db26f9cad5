// SPDX-License-Identifier: MIT
#include "scenekit/actions/fade.h"

#include <algorithm>

#include "scenekit/nodes/node.h"

namespace scenekit {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = makeAutoreleased<FadeTo>();
    action->initFade(duration, opacity);
    return action;
}

void FadeTo::initFade(float duration, std::uint8_t opacity) {
    initWithDuration(duration);
    end_ = opacity;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->opacity() : 255;
}

void FadeTo::update(float progress) {
    if (!target_) return;
    // Truncated like every byte channel; eased overshoots stay within the byte.
    const float value = start_ + (static_cast<float>(end_) - start_) * progress;
    // From 255 to 0, progress 0.5 gives 127.5, stored as 127. An overshoot such as 280.5 is cut to
    // 255 first, as casting it straight to a byte would be undefined.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = makeAutoreleased<FadeIn>();
    action->initFade(duration, 255);
    return action;
}

FadeOut* FadeOut::create(float duration) {
    auto* action = makeAutoreleased<FadeOut>();
    action->initFade(duration, 0);
    return action;
}

}  // namespace scenekit
