#pragma once

#include "ChromeLayer.h"
#include "scenekit/nodes/scene.h"

// The washing machine (screen 4): loading, the wash cycle and emptying.
// The scene itself is not built yet: for now the layer carries only its chrome, so that
// navigation reaches it and leaves it as the finished scene will.
class MachineView : public ChromeLayer {
public:
    MachineView() : ChromeLayer(scene_chrome::kMachineView) {}
    static scenekit::Scene* scene();
    static MachineView* create();

    bool init() override;  // the build step
};
