// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "scenekit/render/render_surface.h"

namespace scenekit {

// RGBA8 pixels of an image, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// What the surface shows now, read back from the GPU (after the frame's drawing is done).
RgbaImage readPixels(const RenderSurface& surface);

}  // namespace scenekit
