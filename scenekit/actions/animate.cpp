// SPDX-License-Identifier: MIT
#include "scenekit/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "scenekit/base/log.h"
#include "scenekit/base/timing.h"
#include "scenekit/nodes/sprite.h"

namespace scenekit {

Animation* Animation::create() {
    return makeAutoreleased<Animation>();
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    auto* animation = makeAutoreleased<Animation>();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerFrame(delayPerFrame);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Animation: null sprite frame skipped");
        return;
    }
    frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    SpriteFrame* frame = SpriteFrame::createWithFile(file);
    if (!frame) return false;  // the image loader has said why, once for the file
    frames_.emplace_back(frame);
    return true;
}

void Animation::setDelayPerFrame(float seconds) {
    delay_ = sanitizeDuration(seconds);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return nullptr;
    }
    auto* animate = makeAutoreleased<Animate>();
    animate->animation_ = animation;
    animate->delay_ = animation->delayPerFrame();
    animate->frameCount_ = animation->frameCount();
    animate->initWithDuration(animation->duration());
    return animate;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without this reset, a second run of a one-frame animation would find its index already shown
    // and set nothing.
    shown_ = -1;
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    // Frames added after the Animate was made stay out, because its duration was fixed for the
    // earlier count.
    const std::size_t count = std::min(frameCount_, frames.size());
    if (!sprite || count == 0) return;
    // Frame i shows from i × delay on; the step that reaches the end shows the last one.
    long index = static_cast<long>(count) - 1;
    if (progress < 1 && delay_ > 0) {
        const float now = std::max(0.0f, progress) * duration_;
        // The epsilon keeps a time rounded to just under a boundary from showing the old frame.
        // With 4 frames of 0.25 s, progress 0.5 gives floor(0.5 / 0.25) = 2, the third frame.
        index = std::min(index, static_cast<long>(std::floor((now + kTimeEpsilon) / delay_)));
    }
    if (index == shown_) return;
    shown_ = index;
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)].get());
}

}  // namespace scenekit
