// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scenekit/text/text_layout.h"
#include "scenekit/text/text_rasterizer.h"
#include "scenekit/text/utf8.h"
#include "tests/text/text_fixture.h"

using namespace scenekit;

class TextLayoutTest : public TextTest {
protected:
    TextLayout layout(const std::string& text, TextStyle style = {}) {
        return layoutText(*face, decodeUtf8(text), style);
    }
    // The default style sets no box, so this is the natural width of the first line. at() throws
    // if the layout has no lines.
    float widthOf(const std::string& text) { return layout(text).lineWidths.at(0); }

    // Mean column of the painted pixels, weighted by alpha.
    static float inkCentreX(const TextBitmap& bitmap) {
        double sum = 0, weight = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                // Four bytes a pixel, rows from the top index, alpha last.
                const double a =
                    bitmap.rgba[static_cast<std::size_t>((y * bitmap.width + x) * 4 + 3)];
                sum += a * x;
                weight += a;
            }
        }
        // A bitmap without ink gives -1, which lies below each minCentre, so a blank picture fails
        // the alignment test.
        return weight > 0 ? static_cast<float>(sum / weight) : -1;
    }

    // Initialised after the base class, so the font cache it comes from already exists.
    scenekit::FontFace* face = fonts.face("DejaVu Sans", 20);
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    ASSERT_NE(face, nullptr);
    // One unit of slack keeps rounding from pushing "to" onto the next line.
    const float limit = widthOf("Do you want to") + 1;
    const TextLayout wrapped =
        layout("Do you want to  leave?", {{limit, 0}, TextAlignment::Center});
    ASSERT_GE(wrapped.lineWidths.size(), 2u);
    // The gap at the break vanishes from both lines.
    EXPECT_FLOAT_EQ(wrapped.lineWidths[0], widthOf("Do you want to"));
    EXPECT_FLOAT_EQ(wrapped.lineWidths[1], widthOf("leave?"));
    EXPECT_EQ(wrapped.size.width, limit);
    EXPECT_EQ(wrapped.size.height, layout("a\nb").size.height);
}

TEST_F(TextLayoutTest, AWordLongerThanTheWidthBreaksBetweenLetters) {
    const float limit = widthOf("Wash");
    const TextLayout wrapped = layout("Washingmachine", {{limit, 0}, TextAlignment::Left});
    // The limit holds four letters of "Wash", so fourteen letters need at least three lines.
    ASSERT_GE(wrapped.lineWidths.size(), 3u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, limit + 0.01f);
    EXPECT_EQ(wrapped.glyphs.size(), 14u);  // no letter lost
}

TEST_F(TextLayoutTest, AlignmentPlacesTheInkInsideTheBox) {
    struct Case {
        TextAlignment alignment;
        // In the 200 wide box, left means a centre up to column 30, centre 90 to 110, right 170 or
        // more.
        float minCentre, maxCentre;  // as fractions of the box width
    } cases[] = {
        {TextAlignment::Left, 0.0f, 0.15f},
        {TextAlignment::Center, 0.45f, 0.55f},
        {TextAlignment::Right, 0.85f, 1.0f},
    };
    for (const Case& c : cases) {
        const TextLayout l = layout("ok", {{200, 40}, c.alignment});
        const TextBitmap bitmap = rasterizeText(l, {255, 255, 255, 255});
        ASSERT_EQ(bitmap.width, 200);
        ASSERT_EQ(bitmap.height, 40);
        const float centre = inkCentreX(bitmap) / 200;
        EXPECT_GE(centre, c.minCentre) << static_cast<int>(c.alignment);
        EXPECT_LE(centre, c.maxCentre) << static_cast<int>(c.alignment);
    }
}

TEST_F(TextLayoutTest, VerticalAlignmentMovesTheLinesDown) {
    auto firstBaseline = [&](VerticalTextAlignment v) {
        return layout("ok", {{100, 100}, TextAlignment::Left, v}).glyphs.at(0).baseline;
    };
    const float top = firstBaseline(VerticalTextAlignment::Top);
    const float lineHeight = face->lineHeight();
    EXPECT_FLOAT_EQ(top, face->ascender());
    // Half the spare height goes above the line: with a line height of 24, the baseline drops by
    // 38, and at the bottom by 76.
    EXPECT_FLOAT_EQ(firstBaseline(VerticalTextAlignment::Center), top + (100 - lineHeight) / 2);
    EXPECT_FLOAT_EQ(firstBaseline(VerticalTextAlignment::Bottom), top + 100 - lineHeight);
}

TEST_F(TextLayoutTest, RasterisedTextUsesTheColourAndCoverage) {
    const TextBitmap bitmap = rasterizeText(layout("Hi"), {255, 0, 0, 128});
    ASSERT_GT(bitmap.width, 0);
    ASSERT_EQ(bitmap.rgba.size(), static_cast<std::size_t>(bitmap.width * bitmap.height * 4));
    int maxAlpha = 0, clear = 0;
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        // The colour bytes are not multiplied by alpha; red stays 255 even where the pixel is
        // clear.
        EXPECT_EQ(bitmap.rgba[i], 255);
        EXPECT_EQ(bitmap.rgba[i + 1], 0);
        maxAlpha = std::max<int>(maxAlpha, bitmap.rgba[i + 3]);
        clear += bitmap.rgba[i + 3] == 0;
    }
    EXPECT_EQ(maxAlpha, 128);  // full coverage times the colour's alpha
    EXPECT_GT(clear, 0);       // and room around the strokes
}
