/*
 * Runs a scene holding one layer through a single main-loop step and expects it to be the running
 * scene.
 */
#include <gtest/gtest.h>

#include "scenekit/director/director.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"

using namespace scenekit;

TEST(Smoke, RunsAScene) {
    Director director;
    Scene* scene = Scene::create();
    scene->addChild(Layer::create());
    director.runWithScene(scene);
    director.mainLoop(1.0f / 60);
    EXPECT_EQ(director.runningScene(), scene);
}
