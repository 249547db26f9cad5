// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace scenekit {

// A glyph's coverage image (0..255 per pixel, rows from the top), placed relative to the pen:
// `left` pixels right of it and `top` pixels above the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

struct Glyph {
    unsigned index = 0;  // 0 is the font's "missing glyph" box
    float advance = 0;   // pixels, unhinted
    GlyphBitmap bitmap;
};

// One font file opened at one pixel size. Metrics are in pixels (1 pixel = 1 point).
class FontFace {
public:
    // Null when the file cannot be opened as a font; `error` then says why.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::string& path,
                                          int faceIndex, float pixelSize, std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    float pixelSize() const { return pixelSize_; }
    std::string familyName() const;
    float ascender() const { return ascender_; }    // above the baseline, positive
    float descender() const { return descender_; }  // below the baseline, negative
    float lineHeight() const { return ascender_ - descender_; }

    // Looked up once per code point and kept.
    const Glyph& glyph(char32_t codePoint);
    // Extra advance between two glyph indices (negative pulls them together).
    float kerning(unsigned left, unsigned right) const;

private:
    FontFace() = default;

    FT_FaceRec_* face_ = nullptr;
    std::string path_;
    float pixelSize_ = 0;
    float ascender_ = 0;
    float descender_ = 0;
    bool hasKerning_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace scenekit
