#pragma once

#include "SceneLayer.h"
#include "scenekit/nodes/scene.h"

// The clothesline (screen 7): clothes hung on pegs; its arrow leads to the ironing board.
// The scene itself is not built yet: for now the layer carries only its chrome, so that
// navigation reaches it and leaves it as the finished scene will.
class RopeView : public SceneLayer {
public:
    RopeView() : SceneLayer(scene_chrome::kRopeView) {}
    static scenekit::Scene* scene();
    static RopeView* create();

    bool init() override;  // the build step
};
