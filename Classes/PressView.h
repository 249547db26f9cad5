#pragma once

#include "ChromeLayer.h"
#include "scenekit/nodes/scene.h"

// Ironing (no screen id): spray, iron and fold; then back to mode selection.
// The scene itself is not built yet: for now the layer carries only its chrome, so that
// navigation reaches it and leaves it as the finished scene will.
class PressView : public ChromeLayer {
public:
    PressView() : ChromeLayer(scene_chrome::kPressView) {}
    static scenekit::Scene* scene();
    static PressView* create();

    bool init() override;  // the build step
};
