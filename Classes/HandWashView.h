#pragma once

#include "ChromeLayer.h"
#include "scenekit/nodes/scene.h"

// Hand wash, soaking (screen 5): clothes, powder and tap water in the tub.
// The scene itself is not built yet: for now the layer carries only its chrome, so that
// navigation reaches it and leaves it as the finished scene will.
class HandWashView : public ChromeLayer {
public:
    HandWashView() : ChromeLayer(scene_chrome::kHandWashView) {}
    static scenekit::Scene* scene();
    static HandWashView* create();

    bool init() override;  // the build step
};
