// SPDX-License-Identifier: MIT
#pragma once

namespace scenekit {

// Where a frame goes: a framebuffer of the current GL context (0 for a window's own) and its size
// in pixels.
struct RenderSurface {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RenderSurface&) const = default;
};

}  // namespace scenekit
