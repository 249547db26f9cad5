// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/ref.h"
#include "scenekit/director/transition_kind.h"
#include "scenekit/director/transition_scene.h"

namespace scenekit {

class GridAction;

// A grid effect takes the outgoing scene, on top, away (tiles fading or turning off, columns or
// rows splitting apart, the page curling up), uncovering the incoming scene below. The
// transition steps the effect itself, in time with its own progress. With nothing running
// before, the incoming scene is built up by the same effect played backwards.
class TransitionGridEffect : public TransitionScene {
public:
    GridAction* effect() const { return effect_.get(); }

protected:
    bool initWithEffect(GridAction* effect);
    void startEffect() override;
    void applyEffect(float progress) override;
    void stopEffect() override;

private:
    Scene* effectScene() const { return outScene() ? outScene() : inScene(); }

    RefPtr<GridAction> effect_;
};

// Tiles fading or turning off, columns or rows splitting apart.
class TransitionTiles : public TransitionGridEffect {
public:
    static TransitionTiles* create(float duration, Scene* scene, TileEffect effect);

    TileEffect tileEffect() const { return tiles_; }

private:
    TileEffect tiles_ = TileEffect::FadeBottomLeft;
};

// The outgoing scene curls away like the page of a book, from its lower-right corner.
class TransitionPageTurn : public TransitionGridEffect {
public:
    static TransitionPageTurn* create(float duration, Scene* scene);
};

}  // namespace scenekit
