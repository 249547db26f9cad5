// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "scenekit/base/log.h"
#include "scenekit/director/director.h"
#include "scenekit/nodes/node.h"
#include "scenekit/nodes/scene.h"

// A director with a running scene; nodes added to it run their actions on every tick.
class ActionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // A fixture that overrides this must call it before using scene, which is null until then.
    void SetUp() override {
        scene = scenekit::Scene::create();
        director.runWithScene(scene);
        director.mainLoop(kFrame);
    }

    // The scene keeps the node alive, so the returned pointer may dangle once the node is removed.
    scenekit::Node* addNode(scenekit::Vec2 position = {}) {
        scenekit::Node* node = scenekit::Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }

    // Runs separate frames: tick(3, 0.05f) is three steps of 0.05 s, not one of 0.15 s.
    void tick(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) director.mainLoop(dt);
    }

    scenekit::Director director;
    scenekit::Scene* scene = nullptr;
};

// The engine's log lines while it lives.
class LogLines {
public:
    LogLines() {
        // The sink holds this object's address, hence the deleted copies and the reset in the
        // destructor.
        scenekit::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // This installs an empty sink and does not bring back one set earlier.
    ~LogLines() { scenekit::setLogSink({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool contains(std::string_view text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
};
