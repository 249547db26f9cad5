// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/director/transition_scene.h"

namespace scenekit {

// The incoming scene moves in over the outgoing one, which stays where it is. `from` is where the
// incoming scene starts, in window sizes: (-1, 0) is one window to the left.
class TransitionMoveIn : public TransitionScene {
public:
    static TransitionMoveIn* create(float duration, Scene* scene, Vec2 from);

protected:
    void applyEffect(float progress) override;

private:
    Vec2 from_;
};

// The incoming scene slides in from `from` and pushes the outgoing one out the other side.
class TransitionSlideIn : public TransitionScene {
public:
    static TransitionSlideIn* create(float duration, Scene* scene, Vec2 from);

protected:
    void applyEffect(float progress) override;

private:
    Vec2 from_;
};

}  // namespace scenekit
