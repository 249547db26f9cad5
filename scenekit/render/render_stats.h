// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace scenekit {

// What one frame cost the GPU side.
struct RenderStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;      // sprites, layers, labels, particles, bar timers, tiles and cells
    unsigned triangles = 0;  // everything drawn, quads included (two each)
    unsigned vertices = 0;   // sent to the GPU
    unsigned textureUploads = 0;
    unsigned offscreenPasses = 0;  // grids, fading or masked scenes drawn through a texture
    std::size_t imageBytes = 0;    // RGBA8 bytes of the images drawn, each counted once
};

}  // namespace scenekit
