// SPDX-License-Identifier: MIT
#include "scenekit/director/transition_tiles.h"

#include "scenekit/actions/grid_actions.h"
#include "scenekit/actions/tile_actions.h"

namespace scenekit {
namespace {

// Tiles about 64 points square on the window; splits in three bands.
constexpr GridSize kTiles{16, 12};
constexpr int kBands = 3;

GridAction* makeTileEffect(TileEffect effect, float duration) {
    switch (effect) {
        case TileEffect::FadeBottomLeft:
            return FadeOutBLTiles::create(duration, kTiles);
        case TileEffect::FadeDown:
            return FadeOutDownTiles::create(duration, kTiles);
        case TileEffect::FadeTopRight:
            return FadeOutTRTiles::create(duration, kTiles);
        case TileEffect::FadeUp:
            return FadeOutUpTiles::create(duration, kTiles);
        case TileEffect::SplitCols:
            return SplitCols::create(duration, kBands);
        case TileEffect::SplitRows:
            return SplitRows::create(duration, kBands);
        case TileEffect::TurnOff:
            return TurnOffTiles::create(duration, kTiles);
    }
    // Reached only by a value outside the enum; initWithEffect refuses the null and creation
    // fails.
    return nullptr;
}

}  // namespace

bool TransitionGridEffect::initWithEffect(GridAction* effect) {
    if (!effect) return false;
    effect_ = effect;
    // The effect takes the outgoing scene away, so that scene has to be drawn over the incoming
    // one.
    setInSceneOnTop(false);
    return true;
}

void TransitionGridEffect::startEffect() {
    effect_->startWithTarget(effectScene());
}

void TransitionGridEffect::applyEffect(float progress) {
    // The action gets its progress straight from the transition's tick. With no outgoing scene to
    // take away, the effect runs backwards: progress 0.25 is passed on as 0.75, and the last tick
    // ends at 0.
    effect_->update(outScene() ? progress : 1 - progress);
}

void TransitionGridEffect::stopEffect() {
    // The base class calls this before it gives the scenes their own grids back.
    effect_->stop();
}

TransitionTiles* TransitionTiles::create(float duration, Scene* scene, TileEffect effect) {
    auto* t = make<TransitionTiles>(duration, scene);
    // make has to succeed first, because the effect is built with t->duration(), the duration as
    // initWithDuration stored it, not the raw argument. On failure t can simply be dropped, since
    // it is autoreleased.
    if (!t || !t->initWithEffect(makeTileEffect(effect, t->duration()))) return nullptr;
    t->tiles_ = effect;
    return t;
}

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene) {
    auto* t = make<TransitionPageTurn>(duration, scene);
    if (!t || !t->initWithEffect(PageTurn3D::create(t->duration(), kTiles))) return nullptr;
    return t;
}

}  // namespace scenekit
