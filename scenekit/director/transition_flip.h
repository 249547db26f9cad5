// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/director/transition_kind.h"
#include "scenekit/director/transition_scene.h"

namespace scenekit {

// The scenes turn half a revolution around an axis in the screen plane: the outgoing scene turns
// edge-on in the first half, then the incoming one turns face-on in the second. A zooming flip
// also shrinks them to half size while they are edge-on. The diagonal turns through a one-cell
// grid on each scene; the other axes through the scenes' scale.
class TransitionFlip : public TransitionScene {
public:
    static TransitionFlip* create(float duration, Scene* scene, FlipAxis axis, bool zoom);

    FlipAxis axis() const { return axis_; }
    bool zooms() const { return zoom_; }

protected:
    void startEffect() override;
    void applyEffect(float progress) override;

private:
    // Shows `scene` turned by `angle` (radians, 0 face-on) around the axis, at `size`.
    void turn(Scene* scene, float angle, float size);

    FlipAxis axis_ = FlipAxis::Vertical;
    bool zoom_ = false;
};

}  // namespace scenekit
