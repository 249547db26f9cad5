// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "scenekit/render/offscreen_context.h"
#include "scenekit/render/renderer.h"

namespace scenekit {
class Scene;
}

namespace sim {

// Why a picture could not be taken; what() says it for the user.
class ShotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pictures for `shot`: the GL renderer draws the running scene into an offscreen GL context of
// the surface's size. The context is made at the first shot, so runs without one need no GPU;
// frames are drawn only when a picture is asked for, which shows what the last frame showed.
class ShotCamera {
public:
    ShotCamera(int surfaceWidth, int surfaceHeight);
    ~ShotCamera();
    ShotCamera(const ShotCamera&) = delete;
    ShotCamera& operator=(const ShotCamera&) = delete;

    // Draws `scene` (nothing: a black frame) and writes it to `file` as an RGBA PNG of the
    // surface's size. Throws ShotError when no GL context can be made or the file cannot be
    // written.
    void take(scenekit::Scene* scene, const std::filesystem::path& file);

    // The GL surface was destroyed and made again: the context goes, and with it everything
    // the renderer had on the GPU, which it makes again for the next picture.
    void surfaceRecreated();

    bool hasContext() const { return context_ != nullptr; }

private:
    int width_, height_;
    std::unique_ptr<scenekit::OffscreenContext> context_;
    std::unique_ptr<scenekit::Renderer> renderer_;  // outlives contexts, like the engine's
};

}  // namespace sim
