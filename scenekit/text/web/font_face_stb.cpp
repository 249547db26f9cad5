// SPDX-License-Identifier: MIT
// Font faces in the browser build, where FreeType is not at hand: stb_truetype (TrueType and CFF
// outlines). The face handle the header names after FreeType's is defined here as our own.
#include <cmath>
#include <fstream>
#include <iterator>

#include "scenekit/text/font_face.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

// Reads a font file with stb_truetype and serves its metrics, glyph bitmaps and kerning in pixels
// at one fixed size. open() loads the bytes, works out the scale from font units and hands the
// handle to the FontFace, whose destructor deletes it. glyph() rasterizes a code point on its
// first request and answers from glyphs_ afterwards. The index it stores in a Glyph is what
// kerning() takes.
struct FT_FaceRec_ {
    // info points into this buffer, so it must not be resized or freed while the face is in use.
    std::vector<unsigned char> file;  // stb reads the font in place
    stbtt_fontinfo info{};
    float scale = 0;  // font units to pixels
};

namespace scenekit {

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_*, const std::string& path, int faceIndex,
                                         float pixelSize, std::string* error) {
    // The nullptr converts to an empty unique_ptr, so a failure is reported and returned in one
    // statement; without an error pointer the message is dropped.
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the file");
    auto handle = std::make_unique<FT_FaceRec_>();
    handle->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(handle->file.data(), faceIndex);
    // A negative offset means the file has no face at this index, and must be ruled out before stb
    // parses from it.
    if (offset < 0 || !stbtt_InitFont(&handle->info, handle->file.data(), offset))
        return fail("not a font file stb_truetype can read");
    // Written as a negation so that NaN fails too; pixelSize <= 0 would let it through.
    if (!(pixelSize > 0)) return fail("cannot set the size");
    // The em square is mapped to pixelSize, not the span from ascent to descent: 2048 units per em
    // at 32 pixels give 1/64.
    handle->scale = stbtt_ScaleForMappingEmToPixels(&handle->info, pixelSize);

    std::unique_ptr<FontFace> font(new FontFace);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&handle->info, &ascent, &descent, &gap);
    // Whole pixels, rounded outwards, as the desktop's size metrics are.
    font->ascender_ = std::ceil(static_cast<float>(ascent) * handle->scale);
    font->descender_ = std::floor(static_cast<float>(descent) * handle->scale);
    // Line spacing is ascender minus descender, so a descent stored as a positive number would
    // shrink it.
    if (font->descender_ > 0) font->descender_ = -font->descender_;
    font->hasKerning_ = true;  // stb answers 0 for fonts without a kerning table
    font->path_ = path;
    font->pixelSize_ = pixelSize;
    // The FontFace owns the handle from here on; on the earlier returns the unique_ptr frees it.
    font->face_ = handle.release();
    return font;
}

FontFace::~FontFace() {
    delete face_;
}

std::string FontFace::familyName() const {
    if (!face_) return "";
    int length = 0;
    // The family name (id 1) in the Windows Unicode table, UTF-16 big-endian.
    const char* name = stbtt_GetFontNameString(&face_->info, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                               STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 1);
    std::string out;
    for (int i = 0; name && i + 1 < length; i += 2) {
        const unsigned unit =
            static_cast<unsigned char>(name[i]) << 8 | static_cast<unsigned char>(name[i + 1]);
        // Units outside ASCII are dropped, so a name written wholly in another script comes back
        // empty.
        if (unit < 0x80) out += static_cast<char>(unit);
    }
    return out;
}

const Glyph& FontFace::glyph(char32_t codePoint) {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    Glyph g;
    const stbtt_fontinfo& info = face_->info;
    const float scale = face_->scale;
    // A code point the font lacks maps to index 0, the missing glyph, and is cached under its own
    // key.
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
    g.index = static_cast<unsigned>(index);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    // A blank glyph such as a space has an empty box and keeps just its advance.
    if (x1 > x0 && y1 > y0) {
        g.bitmap.width = x1 - x0;
        g.bitmap.height = y1 - y0;
        g.bitmap.left = x0;
        // stb's y runs down from the baseline and top counts up: a box from -12 to 3 has top 12
        // and height 15.
        g.bitmap.top = -y0;
        g.bitmap.coverage.assign(
            static_cast<std::size_t>(g.bitmap.width) * static_cast<std::size_t>(g.bitmap.height),
            0);
        stbtt_MakeGlyphBitmap(&info, g.bitmap.coverage.data(), g.bitmap.width, g.bitmap.height,
                              g.bitmap.width, scale, scale, index);
    }
    return glyphs_.emplace(codePoint, std::move(g)).first->second;
}

float FontFace::kerning(unsigned left, unsigned right) const {
    if (!hasKerning_ || left == 0 || right == 0) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, static_cast<int>(left),
                                                        static_cast<int>(right))) *
           face_->scale;
}

}  // namespace scenekit
