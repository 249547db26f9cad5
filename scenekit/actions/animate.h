// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "scenekit/base/ref.h"
#include "scenekit/nodes/action.h"
#include "scenekit/nodes/sprite_frame.h"

namespace scenekit {

// A list of sprite frames shown one after the other, the same delay each.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);

    void addSpriteFrame(SpriteFrame* frame);  // null frames are skipped (logged)
    // The whole image of a file; false (and a log line) when it cannot be loaded.
    bool addSpriteFrameWithFileName(const std::string& file);

    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    std::size_t frameCount() const { return frames_.size(); }
    float delayPerFrame() const { return delay_; }
    void setDelayPerFrame(float seconds);  // bad durations count as zero
    float duration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
};

// Shows an animation's frames on a sprite in order, each for the delay, once, and ends on the
// last frame. Its duration (frames × delay) is fixed when it is made. Nodes that are not sprites
// are left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);  // null when animation is null

    Animation* animation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RefPtr<Animation> animation_;
    float delay_ = 0;
    std::size_t frameCount_ = 0;
    long shown_ = -1;  // the frame on screen, -1 before the first
};

}  // namespace scenekit
