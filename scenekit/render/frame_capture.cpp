// SPDX-License-Identifier: MIT
#include "scenekit/render/frame_capture.h"

#include <algorithm>

#include "scenekit/render/gl.h"

namespace scenekit {

// Copies a surface's pixels out of GL and turns them top row first. The surface's GL context must
// be current, and its framebuffer stays bound afterwards.
RgbaImage readPixels(const RenderSurface& surface) {
    RgbaImage image;
    if (surface.width <= 0 || surface.height <= 0) return image;
    image.width = surface.width;
    image.height = surface.height;
    const auto row = static_cast<std::size_t>(surface.width) * 4;
    image.pixels.resize(row * static_cast<std::size_t>(surface.height));
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    // Rows must follow each other without padding, since the buffer holds exactly width * 4 bytes
    // for each.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, surface.width, surface.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // GL's rows start at the bottom.
    for (int y = 0; y < surface.height / 2; ++y) {
        // With 5 rows, 0 swaps with 4 and 1 with 3; row 2 stays.
        auto top = image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * y;
        auto bottom =
            image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * (surface.height - 1 - y);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
    return image;
}

}  // namespace scenekit
