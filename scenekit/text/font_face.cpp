// SPDX-License-Identifier: MIT
#include "scenekit/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace scenekit {
namespace {

// Opens one font file at a fixed size through FreeType and serves its metrics and glyphs as float
// pixels. open() sets the size before it reads the metrics, since FreeType scales them to the
// current size. glyph() renders a code point on first use and keeps a copy, because a face has a
// single glyph slot that the next load overwrites. The FreeType library passed to open() must
// outlive the face.
constexpr float k26Dot6 = 64.0f;
constexpr float k16Dot16 = 65536.0f;

// Copies FreeType's bitmap (grey, mono or colour) into plain 8-bit coverage rows.
GlyphBitmap copyBitmap(const FT_GlyphSlot slot) {
    const FT_Bitmap& src = slot->bitmap;
    GlyphBitmap out;
    out.width = static_cast<int>(src.width);
    out.height = static_cast<int>(src.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                        0);
    for (int y = 0; y < out.height; ++y) {
        // Rows lie `pitch` bytes apart, which can differ from the width because of padding, so
        // each row start is computed rather than copying the image as one block.
        const unsigned char* row = src.buffer + static_cast<std::ptrdiff_t>(y) * src.pitch;
        std::uint8_t* dst = out.coverage.data() + static_cast<std::size_t>(y * out.width);
        for (int x = 0; x < out.width; ++x) {
            switch (src.pixel_mode) {
                case FT_PIXEL_MODE_GRAY:
                    dst[x] = row[x];
                    break;
                case FT_PIXEL_MODE_MONO:
                    // One bit per pixel, leftmost in the high bit: x = 10 reads byte 1 with mask
                    // 0x80 >> 2 = 0x20.
                    dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                    break;
                case FT_PIXEL_MODE_BGRA:
                    // Keeps only alpha, the fourth byte of each pixel; the glyph's own colours are
                    // dropped.
                    dst[x] = row[x * 4 + 3];
                    break;
                default:
                    dst[x] = 0;
                    break;
            }
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* library, const std::string& path,
                                         int faceIndex, float pixelSize, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!library) return fail("no font library");
    FT_Face face = nullptr;
    if (const FT_Error e = FT_New_Face(library, path.c_str(), faceIndex, &face)) {
        return fail("not a font file FreeType can read (error " + std::to_string(e) + ")");
    }
    // From here the object owns the FreeType face, so the failure returns below release it through
    // the destructor.
    std::unique_ptr<FontFace> font(new FontFace);
    font->face_ = face;
    font->path_ = path;
    font->pixelSize_ = pixelSize;
    const auto size26 = static_cast<FT_F26Dot6>(std::lround(pixelSize * k26Dot6));
    if (FT_IS_SCALABLE(face)) {
        // At 72 dpi a point equals a pixel, and the zero width means "same as the height".
        if (FT_Set_Char_Size(face, 0, size26, 72, 72) != 0) return fail("cannot set the size");
    } else if (face->num_fixed_sizes > 0) {
        // Bitmap fonts: take the strike closest to the size asked for.
        int best = 0;
        // Both sides are in 1/64 pixel. Asking for 20 px (1280) with strikes of 16 (1024) and 32
        // (2048) gives distances 256 and 768, so 16 wins; a tie keeps the earlier strike.
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            if (std::abs(face->available_sizes[i].y_ppem - size26) <
                std::abs(face->available_sizes[best].y_ppem - size26)) {
                best = i;
            }
        }
        if (FT_Select_Size(face, best) != 0) return fail("cannot select a bitmap size");
    } else {
        return fail("the font has no usable sizes");
    }
    font->ascender_ = static_cast<float>(face->size->metrics.ascender) / k26Dot6;
    font->descender_ = static_cast<float>(face->size->metrics.descender) / k26Dot6;
    if (font->descender_ > 0) font->descender_ = -font->descender_;  // some fonts store it positive
    font->hasKerning_ = FT_HAS_KERNING(face);
    return font;
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(face_);
}

std::string FontFace::familyName() const {
    return face_ && face_->family_name ? face_->family_name : "";
}

const Glyph& FontFace::glyph(char32_t codePoint) {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    Glyph g;
    g.index = FT_Get_Char_Index(face_, codePoint);
    // When the load fails, the glyph is still cached, with no advance and no bitmap, and is not
    // tried again.
    if (FT_Load_Glyph(face_, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_COLOR) == 0) {
        const FT_GlyphSlot slot = face_->glyph;
        g.advance = FT_IS_SCALABLE(face_) ? static_cast<float>(slot->linearHoriAdvance) / k16Dot16
                                          : static_cast<float>(slot->advance.x) / k26Dot6;
        g.bitmap = copyBitmap(slot);
    }
    // References stay valid as more glyphs are added, because unordered_map does not move its
    // elements when it grows; layouts rely on this.
    return glyphs_.emplace(codePoint, std::move(g)).first->second;
}

float FontFace::kerning(unsigned left, unsigned right) const {
    // Index 0 is the missing-glyph box, which takes no kerning.
    if (!hasKerning_ || left == 0 || right == 0) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face_, left, right, FT_KERNING_UNFITTED, &delta) != 0) return 0;
    return static_cast<float>(delta.x) / k26Dot6;
}

}  // namespace scenekit
