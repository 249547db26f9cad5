// SPDX-License-Identifier: MIT
// The engine as the Java renderer drives it: with a GL context current at the renderer
// initialisation (a phone's GL thread) it draws the game; without one it runs without drawing.
// Each test is a process of its own, so each starts the game afresh.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "jni/engine_runner.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/frame_work.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/render/offscreen_context.h"

namespace {

using jnihost::EngineRunner;

// The share of pixels that are not black.
double litShare(const scenekit::RgbaImage& image) {
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        if (image.pixels[i] || image.pixels[i + 1] || image.pixels[i + 2]) ++lit;
    return static_cast<double>(lit) / (static_cast<double>(image.pixels.size()) / 4);
}

class EngineRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { scenekit::Assets::setRoot(LINTLEAF_TEST_ASSETS); }
};

TEST_F(EngineRunnerTest, DrawsIntoTheContextCurrentAtInitialisationAndKeepsItsSceneAfterALoss) {
    std::string error;
    auto context = scenekit::OffscreenContext::create(480, 270, error);
    if (!context) GTEST_SKIP() << "no offscreen GL context: " << error;
    ASSERT_TRUE(context->makeCurrent());
    EngineRunner engine;
    engine.initRenderer(480, 270);
    ASSERT_TRUE(engine.isDrawing());
    for (int i = 0; i < 3; ++i) engine.renderFrame();
    const scenekit::RgbaImage splash = context->readPixels();
    EXPECT_GT(litShare(splash), 0.9);  // the splash art covers the surface

    // The context was lost and made again: the renderer rebuilds, the scene stays.
    scenekit::Scene* scene = engine.director()->runningScene();
    ASSERT_NE(scene, nullptr);
    engine.initRenderer(480, 270);
    engine.renderFrame();
    EXPECT_EQ(engine.director()->runningScene(), scene);
    EXPECT_EQ(context->readPixels().pixels, splash.pixels);
}

TEST_F(EngineRunnerTest, WithoutAContextTheGameRunsUndrawnAndEmptySurfacesAreIgnored) {
    EngineRunner engine;
    engine.renderFrame();
    EXPECT_FALSE(engine.keyDown(EngineRunner::kBackKey));
    engine.initRenderer(0, 1080);
    engine.initRenderer(1920, -1);
    EXPECT_EQ(engine.director(), nullptr);

    engine.initRenderer(1920, 1080);
    ASSERT_NE(engine.director(), nullptr);
    EXPECT_FALSE(engine.isDrawing());
    engine.renderFrame();
    ASSERT_NE(engine.director()->runningScene(), nullptr);
    EXPECT_EQ(engine.director()->frameSize().width, 1920);
    EXPECT_EQ(engine.director()->winSize().width, 1024);
    EXPECT_TRUE(engine.keyDown(EngineRunner::kBackKey));
    EXPECT_FALSE(engine.keyDown(29));  // KEYCODE_A stays with the activity
}

// On a phone too the game keeps to its picture plan: the pictures of the screens to come are
// decoded ahead on workers, before the frames that need them.
TEST_F(EngineRunnerTest, DecodesThePicturesToComeAhead) {
    const auto before = scenekit::frameWork().imagesDecodedAhead.load();
    EngineRunner engine;
    engine.initRenderer(1920, 1080);
    for (int i = 0; i < 5000 && scenekit::frameWork().imagesDecodedAhead.load() == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(scenekit::frameWork().imagesDecodedAhead.load(), before);
}

}  // namespace
