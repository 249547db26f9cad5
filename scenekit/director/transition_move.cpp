// SPDX-License-Identifier: MIT
#include "scenekit/director/transition_move.h"

#include "scenekit/director/transition_easing.h"

namespace scenekit {
namespace {
// Moves scenes by an offset in window sizes that is eased on each tick and scaled here to the
// window. From (-1, 0) at progress 0.5, easeOut gives 0.75, so on a window 800 wide the incoming
// scene stands at x = -200.
Vec2 windows(Vec2 fraction, Size window) {
    return {fraction.x * window.width, fraction.y * window.height};
}
}  // namespace

TransitionMoveIn* TransitionMoveIn::create(float duration, Scene* scene, Vec2 from) {
    auto* t = make<TransitionMoveIn>(duration, scene);
    if (!t) return nullptr;
    t->from_ = from;
    return t;
}

void TransitionMoveIn::applyEffect(float progress) {
    inScene()->setPosition(windows(from_ * (1 - easeOut(progress)), viewSize()));
}

TransitionSlideIn* TransitionSlideIn::create(float duration, Scene* scene, Vec2 from) {
    auto* t = make<TransitionSlideIn>(duration, scene);
    if (!t) return nullptr;
    t->from_ = from;
    return t;
}

void TransitionSlideIn::applyEffect(float progress) {
    const float p = easeOut(progress);
    inScene()->setPosition(windows(from_ * (1 - p), viewSize()));
    // At that same moment the outgoing scene is at 600: both use one p, so they stay exactly a
    // window apart.
    if (outScene()) outScene()->setPosition(windows(-from_ * p, viewSize()));
}

}  // namespace scenekit
