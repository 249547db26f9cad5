// SPDX-License-Identifier: MIT
#include "scenekit/director/transition_fade.h"

#include <cmath>

#include "scenekit/nodes/layer.h"

namespace scenekit {
namespace {
// Two transitions driven by opacity: one thins out the outgoing scene, the other raises and lowers
// a coloured layer and swaps the scenes behind it. Both get their byte from opacityOf, which needs
// a fraction within 0..1 and rounds, so 0.5 gives 128.
std::uint8_t opacityOf(float fraction) {
    return static_cast<std::uint8_t>(std::lround(255 * fraction));
}
}  // namespace

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* t = make<TransitionCrossFade>(duration, scene);
    if (!t) return nullptr;
    t->setInSceneOnTop(false);
    return t;
}

void TransitionCrossFade::applyEffect(float progress) {
    if (outScene()) outScene()->setOpacity(opacityOf(1 - progress));
}

TransitionFadeColor* TransitionFadeColor::create(float duration, Scene* scene, Color3B color) {
    auto* t = make<TransitionFadeColor>(duration, scene);
    if (!t) return nullptr;
    t->veil_ = LayerColor::create({color.r, color.g, color.b, 0});
    t->veil_->setVisible(false);
    t->addChild(t->veil_);
    return t;
}

void TransitionFadeColor::startEffect() {
    veil_->setVisible(true);
}

void TransitionFadeColor::applyEffect(float progress) {
    // The swap falls where the veil is opaque: progress 0.25 and 0.75 both give 128, and 0.5 gives
    // 255.
    const bool secondHalf = progress >= 0.5f;
    if (outScene()) outScene()->setVisible(!secondHalf);
    inScene()->setVisible(secondHalf);
    veil_->setOpacity(opacityOf(secondHalf ? 2 - 2 * progress : 2 * progress));
}

void TransitionFadeColor::stopEffect() {
    // The base class restores the two scenes' looks, not the veil.
    veil_->setVisible(false);
}

}  // namespace scenekit
