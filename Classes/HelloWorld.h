#pragma once

#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"

// The home screen. Its content (title bubble, play and sound buttons, bubbles, back key) is not
// built yet: for now it is an empty layer, so that the splash has its real destination.
class HelloWorld : public scenekit::Layer {
public:
    static scenekit::Scene* scene();
    static HelloWorld* create();

    bool init() override;  // the build step
};
