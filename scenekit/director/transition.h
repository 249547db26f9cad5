// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/director/transition_kind.h"
#include "scenekit/director/transition_scene.h"

namespace scenekit {

// Builds the transition of a numbered kind (see TransitionKind) from the running scene to
// `scene`, lasting `duration` seconds; hand it to the director's replaceScene. Durations that
// are zero, negative or not finite count as zero: the hand-over happens on the next tick.
// Returns null for a kind outside 0..33, a null scene, or the scene that is already running.
class Transition {
public:
    static TransitionScene* create(int kind, float duration, Scene* scene);
    static TransitionScene* create(TransitionKind kind, float duration, Scene* scene) {
        return create(static_cast<int>(kind), duration, scene);
    }
};

}  // namespace scenekit
