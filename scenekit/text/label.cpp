// SPDX-License-Identifier: MIT
#include "scenekit/text/label.h"

#include <cmath>

#include "scenekit/base/frame_work.h"
#include "scenekit/base/log.h"
#include "scenekit/text/font_cache.h"
#include "scenekit/text/text_rasterizer.h"
#include "scenekit/text/utf8.h"

namespace scenekit {

// Measures text at once when a property changes but paints it only on demand. The setters end in
// relayout(), which drops the old texture and updates the line count and content size. texture()
// later lays the text out again, rasterizes it and keeps the result until the next relayout. Both
// get their face from currentFace() and treat null as an empty label.
Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, {}, TextAlignment::Center);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     Size dimensions, TextAlignment alignment,
                     VerticalTextAlignment verticalAlignment) {
    Label* label = makeAutoreleased<Label>();
    label->text_ = text;
    label->fontName_ = fontName;
    label->style_ = {dimensions, alignment, verticalAlignment};
    // Must come last: the fields above are set directly, so this single layout already sees the
    // text, font and style.
    label->setFontSize(fontSize);  // lays it out
    return label;
}

void Label::setString(const std::string& text) {
    // Setting the same text again keeps the painted texture, so a caller may do it every frame at
    // little cost.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& name) {
    fontName_ = name;
    relayout();
}

void Label::setFontSize(float points) {
    // Only finite sizes are clamped: 5000 becomes 1024. Infinity, NaN, 0 and -3 take the second
    // branch and are stored as they are; currentFace() then refuses them.
    if (std::isfinite(points) && points > kMaxFontSize) {
        log("Label: font size %g is too large, using %g", static_cast<double>(points),
            static_cast<double>(kMaxFontSize));
        points = kMaxFontSize;
    } else if (!(std::isfinite(points) && points > 0)) {
        log("Label: font size %g cannot be drawn; the label stays empty",
            static_cast<double>(points));
    }
    fontSize_ = points;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    style_.dimensions = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    style_.alignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    style_.verticalAlignment = alignment;
    relayout();
}

// Asks the cache each time instead of storing the pointer, since the cache may drop its faces
// between calls.
FontFace* Label::currentFace() {
    if (!(std::isfinite(fontSize_) && fontSize_ > 0)) return nullptr;
    FontCache* fonts = FontCache::get();
    if (!fonts) {
        if (!reportedNoCache_)
            log("Label: no font cache is running; \"%s\" stays empty", text_.c_str());
        // Never cleared again, so each label reports this at most once.
        reportedNoCache_ = true;
        return nullptr;
    }
    return fonts->face(fontName_, fontSize_);
}

void Label::relayout() {
    textureDirty_ = true;
    texture_.reset();
    FontFace* face = currentFace();
    hasFont_ = face != nullptr;
    if (!face) {
        lineCount_ = 0;
        setContentSize({0, 0});
        return;
    }
    const TextLayout layout = layoutText(*face, decodeUtf8(text_), style_);
    lineCount_ = layout.lineWidths.size();
    setContentSize(layout.size);
}

Texture2D* Label::texture() {
    if (!textureDirty_) return texture_.get();
    // Cleared before the work, so a null result is remembered too: a label with nothing to draw is
    // not laid out again on every call, only after the next relayout().
    textureDirty_ = false;
    FontFace* face = currentFace();
    if (!face) return nullptr;
    // Laid out again rather than kept: the layout points into the cache's glyphs.
    const TextLayout layout = layoutText(*face, decodeUtf8(text_), style_);
    if (layout.empty()) return nullptr;
    TextBitmap bitmap = rasterizeText(layout, Color4B{255, 255, 255, 255});
    if (bitmap.width == 0 || bitmap.height == 0) return nullptr;
    FrameWork::count(frameWork().labelsRasterised);
    texture_ = Texture2D::createWithPixels(bitmap.width, bitmap.height, std::move(bitmap.rgba));
    return texture_.get();
}

}  // namespace scenekit
