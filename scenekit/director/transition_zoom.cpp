// SPDX-License-Identifier: MIT
#include "scenekit/director/transition_zoom.h"

#include "scenekit/director/transition_easing.h"

namespace scenekit {
namespace {
// Places, scales and spins the outgoing and incoming scenes from a single progress value. Each
// applyEffect sets every property afresh instead of adding to the last step, so nothing is carried
// over between calls. Only the shrink-and-grow effect needs startEffect first, to place its
// anchors. The outgoing scene may be absent and is checked for null; the incoming one must exist.
constexpr float kHalf = 0.5f;
constexpr int kHops = 2;
constexpr float kTurns = 2;
}  // namespace

TransitionJumpZoom* TransitionJumpZoom::create(float duration, Scene* scene) {
    return make<TransitionJumpZoom>(duration, scene);
}

void TransitionJumpZoom::applyEffect(float progress) {
    const Size win = viewSize();
    const float hop = win.height / 4;
    // Quarters: the old one shrinks, hops away; the new one hops in, grows.
    if (Scene* out = outScene()) {
        const float shrink = phase(progress, 0, 0.25f);
        const float away = phase(progress, 0.25f, 0.5f);
        out->setScale(1 - (1 - kHalf) * shrink);
        // In a view 480 wide, away = 0.5 gives x = -240 and away = 1 gives x = -480, where the
        // scene is also hidden.
        out->setPosition(-win.width * away, hop * hopHeight(away, kHops));
        out->setVisible(away < 1);
    }
    Scene* in = inScene();
    const float arrive = phase(progress, 0.5f, 0.75f);
    const float grow = phase(progress, 0.75f, 1);
    in->setScale(kHalf + (1 - kHalf) * grow);
    in->setPosition(win.width * (1 - arrive), hop * hopHeight(arrive, kHops));
}

TransitionRotateZoom* TransitionRotateZoom::create(float duration, Scene* scene) {
    return make<TransitionRotateZoom>(duration, scene);
}

void TransitionRotateZoom::applyEffect(float progress) {
    const bool secondHalf = progress >= 0.5f;
    if (Scene* out = outScene()) {
        const float away = phase(progress, 0, 0.5f);
        out->setScale(1 - away);
        // Two full turns: away = 0.25 means 180 degrees at scale 0.75.
        out->setRotation(360 * kTurns * away);
        out->setVisible(!secondHalf);
    }
    Scene* in = inScene();
    const float back = phase(progress, 0.5f, 1);
    in->setScale(back);
    // Counts down from 720 degrees to 0, so the scene stands upright once back reaches 1.
    in->setRotation(360 * kTurns * (1 - back));
    in->setVisible(secondHalf);
}

TransitionShrinkGrow* TransitionShrinkGrow::create(float duration, Scene* scene) {
    return make<TransitionShrinkGrow>(duration, scene);
}

void TransitionShrinkGrow::startEffect() {
    // Scaling pivots on the anchor, so both must be set before the first applyEffect.
    if (outScene()) outScene()->setAnchorPoint({1.0f / 3, 0.5f});
    inScene()->setAnchorPoint({2.0f / 3, 0.5f});
}

void TransitionShrinkGrow::applyEffect(float progress) {
    const float p = easeOut(progress);
    if (outScene()) outScene()->setScale(1 - p);
    inScene()->setScale(p);
}

}  // namespace scenekit
