// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "scenekit/render/frame_capture.h"
#include "scenekit/render/render_surface.h"

namespace scenekit {

// An OpenGL ES 2 context with no window and a colour buffer of a fixed size to draw into, for
// hosts that run headless (the simulator, screenshot tests). Each platform has its own backend
// file; this one is EGL on Mesa's surfaceless platform, which needs no display.
class OffscreenContext {
public:
    // Null, with the reason in `error`, when the size is not positive or no context can be made.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool makeCurrent();
    // Where the renderer draws: a framebuffer of this context, the size asked for.
    RenderSurface surface() const;
    RgbaImage readPixels() const;
    const std::string& rendererName() const { return rendererName_; }  // the GPU, e.g. llvmpipe

    struct Backend;

private:
    OffscreenContext() = default;
    std::unique_ptr<Backend> backend_;
    std::string rendererName_;
};

}  // namespace scenekit
