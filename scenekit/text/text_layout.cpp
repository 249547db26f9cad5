// SPDX-License-Identifier: MIT
#include "scenekit/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace scenekit {
namespace {

// Breaks text into lines and gives each visible glyph a pen position and baseline. layoutText()
// splits the text at newlines, breakLines() wraps each paragraph to the box width, and measure()
// supplies the widths for both wrapping and alignment. A last pass walks the lines with the same
// advance and kerning sums and emits the glyphs. These point into the face's glyph store, so a
// layout must not outlive its face.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Share of the free space that goes before the text: a 60 px line centred in 100 px starts at 40 *
// 0.5 = 20.
float alignmentFraction(TextAlignment a) {
    return a == TextAlignment::Left ? 0.0f : a == TextAlignment::Center ? 0.5f : 1.0f;
}

float alignmentFraction(VerticalTextAlignment a) {
    return a == VerticalTextAlignment::Top      ? 0.0f
           : a == VerticalTextAlignment::Center ? 0.5f
                                                : 1.0f;
}

// Advances plus kerning, without trailing spaces.
float measure(FontFace& face, std::u32string_view s) {
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    float pen = 0;
    unsigned previous = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        const Glyph& g = face.glyph(s[k]);
        if (k > 0) pen += face.kerning(previous, g.index);
        pen += g.advance;
        previous = g.index;
    }
    return pen;
}

// Greedy breaking of one paragraph into lines (views into it); `maxWidth` 0 never wraps.
std::vector<std::u32string_view> breakLines(FontFace& face, std::u32string_view s, float maxWidth) {
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    std::size_t spaceAt = std::u32string_view::npos;  // where the last word gap begins
    std::size_t i = 0;
    while (i < s.size()) {
        const char32_t c = s[i];
        // `i > start` gives every line at least one character, so the loop still advances when a
        // single letter is wider than the box. The 0.01 absorbs float rounding in the sums.
        if (maxWidth > 0 && !isSpace(c) && i > start &&
            measure(face, s.substr(start, i + 1 - start)) > maxWidth + 0.01f) {
            // With letters and spaces 1 wide and a width of 4, "aa bbb" overflows at i = 4, where
            // "aa bb" measures 5. "aa" is pushed, start moves to 3, and the check repeats with
            // "bb".
            if (spaceAt != std::u32string_view::npos) {
                lines.push_back(s.substr(start, spaceAt - start));
                start = spaceAt;
                while (start < s.size() && isSpace(s[start])) ++start;  // the gap vanishes
            } else {
                lines.push_back(s.substr(start, i - start));  // a word too long for the width
                start = i;
            }
            spaceAt = std::u32string_view::npos;
            continue;  // measure this letter again on the new line
        }
        // Marks only the first space after a word, so a run of spaces is cut off whole and leading
        // spaces never count as a break.
        if (isSpace(c) && i > start && !isSpace(s[i - 1])) spaceAt = i;
        ++i;
    }
    // Also runs for an empty paragraph, which yields one empty line; that is how blank lines keep
    // their height.
    lines.push_back(s.substr(start));
    return lines;
}

}  // namespace

TextLayout layoutText(FontFace& face, std::u32string_view text, const TextStyle& style) {
    // Zero, negative, infinite and NaN dimensions all become 0, meaning "fit to the text" on that
    // axis.
    auto usable = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    const float boxWidth = usable(style.dimensions.width);
    const float boxHeight = usable(style.dimensions.height);

    std::vector<std::u32string_view> lines;
    if (!text.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find(U'\n', start);
            std::u32string_view paragraph = end == std::u32string_view::npos
                                                ? text.substr(start)
                                                : text.substr(start, end - start);
            // Handles Windows line ends, where the split at the newline leaves a carriage return
            // behind.
            if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
            for (auto line : breakLines(face, paragraph, boxWidth)) lines.push_back(line);
            if (end == std::u32string_view::npos) break;
            start = end + 1;
        }
    }

    TextLayout layout;
    float widest = 0;
    for (auto line : lines) {
        layout.lineWidths.push_back(measure(face, line));
        widest = std::max(widest, layout.lineWidths.back());
    }
    const float lineHeight = face.lineHeight();
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    // Fitted sizes round up to whole pixels so the bitmap holds every glyph.
    layout.size.width = boxWidth > 0 ? boxWidth : std::ceil(widest - 1e-3f);
    // The small subtraction stops float noise from adding a pixel: 40.0004 gives 40, while 40.2
    // gives 41.
    layout.size.height = boxHeight > 0 ? boxHeight : std::ceil(textHeight - 1e-3f);

    // Negative when the text is taller than the box: 30 px centred in 20 gives -5, so it sticks
    // out equally at both ends.
    const float top =
        (layout.size.height - textHeight) * alignmentFraction(style.verticalAlignment);
    const float across = alignmentFraction(style.alignment);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::u32string_view line = lines[n];
        // Baselines are measured downward from the top of the box: top 0, ascender 12 and line
        // height 16 give 12, 28, 44.
        const float baseline = top + face.ascender() + lineHeight * static_cast<float>(n);
        // The line width leaves out trailing spaces, so they do not shift centred or right-aligned
        // text.
        float pen = (layout.size.width - layout.lineWidths[n]) * across;
        unsigned previous = 0;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const Glyph& g = face.glyph(line[k]);
            if (k > 0) pen += face.kerning(previous, g.index);
            // Glyphs without pixels, such as spaces, are not emitted but still move the pen.
            if (!g.bitmap.coverage.empty()) layout.glyphs.push_back({&g, pen, baseline});
            pen += g.advance;
            previous = g.index;
        }
    }
    return layout;
}

}  // namespace scenekit
