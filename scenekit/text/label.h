// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scenekit/nodes/node.h"
#include "scenekit/nodes/texture.h"
#include "scenekit/text/text_layout.h"

namespace scenekit {

// A line or block of text in a named font. Its content size is the real size of the text in that
// font (or the dimensions, when given); it is measured on every change and painted into a texture
// only when the renderer asks. The texture holds white text whose alpha is the glyph coverage: the
// node's colour and opacity tint it when drawn, as for sprites.
//
// A font that cannot be loaded gives an empty label of size 0 × 0 (and one log line per file).
class Label : public Node {
public:
    static constexpr float kMaxFontSize = 1024;

    Label();

    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextAlignment alignment,
                         VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);

    const std::string& string() const { return text_; }
    void setString(const std::string& text);
    const std::string& fontName() const { return fontName_; }
    void setFontName(const std::string& name);
    float fontSize() const { return fontSize_; }
    void setFontSize(float points);  // clamped to (0, kMaxFontSize]; others leave it empty
    Size dimensions() const { return style_.dimensions; }
    void setDimensions(Size dimensions);
    TextAlignment horizontalAlignment() const { return style_.alignment; }
    void setHorizontalAlignment(TextAlignment alignment);
    VerticalTextAlignment verticalAlignment() const { return style_.verticalAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);

    bool hasFont() const { return hasFont_; }
    std::size_t lineCount() const { return lineCount_; }
    // The painted text; null when there is nothing to draw.
    Texture2D* texture();

    std::string_view kindName() const override { return "label"; }
    std::string displayName() const override { return "\"" + text_ + "\""; }

private:
    FontFace* currentFace();
    void relayout();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    TextStyle style_;
    bool hasFont_ = false;
    std::size_t lineCount_ = 0;
    bool textureDirty_ = true;
    bool reportedNoCache_ = false;
    RefPtr<Texture2D> texture_;
};

}  // namespace scenekit
