// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "scenekit/base/color.h"
#include "scenekit/text/text_layout.h"

namespace scenekit {

// Bitmaps wider or taller than this are cut off; no GPU takes larger textures.
inline constexpr int kMaxTextBitmapSide = 4096;

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, straight (not premultiplied) alpha
};

// Paints a layout in one colour: every pixel has the colour's RGB, and its alpha is the glyph
// coverage times the colour's alpha (overlapping glyphs keep the larger coverage).
TextBitmap rasterizeText(const TextLayout& layout, Color4B color);

}  // namespace scenekit
