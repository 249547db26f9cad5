// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/director/transition_kind.h"
#include "scenekit/director/transition_scene.h"

namespace scenekit {

// A wipe: one scene is shown through a mask that changes like a progress timer, either the
// incoming scene on top growing into view, or the outgoing scene on top shrinking away.
class TransitionProgress : public TransitionScene {
public:
    static TransitionProgress* create(float duration, Scene* scene, const WipeStyle& style);

    const SceneWipe* wipe() const override { return &wipe_; }

protected:
    void applyEffect(float progress) override;

private:
    SceneWipe wipe_;
};

}  // namespace scenekit
