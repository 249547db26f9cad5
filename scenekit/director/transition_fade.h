// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/color.h"
#include "scenekit/director/transition_scene.h"

namespace scenekit {

class LayerColor;

// The outgoing scene fades out on top of the incoming one.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);

protected:
    void applyEffect(float progress) override;
};

// A veil of one colour covers the outgoing scene in the first half and uncovers the incoming one
// in the second.
class TransitionFadeColor : public TransitionScene {
public:
    static TransitionFadeColor* create(float duration, Scene* scene, Color3B color);

    LayerColor* veil() const { return veil_; }  // a child of the transition, drawn on top

protected:
    void startEffect() override;
    void applyEffect(float progress) override;
    void stopEffect() override;

private:
    LayerColor* veil_ = nullptr;  // owned as our child
};

}  // namespace scenekit
