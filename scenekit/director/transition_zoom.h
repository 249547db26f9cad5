// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/director/transition_scene.h"

namespace scenekit {

// The outgoing scene shrinks to half size and hops away to the left; the incoming one hops in
// from the right at half size and grows back.
class TransitionJumpZoom : public TransitionScene {
public:
    static TransitionJumpZoom* create(float duration, Scene* scene);

protected:
    void applyEffect(float progress) override;
};

// The outgoing scene spins away to nothing in the first half; the incoming one spins up out of
// nothing in the second.
class TransitionRotateZoom : public TransitionScene {
public:
    static TransitionRotateZoom* create(float duration, Scene* scene);

protected:
    void applyEffect(float progress) override;
};

// The outgoing scene shrinks towards its left third while the incoming one grows out of its
// right third.
class TransitionShrinkGrow : public TransitionScene {
public:
    static TransitionShrinkGrow* create(float duration, Scene* scene);

protected:
    void startEffect() override;
    void applyEffect(float progress) override;
};

}  // namespace scenekit
