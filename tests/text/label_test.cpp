// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "scenekit/base/assets.h"
#include "scenekit/text/label.h"
#include "tests/text/text_fixture.h"

using namespace scenekit;

namespace {

// Checks how labels pick a font, measure their text and paint it, using real fonts through the
// TextTest fixture. Most tests compare one label's box with another's instead of fixed pixel
// counts, so they depend little on the exact font metrics. The fixture's fonts and logLines show
// which font was resolved and what was logged on the way.
constexpr const char* kSans = "DejaVu Sans";

Size sizeOf(const std::string& text, float points, const std::string& font = kSans) {
    return Label::create(text, font, points)->contentSize();
}

}  // namespace

using LabelTest = TextTest;

TEST_F(LabelTest, ResolvesDejaVuByNameAndUnknownNamesToTheDefaultSans) {
    const auto dejavu = fonts.resolve(kSans);
    ASSERT_TRUE(dejavu);
    EXPECT_EQ(std::filesystem::path(dejavu->path).filename(), "DejaVuSans.ttf");

    const auto unknown = fonts.resolve("angrybirdsregular-not-installed");
    const auto sans = fonts.resolve("sans-serif");
    ASSERT_TRUE(unknown && sans);
    // Falling back must give the very same font, not just a similar one, and it must do so without
    // a log line.
    EXPECT_EQ(*unknown, *sans);
    EXPECT_EQ(sizeOf("0:15", 20, "angrybirdsregular-not-installed"),
              sizeOf("0:15", 20, "sans-serif"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(LabelTest, SizeGrowsWithTextAndFontSize) {
    const Size shortText = sizeOf("0:1", 20);
    const Size longText = sizeOf("0:15", 20);
    const Size bigger = sizeOf("0:15", 40);
    EXPECT_GT(shortText.width, 0);
    EXPECT_GT(longText.width, shortText.width);
    EXPECT_EQ(longText.height, shortText.height);  // one line is one line height, whatever the text
    // Doubling the font size doubles the box only roughly, so two units of difference are allowed.
    EXPECT_NEAR(bigger.width, 2 * longText.width, 2);
    EXPECT_NEAR(bigger.height, 2 * longText.height, 2);
    // Line height comes from ascender and descender, well above the size of the digits alone.
    EXPECT_GT(longText.height, 20);
    EXPECT_LT(longText.height, 30);
}

TEST_F(LabelTest, KerningPullsPairsTogether) {
    // Letters measured in separate labels have no neighbour to kern with, so their sum is the
    // unkerned width. The margin of 1 asks for more than a tiny difference.
    const float apart = sizeOf("A", 40).width + sizeOf("V", 40).width;
    EXPECT_LT(sizeOf("AV", 40).width, apart - 1);
}

TEST_F(LabelTest, EachLineAddsOneLineHeightAndTheWidestLineSetsTheWidth) {
    const Size one = sizeOf("Wash", 20);
    const Size wide = sizeOf("Washing machine", 20);
    Label* two = Label::create("Wash\nWashing machine", kSans, 20);
    EXPECT_EQ(two->lineCount(), 2u);
    EXPECT_EQ(two->contentSize().width, wide.width);
    EXPECT_NEAR(two->contentSize().height, 2 * one.height, 1);
    EXPECT_NEAR(sizeOf("a\n\nb", 20).height, 3 * one.height, 1);  // an empty line still counts
    // A carriage return before the newline must add neither width nor a line.
    EXPECT_EQ(sizeOf("Wash\r\n", 20), sizeOf("Wash\n", 20));
}

TEST_F(LabelTest, EmptyTextHasNoSizeAndNothingToDraw) {
    Label* label = Label::create("", kSans, 20);
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    EXPECT_EQ(label->texture(), nullptr);
    // Having a font sets an empty text apart from a font that failed to load, which also gives a
    // zero size.
    EXPECT_TRUE(label->hasFont());

    label->setString("0:0");
    EXPECT_GT(label->contentSize().width, 0);
    label->setString("");
    EXPECT_EQ(label->contentSize(), Size(0, 0));
}

TEST_F(LabelTest, UnusableFontSizesGiveAnEmptyLabel) {
    // NaN compares false with everything, so a plain "<= 0" check would let it through. Infinity
    // has to give an empty label too, while the finite 1e6 below is clamped to the maximum.
    for (float points : {0.0f, -12.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()}) {
        Label* label = Label::create("0:0", kSans, points);
        EXPECT_EQ(label->contentSize(), Size(0, 0)) << points;
        EXPECT_EQ(label->texture(), nullptr) << points;
    }
    EXPECT_EQ(Label::create("0:0", kSans, 1e6f)->fontSize(), Label::kMaxFontSize);
}

TEST_F(LabelTest, AFontFileThatCannotBeLoadedLogsOnceAndGivesAnEmptyLabel) {
    const auto folder = std::filesystem::temp_directory_path() / "lintleaf-text-badfont";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // label looks for the file.
    std::ofstream(folder / "brokenfont.ttf") << "this is not a font";
    const auto previousRoot = Assets::root();
    Assets::setRoot(folder);

    Label* first = Label::create("Hello", "brokenfont", 20);
    Label* second = Label::create("Hello again", "brokenfont.ttf", 25);
    // The root is restored and the folder removed before any check, so a failing ASSERT cannot
    // leave later tests with the wrong root.
    Assets::setRoot(previousRoot);
    std::filesystem::remove_all(folder);

    EXPECT_FALSE(first->hasFont());
    EXPECT_EQ(first->contentSize(), Size(0, 0));
    EXPECT_EQ(second->contentSize(), Size(0, 0));
    EXPECT_EQ(first->texture(), nullptr);
    // Two labels, with and without the extension and at different sizes, share one log line: the
    // failure is remembered for the font file, not for each request.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("brokenfont"), std::string::npos);
}

TEST_F(LabelTest, TextureMatchesTheSizeAndFollowsChanges) {
    Label* label = Label::create("0:1", kSans, 20);
    Texture2D* texture = label->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->contentSize(), label->contentSize());
    // The same pointer shows that asking again does not repaint.
    EXPECT_EQ(label->texture(), texture);  // painted once until something changes

    label->setString("0:15");
    Texture2D* changed = label->texture();
    ASSERT_NE(changed, nullptr);
    // After setString() the texture must be as wide as the new text's box, not the old one's.
    EXPECT_EQ(changed->pixelsWide(), static_cast<int>(label->contentSize().width));
    EXPECT_GT(changed->pixelsWide(), texture->pixelsWide());
}

TEST_F(LabelTest, DescribesItselfByItsText) {
    Label* label = Label::create("0:0", "helvetica", 20);
    EXPECT_EQ(label->kindName(), "label");
    // The quotes belong to the name, and the text stands in it whatever font was asked for.
    EXPECT_EQ(label->displayName(), "\"0:0\"");
    EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));
}
