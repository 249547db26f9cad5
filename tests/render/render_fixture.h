// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scenekit/base/color.h"
#include "scenekit/director/director.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/render/frame_capture.h"
#include "scenekit/render/offscreen_context.h"
#include "scenekit/render/renderer.h"
#include "scenekit/text/font_cache.h"

namespace rendertest {

using namespace scenekit;

inline constexpr float kFrame = 1.0f / 60;

// Pictures painted by code for the tests: a w x h image in one colour; four quadrants (red top
// left, green top right, blue bottom left, yellow bottom right) so flips and turns show; a soft
// white dot; a horizontal ramp from black to white.
RgbaImage solidImage(int w, int h, Color4B color);
RgbaImage quadrantsImage(int side);
RgbaImage softDotImage(int side);
RgbaImage rampImage(int w, int h);

// The colour at a design point (y up) of a frame whose design space is its pixels.
Color4B pixelAt(const RgbaImage& frame, int x, int y);
// The box of pixels (design space, y up) that differ from `background`.
Rect boxOfPixelsNot(const RgbaImage& frame, Color4B background);

// An offscreen context with the renderer, and a director whose design space is laid over the
// surface with the exact fit; a font cache; an asset folder holding the test pictures
// (quadrants.png 32, quadrants64.png, dot.png 16, ramp.png 128 x 24, white.png 8); the log.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    // A new context and view: `surface` pixels showing `design` points.
    void useSurface(int width, int height, Size design);
    // Runs `scene` as the director's first scene and lets it enter.
    void start(Scene* scene);
    void tick(int frames = 1);
    // Draws the running scene and reads the frame back.
    RgbaImage draw();
    RgbaImage draw(Scene* scene);

    void writeAsset(const std::string& name, const RgbaImage& image) const;
    std::size_t logCount(const std::string& fragment) const;

    std::vector<std::string> logLines;
    std::filesystem::path assets;
    std::filesystem::path previousAssets;
    Director director;
    FontCache fonts;
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<Renderer> renderer;
};

// The scene a layer lives in, as games build them.
Scene* sceneWith(Node* content);

}  // namespace rendertest
