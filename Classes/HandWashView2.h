#pragma once

#include "ChromeLayer.h"
#include "scenekit/nodes/scene.h"

// Hand wash, scrubbing (screen 6): soap, brush, beater and hose, cloth by cloth.
// The scene itself is not built yet: for now the layer carries only its chrome, so that
// navigation reaches it and leaves it as the finished scene will.
class HandWashView2 : public ChromeLayer {
public:
    HandWashView2() : ChromeLayer(scene_chrome::kHandWashView2) {}
    static scenekit::Scene* scene();
    static HandWashView2* create();

    bool init() override;  // the build step
};
