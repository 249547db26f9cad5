// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "jni/frame_clock.h"
#include "scenekit/director/director.h"
#include "scenekit/input/touch.h"
#include "scenekit/render/renderer.h"

namespace jnihost {

// The engine as the Java renderer drives it, on the GL thread. The first renderer
// initialisation makes the director (which the game's start needs) and then hands over to the
// game's renderer entry; every later one only goes to the game, which rebuilds the GL state.
// Frames, touches and keys before the first initialisation have nothing to reach and are
// skipped, and so is an initialisation with an empty surface. When a GL context is current at an
// initialisation (a phone's GL thread), frames are drawn into the framebuffer bound then; without
// one (a desktop JVM) the engine runs without drawing.
class EngineRunner {
public:
    static constexpr int kBackKey = 4;   // Android's KEYCODE_BACK
    static constexpr int kMenuKey = 82;  // KEYCODE_MENU

    EngineRunner() = default;
    ~EngineRunner();
    EngineRunner(const EngineRunner&) = delete;
    EngineRunner& operator=(const EngineRunner&) = delete;

    void initRenderer(int surfaceWidth, int surfaceHeight);
    void renderFrame();  // one frame of the director's main loop
    // Surface pixels, y down.
    void touch(scenekit::TouchPhase phase, int id, float x, float y);
    // True when the key went to the game (back or menu).
    bool keyDown(int keyCode);
    void pause();
    void resume();

    scenekit::Director* director() const { return director_.get(); }
    bool isDrawing() const { return renderer_ != nullptr; }

private:
    std::unique_ptr<scenekit::Director> director_;
    std::unique_ptr<scenekit::Renderer> renderer_;
    FrameClock clock_;
};

}  // namespace jnihost
