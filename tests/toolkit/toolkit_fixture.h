// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "scenekit/director/director.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"
#include "tests/support/asset_fixture.h"

// A scene's layer as the game writes them: member functions for buttons, call-backs and timers,
// and the touches no menu swallowed.
class GameLayer : public scenekit::Layer {
public:
    GameLayer() { setTouchEnabled(true); }
    static GameLayer* create() { return scenekit::makeAutoreleased<GameLayer>(); }

    void onPress(scenekit::Ref* sender) { presses.push_back(sender); }
    void onNode(scenekit::Node* node) { nodes.push_back(node); }
    void onTimer(float elapsed) { timerCalls.push_back(elapsed); }
    void onOtherTimer(float /*elapsed*/) { ++otherTimerCalls; }
    void update(float dt) override { updates.push_back(dt); }
    void touchesBegan(const scenekit::TouchSet& touches) override {
        touchesSeen += static_cast<int>(touches.size());
    }

    std::vector<scenekit::Ref*> presses;
    std::vector<scenekit::Node*> nodes;
    std::vector<float> timerCalls;
    int otherTimerCalls = 0;
    std::vector<float> updates;
    int touchesSeen = 0;
};

// A real director on a 1024 × 768 exact-fit surface running a scene with a GameLayer, and a
// temporary asset folder for test images.
class ToolkitTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        scenekit::GLView* view = scenekit::GLView::create(1024, 768);
        view->setDesignResolution(1024, 768, scenekit::ResolutionPolicy::ExactFit);
        director.setOpenGLView(view);
        scene = scenekit::Scene::create();
        layer = GameLayer::create();
        scene->addChild(layer);
        director.runWithScene(scene);
        tick();
    }
    void TearDown() override { tick(); }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) director.mainLoop(kFrame);
    }
    // Design points in; the director gets surface pixels (y down), so the real conversion runs.
    void touch(scenekit::TouchPhase phase, scenekit::Vec2 design, int id = 1) {
        director.handleTouch(phase, id, scenekit::Vec2(design.x, 768 - design.y));
    }
    void tap(scenekit::Vec2 design) {
        touch(scenekit::TouchPhase::Began, design);
        touch(scenekit::TouchPhase::Ended, design);
    }

    scenekit::Director director;
    testing_assets::AssetFolder assets;
    testing_assets::LogCapture logs;
    scenekit::Scene* scene = nullptr;
    GameLayer* layer = nullptr;
};
