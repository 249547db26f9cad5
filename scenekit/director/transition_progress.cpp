// SPDX-License-Identifier: MIT
#include "scenekit/director/transition_progress.h"

namespace scenekit {

TransitionProgress* TransitionProgress::create(float duration, Scene* scene,
                                               const WipeStyle& style) {
    auto* t = make<TransitionProgress>(duration, scene);
    if (!t) return nullptr;
    // With nothing to wipe away, the incoming scene is the one masked.
    const bool masksIn = style.growsIn || !t->outScene();
    t->setInSceneOnTop(masksIn);
    t->wipe_.style = style;
    t->wipe_.scene = masksIn ? t->inScene() : t->outScene();
    t->wipe_.percentage = masksIn ? 0 : 100;
    return t;
}

void TransitionProgress::applyEffect(float progress) {
    // Compares scenes instead of reading growsIn, which create overrides when there is no outgoing
    // scene. At progress 0.25 an incoming scene shows 25 percent, an outgoing one 75.
    const bool masksIn = wipe_.scene == inScene();
    wipe_.percentage = 100 * (masksIn ? progress : 1 - progress);
}

}  // namespace scenekit
