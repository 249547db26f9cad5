// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenekit/director/director.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"

namespace enginetest {

using namespace scenekit;

inline constexpr float kFrame = 1.0f / 60;

// What happened, in order, as short lines such as "A enter" or "tick 3".
using Journal = std::vector<std::string>;

// A node that writes its life-cycle calls into a journal under its name.
template <class Base>
class Recording : public Base {
public:
    Recording(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~Recording() override { note("destroyed"); }

    static Recording* create(Journal* journal, std::string name) {
        return makeAutoreleased<Recording>(journal, std::move(name));
    }

    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("enter-finished");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exit-started");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }
    void note(const std::string& what) {
        if (journal_) journal_->push_back(name_ + " " + what);
    }
    const std::string& name() const { return name_; }

private:
    Journal* journal_;
    std::string name_;
};

using RecordingNode = Recording<Node>;
using RecordingScene = Recording<Scene>;
using RecordingLayer = Recording<Layer>;

// Frame times add up in floats: positions and sizes agree to within a hundredth of a point.
inline void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
inline void expectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-2f) {
    expectNear(actual.origin, expected.origin, tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

// Names parameterised cases after the `name` of their parameter.
struct ByName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

// Tests without a director let go of what their factories made when they end.
class Drained : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};
template <class P>
class DrainedWithParam : public Drained, public ::testing::WithParamInterface<P> {};

// A director of its own for every test, with frames of 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    void tick(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) director.mainLoop(dt);
    }
    // Ticks until `done` holds, at most `limit` frames; returns the number of frames it took.
    template <class F>
    int ticksUntil(F done, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            tick();
            if (done()) return n;
        }
        return -1;
    }
    // Runs `scene` as the first scene and lets it enter.
    void start(Scene* scene) {
        director.runWithScene(scene);
        tick();
    }

    Journal journal;  // outlives the director, which may destroy recording nodes last
    Director director;
};

}  // namespace enginetest
