// SPDX-License-Identifier: MIT
#include "scenekit/text/text_rasterizer.h"

#include <algorithm>
#include <cmath>

namespace scenekit {

// Turns a layout into RGBA bytes in two passes. Glyph coverage is first merged into a buffer of
// one byte per pixel the size of the box, and that buffer then becomes the alpha channel behind a
// constant colour. A box with a zero side returns early with empty rgba.
TextBitmap rasterizeText(const TextLayout& layout, Color4B color) {
    TextBitmap out;
    auto side = [](float v) {
        return std::isfinite(v) && v > 0
                   ? std::min(static_cast<int>(std::ceil(v)), kMaxTextBitmapSide)
                   : 0;
    };
    out.width = side(layout.size.width);
    out.height = side(layout.size.height);
    if (out.width == 0 || out.height == 0) return out;
    const auto w = static_cast<std::size_t>(out.width);
    std::vector<std::uint8_t> alpha(w * static_cast<std::size_t>(out.height), 0);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const GlyphBitmap& bitmap = placed.glyph->bitmap;
        const int x0 = static_cast<int>(std::lround(placed.x)) + bitmap.left;
        const int y0 = static_cast<int>(std::lround(placed.baseline)) - bitmap.top;
        // Starting at -y0 skips rows above the box: y0 = -3 begins at row 3, so y0 + y is never
        // negative.
        for (int y = std::max(0, -y0); y < bitmap.height && y0 + y < out.height; ++y) {
            const std::uint8_t* src =
                bitmap.coverage.data() + static_cast<std::size_t>(y * bitmap.width);
            std::uint8_t* dst = alpha.data() + static_cast<std::size_t>(y0 + y) * w;
            for (int x = std::max(0, -x0); x < bitmap.width && x0 + x < out.width; ++x) {
                dst[x0 + x] = std::max(dst[x0 + x], src[x]);
            }
        }
    }
    out.rgba.resize(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        std::uint8_t* p = out.rgba.data() + i * 4;
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        // Adding 127 rounds to nearest: coverage 100 at alpha 129 gives 13027 / 255 = 51, not 50.
        p[3] = static_cast<std::uint8_t>((alpha[i] * color.a + 127) / 255);
    }
    return out;
}

}  // namespace scenekit
