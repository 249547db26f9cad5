// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include "scenekit/base/geometry.h"
#include "scenekit/text/font_face.h"

namespace scenekit {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

struct TextStyle {
    Size dimensions;  // 0 = fit the text; a width wraps lines at spaces, a height clips
    TextAlignment alignment = TextAlignment::Center;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
};

// A glyph at its pen position: x from the left edge, baseline from the top edge (y down).
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    float x = 0;
    float baseline = 0;
};

struct TextLayout {
    Size size;  // the box the text is laid out in, in points
    std::vector<float> lineWidths;
    std::vector<PlacedGlyph> glyphs;
    bool empty() const { return glyphs.empty(); }
};

// Lines come from '\n' and, with a width, from wrapping at spaces (a word longer than the width
// breaks between letters). A line is as wide as its advances plus kerning, without trailing
// spaces; lines are ascender − descender apart.
TextLayout layoutText(FontFace& face, std::u32string_view text, const TextStyle& style);

}  // namespace scenekit
