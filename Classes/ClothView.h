#pragma once

#include "ChromeLayer.h"
#include "scenekit/nodes/scene.h"

// Sorting (screen 3, machine path): the dirty clothes go into the white and the coloured basket.
// The scene itself is not built yet: for now the layer carries only its chrome, so that
// navigation reaches it and leaves it as the finished scene will.
class ClothView : public ChromeLayer {
public:
    ClothView() : ChromeLayer(scene_chrome::kClothView) {}
    static scenekit::Scene* scene();
    static ClothView* create();

    bool init() override;  // the build step
};
