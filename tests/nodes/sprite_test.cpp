// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scenekit/director/director.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/nodes/sprite_frame.h"
#include "tests/support/asset_fixture.h"

using namespace scenekit;
using testing_assets::AssetFolder;

namespace {

// Checks how sprites get their size, texture rectangle, names, bounding box and texel mapping from
// image files, textures and frames. Each test starts with its own director and a folder of five
// images of known size, which it asks for by bare file name through the sprite, frame or texture
// cache calls. The expected numbers in the tests follow from those image sizes, so changing one in
// SetUp means reworking them.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeImage("BasketTouch.png", 180, 120);
        assets.writeImage("washing door close_Touch.png", 64, 48);
        assets.writeImage("dot.png", 1, 1);
        assets.writeImage("wide.png", 100, 50);
        assets.writeImage("big.png", 300, 200);
    }
    // Tests never free the sprites they create. Running one frame empties its autorelease pool, so
    // they go while the director and folder still exist.
    void TearDown() override { director.mainLoop(1.0f / 60); }

    // Declared before the folder, so it is built first and destroyed last. TextureCache::get()
    // returns null without a director.
    Director director;
    AssetFolder assets;
};

// Compares with a tolerance because rotated boxes carry rounding error. EXPECT rather than ASSERT
// reports every side that is off.
void expectRectNear(const Rect& actual, const Rect& expected) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kTolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kTolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

}  // namespace

TEST_F(SpriteTest, SizeComesFromTheFile) {
    const struct {
        const char* file;
        Size size;
    } cases[] = {
        {"BasketTouch.png", {180, 120}},
        {"washing door close_Touch.png", {64, 48}},
        {"dot.png", {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Sprite* sprite = Sprite::create(c.file);
        EXPECT_EQ(sprite->contentSize(), c.size);
        EXPECT_EQ(sprite->textureRect(), Rect(Vec2(), c.size));
        EXPECT_EQ(sprite->fileName(), c.file);
        EXPECT_EQ(sprite->displayName(), c.file);
    }
}

// The image changes, the rectangle does not: a larger picture still shows the old size.
TEST_F(SpriteTest, ChangingTheTextureKeepsTheRectangle) {
    Sprite* sprite = Sprite::create("wide.png");
    sprite->setPosition(400, 300);
    sprite->setScale(1.5f);
    // Taken before the swap, when the box is 150 x 75 (100 x 50 at scale 1.5). Exact equality
    // works later because the same inputs are computed again.
    const Rect box = sprite->boundingBox();

    sprite->setTexture(TextureCache::get()->addImage("big.png"));
    EXPECT_EQ(sprite->texture()->contentSize(), Size(300, 200));
    EXPECT_EQ(sprite->contentSize(), Size(100, 50));
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 100, 50));
    EXPECT_EQ(sprite->boundingBox(), box);
    EXPECT_EQ(sprite->fileName(), "big.png");

    // A sprite that never had an image takes the whole new one.
    Sprite* blank = Sprite::create("missing.png");
    // A missing file still yields a sprite, with no texture and zero size, so there is no old
    // rectangle to keep.
    blank->setTexture(TextureCache::get()->addImage("wide.png"));
    EXPECT_EQ(blank->contentSize(), Size(100, 50));
}

TEST_F(SpriteTest, BoundingBoxFollowsRotationScaleAndAnchor) {
    const float diagonal = 150 / std::sqrt(2.0f);  // (100 + 50) / √2 across at 45°
    const struct {
        const char* name;
        float rotation, scaleX, scaleY;
        Vec2 anchor;
        // When set, the position places the unscaled lower-left corner, but scaling still pivots
        // on the anchor: that lies at (250, 125), so doubling gives a corner at (150, 75).
        bool ignoreAnchor;
        // Corner, then size. Scale applies before rotation: "turn and scale" stretches 100 x 50 to
        // 200 x 50, then turns it to 50 x 200 around (200, 100), giving the corner (175, 0). A
        // negative scale must still give a positive width.
        Rect box;
    } cases[] = {
        {"plain", 0, 1, 1, {0.5f, 0.5f}, false, {150, 75, 100, 50}},
        {"scaled", 0, 2, 2, {0.5f, 0.5f}, false, {100, 50, 200, 100}},
        {"stretched", 0, 0.5f, 3, {0.5f, 0.5f}, false, {175, 25, 50, 150}},
        {"mirrored", 0, -1, 1, {0.5f, 0.5f}, false, {150, 75, 100, 50}},
        {"quarter turn", 90, 1, 1, {0.5f, 0.5f}, false, {175, 50, 50, 100}},
        {"eighth turn",
         45,
         1,
         1,
         {0.5f, 0.5f},
         false,
         {200 - diagonal / 2, 100 - diagonal / 2, diagonal, diagonal}},
        {"turn and scale", 90, 2, 1, {0.5f, 0.5f}, false, {175, 0, 50, 200}},
        // Clockwise about the lower-left corner: the picture swings below its position.
        {"corner anchor", 90, 1, 1, {0, 0}, false, {200, 0, 50, 100}},
        {"anchor ignored", 0, 1, 1, {0.5f, 0.5f}, true, {200, 100, 100, 50}},
        {"anchor ignored, scaled", 0, 2, 2, {0.5f, 0.5f}, true, {150, 75, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::create("wide.png");
        sprite->setPosition(200, 100);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setAnchorPoint(c.anchor);
        sprite->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectRectNear(sprite->boundingBox(), c.box);
        sprite->setVisible(false);
        expectRectNear(sprite->boundingBox(), c.box);  // hidden sprites keep their boxes
    }
}

TEST_F(SpriteTest, FramesShowPartOfATexture) {
    Texture2D* texture = TextureCache::get()->addImage("big.png");
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(10, 20, 40, 30));
    SpriteFrameCache::get()->addSpriteFrame(frame, "part");
    Sprite* sprite =
        Sprite::createWithSpriteFrame(SpriteFrameCache::get()->spriteFrameByName("part"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(40, 30));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->fileName(), "big.png");

    // Unlike setTexture, showing another frame also replaces the rectangle, so the size follows.
    sprite->setDisplayFrame(SpriteFrame::createWithFile("dot.png"));
    EXPECT_EQ(sprite->contentSize(), Size(1, 1));
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));

    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SpriteFrameCache::get()->spriteFrameByName("unknown"), nullptr);
    // Capture starts after the null frame and unknown name lookups, so only the missing file's
    // single line is counted.
    testing_assets::LogCapture log;
    EXPECT_EQ(SpriteFrame::createWithFile("missing.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Texture rows run downwards while content y runs upwards; flips mirror within the rectangle.
TEST_F(SpriteTest, ContentPointsMapToTexturePixels) {
    const struct {
        bool flipX, flipY;
        // Texture pixels expected for content points (0, 0) and (40, 30). Unflipped, the lower
        // left is x = 10, y = 20 + 30 = 50; flipX swaps the x values 10 and 50, flipY the y values
        // 20 and 50.
        Vec2 lowerLeft, upperRight;
    } cases[] = {
        {false, false, {10, 50}, {50, 20}},
        {true, false, {50, 50}, {10, 20}},
        {false, true, {10, 20}, {50, 50}},
        {true, true, {50, 20}, {10, 50}},
    };
    Sprite* sprite =
        Sprite::createWithTexture(TextureCache::get()->addImage("big.png"), Rect(10, 20, 40, 30));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        // One sprite serves all cases, so both flips are set every time to clear the previous
        // case's state.
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(sprite->texturePointFor({0, 0}), c.lowerLeft);
        EXPECT_EQ(sprite->texturePointFor({40, 30}), c.upperRight);
    }
}
