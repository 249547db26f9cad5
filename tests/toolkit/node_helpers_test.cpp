// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "LumArray.h"
#include "LumButton.h"
#include "LumButtonImage.h"
#include "LumImage.h"
#include "LumLayer.h"
#include "LumParticle.h"
#include "LumString.h"
#include "scenekit/nodes/sprite_frame.h"
#include "tests/toolkit/toolkit_fixture.h"

using namespace scenekit;

namespace {

class NodeHelpersTest : public ToolkitTest {
protected:
    void SetUp() override {
        assets.writeImage("shirt.png", 40, 30);
        assets.writeImage("big shirt.png", 80, 60);
        assets.writeImage("button.png", 100, 60);
        assets.writeImage("button_pressed.png", 100, 60);
        ToolkitTest::SetUp();
    }
    // The layer is only the target of the press here; the item has no parent until a menu takes it
    // in.
    LumButtonImage* button() {
        return LumButtonImage::imageAdd("button.png", "button_pressed.png", layer,
                                        &GameLayer::onPress);
    }
};

// The fraction is dropped first, then values above 255 wrap round: 300 becomes 300 - 256 = 44, and
// 256.5 becomes 256 and so 0. A negative value gives 0 and does not wrap.
TEST_F(NodeHelpersTest, AlphaTruncatesAndKeepsTheLowEightBits) {
    const struct {
        float alpha;
        float expected;
    } cases[] = {{255, 255}, {0, 0}, {-3, 0}, {256.5f, 0}, {127.9f, 127}, {300, 44}};
    LumImage* image = LumImage::imageAdd(layer, "shirt.png", 10, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        image->applyAlpha(c.alpha);
        EXPECT_EQ(image->fetchAlpha(), c.expected);
    }
}

// The read operations give the engine's own flags back, not their negation.
TEST_F(NodeHelpersTest, FlagsReadBackAsTheEngineKeepsThem) {
    LumImage* image = LumImage::imageAdd(layer, "shirt.png");
    // Writing and reading have opposite senses: after applyHidden(true) the node is invisible and
    // fetchHidden returns false. Callers that test fetchHidden must treat true as visible.
    image->applyHidden(true);
    EXPECT_FALSE(image->fetchHidden()) << "fetchHidden is true when visible";
    EXPECT_FALSE(image->isVisible());
    image->applyHidden(false);
    EXPECT_TRUE(image->fetchHidden());

    // The setter negates its argument and the getter does not, so the value read back is the
    // opposite of the one passed in.
    image->applyIgnoreAnchorePoint(false);
    EXPECT_TRUE(image->ignoresAnchorPointForPosition());
    EXPECT_TRUE(image->fetchIgnoreAnchorePoint());
    image->applyIgnoreAnchorePoint(true);
    EXPECT_FALSE(image->fetchIgnoreAnchorePoint());
}

TEST_F(NodeHelpersTest, ImageAddPlacesTheSpriteInItsParent) {
    LumImage* placed = LumImage::imageAdd(layer, "shirt.png", 100, 200);
    EXPECT_EQ(placed->parent(), layer);
    EXPECT_EQ(placed->zOrder(), 0);
    EXPECT_EQ(placed->fetchPosition(), Vec2(100, 200));
    EXPECT_EQ(placed->fetchWidth(), 40);
    EXPECT_EQ(placed->fetchHeight(), 30);
    // The lower left corner is half the size away from the position: 100 - 20 = 80 and 200 - 15 =
    // 185.
    EXPECT_EQ(placed->boundingBox(), Rect(80, 185, 40, 30)) << "centred on its position";

    // Without a point the image is placed at the origin.
    EXPECT_EQ(LumImage::imageAdd(layer, "shirt.png")->fetchPosition(), Vec2(0, 0));
    LumImage* loose = LumImage::imageAdd("shirt.png");
    EXPECT_EQ(loose->parent(), nullptr);
    // An image made without a parent is in the autorelease pool, so a caller that wants it beyond
    // the next drain must add or retain it.
    EXPECT_TRUE(AutoreleasePool::current().contains(loose));
}

// Only the texture is swapped. Rectangle, scale and position stay, so a caller that wants the
// whole of a bigger picture has to set the rectangle itself.
TEST_F(NodeHelpersTest, ImageChangeKeepsTheOldRectangle) {
    LumImage* image = LumImage::imageAdd(layer, "shirt.png", 100, 200);
    image->applyScale(2);
    image->imageChange("big shirt.png");
    EXPECT_EQ(image->texture()->name(), "big shirt.png");
    EXPECT_EQ(image->textureRect(), Rect(0, 0, 40, 30)) << "only the old image's rectangle shows";
    EXPECT_EQ(image->fetchWidth(), 40);
    EXPECT_EQ(image->fetchScale(), 2);
    EXPECT_EQ(image->fetchPosition(), Vec2(100, 200));

    image->imageChange("missing.png");
    EXPECT_EQ(image->texture()->name(), "big shirt.png") << "a bad file keeps the picture";
}

TEST_F(NodeHelpersTest, SpriteFramesByName) {
    // The frame is a 20 by 25 piece of the 80 by 60 picture, so the image must take its size from
    // the frame and not from the texture. It has to be registered before it can be found by name.
    SpriteFrameCache::get()->addSpriteFrame(
        SpriteFrame::create(TextureCache::get()->addImage("big shirt.png"), Rect(10, 10, 20, 25)),
        "collar");
    LumImage* collar = LumImage::imageAddWithSpriteFrameName("collar");
    ASSERT_NE(collar, nullptr);
    EXPECT_EQ(collar->fetchWidth(), 20);
    EXPECT_EQ(collar->textureRect(), Rect(10, 10, 20, 25));

    // An unknown name returns null and logs the name, so callers must check the result.
    EXPECT_EQ(LumImage::imageAddWithSpriteFrameName("sleeve"), nullptr);
    EXPECT_EQ(logs.countContaining("Invalid spriteFrameName: sleeve"), 1u);
    // A null frame gives a null image as well.
    EXPECT_EQ(LumImage::imageAddWithSpriteFrame(nullptr), nullptr);
}

TEST_F(NodeHelpersTest, ButtonAddMakesAOneItemMenuCentredOnThePoint) {
    LumButtonImage* other = button();
    LumButtonImage* item = button();
    // The arguments after the point are accepted but ignored: the second button stays without a
    // parent.
    LumButton* menu = LumButton::btnAdd(item, layer, 100, 200, other);
    EXPECT_EQ(menu->parent(), layer);
    ASSERT_EQ(menu->childCount(), 1u) << "trailing arguments are not items";
    EXPECT_EQ(menu->children().front(), item);
    EXPECT_EQ(other->parent(), nullptr);
    // Checks the item's place in the window, whichever way menu and item share the offset.
    EXPECT_EQ(menu->convertToWorldSpace(item->position()), Vec2(100, 200));

    // The item reaches 50 sideways and 30 up and down from (100, 200), so this point is inside,
    // while x 160 in the later tap is outside.
    tap({140, 220});
    ASSERT_EQ(layer->presses.size(), 1u);
    EXPECT_EQ(layer->presses.front(), item);
    EXPECT_EQ(layer->touchesSeen, 0) << "a button swallows its touches";
    tap({160, 200});
    EXPECT_EQ(layer->presses.size(), 1u);

    // The item and the parent may come in either order. If no point is given, the menu goes to the
    // middle of the 1024 by 768 window, and a trailing null changes nothing.
    EXPECT_EQ(LumButton::btnAdd(layer, button(), 300, 400)->fetchPosition(), Vec2(300, 400));
    EXPECT_EQ(LumButton::btnAdd(button(), layer)->fetchPosition(), Vec2(512, 384));
    EXPECT_EQ(LumButton::btnAdd(button(), layer, nullptr)->fetchPosition(), Vec2(512, 384));
}

TEST_F(NodeHelpersTest, ButtonStateAndColour) {
    LumButtonImage* item = button();
    LumButton* menu = LumButton::btnAdd(item, layer, 100, 200);
    // Item and menu have separate switches, and either one alone is enough to stop the press. The
    // item is enabled again before the menu is disabled, so that each switch is tried by itself.
    item->applyEnabled(false);
    EXPECT_FALSE(item->fetchEnable());
    tap({100, 200});
    item->applyEnabled(true);
    menu->applyEnabled(false);
    EXPECT_FALSE(menu->fetchEnable());
    tap({100, 200});
    // Covers both taps made so far.
    EXPECT_TRUE(layer->presses.empty());
    menu->applyEnabled(true);
    tap({100, 200});
    EXPECT_EQ(layer->presses.size(), 1u);

    // Channels are truncated, with negatives taken to 0: 255.9, 128.5 and -4 become 255, 128 and
    // 0. The colour also reaches the picture inside the item.
    item->applyColor(255.9f, 128.5f, -4);
    EXPECT_EQ(item->color(), (Color3B{255, 128, 0}));
    EXPECT_EQ(item->normalImage()->color(), (Color3B{255, 128, 0}));
    item->changeNormalImage("shirt.png");
    EXPECT_EQ(item->fetchWidth(), 40) << "the new normal picture sets the size";
}

TEST_F(NodeHelpersTest, AlignmentCentresTheRowWithPaddingFive) {
    assets.writeImage("tag.png", 40, 20);
    LumArray* items = LumArray::setObjects(LumButtonImage::imageAdd("tag.png", "tag.png"),
                                           LumButtonImage::imageAdd("tag.png", "tag.png"),
                                           LumButtonImage::imageAdd("tag.png", "tag.png"), nullptr);
    LumButton* menu = LumButton::btnAddWithArray(items);
    ASSERT_EQ(menu->childCount(), 3u);
    menu->alignItemsHorizontally();
    // Neighbouring centres are 40 + 5 = 45 apart, and the row is 3 * 40 + 2 * 5 = 130 wide. It
    // starts at -65, which puts the first centre at -45.
    const float expected[] = {-45, 0, 45};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(menu->children()[i]->position().x, expected[i]);
    menu->alignItemsVertically();
    // The first item goes on top, since y grows upwards, and the step is the height of 20 plus 5.
    EXPECT_EQ(menu->children()[0]->position(), Vec2(0, 25));
    EXPECT_EQ(menu->children()[2]->position(), Vec2(0, -25));
}

TEST_F(NodeHelpersTest, ArraysEndAtTheFirstNullAndKeepTheirObjects) {
    RefPtr<LumString> a = LumString::string("a");
    RefPtr<LumString> b = LumString::string("b");
    EXPECT_EQ(a->referenceCount(), 1u) << "the caller holds the one reference";

    const struct {
        const char* name;
        LumArray* array;
        // A count of -1 means that no array is returned at all, as happens when the first argument
        // is null. A list without a closing null is accepted too and ends with its last argument.
        int count;
    } cases[] = {
        {"a, b, null", LumArray::setObjects(a, b, nullptr), 2},
        {"a, null, b", LumArray::setObjects(a, nullptr, b), 1},
        {"a", LumArray::setObjects(a), 1},
        {"null", LumArray::setObjects(nullptr), -1},
        {"null, a", LumArray::setObjects(nullptr, a, nullptr), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.count < 0) {
            EXPECT_EQ(c.array, nullptr);
            continue;
        }
        ASSERT_NE(c.array, nullptr);
        EXPECT_EQ(c.array->fetchObjectCount(), c.count);
        EXPECT_EQ(c.array->fetchObject(0), a.get());
        // An index equal to the count is past the end and gives null.
        EXPECT_EQ(c.array->fetchObject(c.count), nullptr);
    }

    // Held by a RefPtr because the tick below drains the pool, which would otherwise let the array
    // go.
    RefPtr<LumArray> kept = LumArray::create();
    kept->setObject(LumString::stringWithFormat("cloth%d_%s.png", 3, "red"));
    tick();  // drains the pool: only the array holds the string now
    ASSERT_EQ(kept->fetchObjectCount(), 1);
    EXPECT_STREQ(static_cast<LumString*>(kept->fetchObject(0))->fetchstring(), "cloth3_red.png");
    // Changes the text of the string object itself, so the array, which holds that same object,
    // shows the new text.
    static_cast<LumString*>(kept->fetchObject(0))->applystring("sock.png");
    EXPECT_STREQ(static_cast<LumString*>(kept->fetchObject(0))->fetchstring(), "sock.png");
}

TEST_F(NodeHelpersTest, ParticlesComeFromTheirFileAndAreNotChangedLater) {
    // The lambda is called on the spot and turns the plist text into the bytes that write takes.
    assets.write("foam.plist", [] {
        const std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>maxParticles</key><real>12</real><key>duration</key><real>0.5</real>"
            "<key>particleLifespan</key><real>1</real>"
            "<key>sourcePositionx</key><real>7</real><key>sourcePositiony</key><real>8</real>"
            "</dict></plist>";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }());
    LumParticle* foam = LumParticle::particleAdd(layer, "foam.plist", 300, 400);
    EXPECT_EQ(foam->parent(), layer);
    // The file's source position of (7, 8) must not override the point passed to particleAdd.
    EXPECT_EQ(foam->fetchPosition(), Vec2(300, 400)) << "the given point, not the file's";
    EXPECT_EQ(foam->totalParticles(), 12);
    EXPECT_EQ(foam->duration(), 0.5f);
    EXPECT_EQ(foam->file(), "foam.plist");
    // Six ticks are 0.1 s, well within the file's duration of 0.5 s, so the system is still
    // emitting.
    tick(6);
    EXPECT_GT(foam->particleCount(), 0u) << "it emits like any engine system";

    // The call only logs a line; the system keeps the file it was made from.
    foam->particleChange("other.plist");
    EXPECT_EQ(logs.countContaining("LumParticle: particle change not implemented."), 1u);
    EXPECT_EQ(foam->file(), "foam.plist");
}

TEST_F(NodeHelpersTest, LayersAndColourLayers) {
    LumLayerColor* shade = LumLayer::layerAdd(layer, 10, 20, 300, 128);
    EXPECT_EQ(shade->parent(), layer);
    // The blue value of 300 wraps to 44, as an alpha does. Alpha is the fourth number.
    EXPECT_EQ(shade->fillColor(), (Color4B{10, 20, 44, 128}));
    // Without a size the layer fills the window; the last two arguments set width and height when
    // given.
    EXPECT_EQ(shade->contentSize(), Size(1024, 768));
    EXPECT_EQ(LumLayer::layerAdd(layer, 0, 0, 0, 255, 200, 100)->contentSize(), Size(200, 100));

    LumLayer* panel = LumLayer::layerAdd(layer);
    panel->applyPosition(100, 50);
    panel->applyScale(2);
    // True for a layer nobody has hidden: like fetchHidden, it returns the visible state.
    EXPECT_TRUE(panel->checkHidden());
    EXPECT_FALSE(panel->checkTouchEnabled());
    // Scaled about the centre of the window-sized layer placed by its corner.
    EXPECT_EQ(panel->LumconvertToNodeSpace({612, 434}), Vec2(512, 384));
    // 512 to the right of that centre is halved by the scale: 512 + 256 = 768. Upwards, 818 - 434
    // = 384 gives 384 + 192 = 576.
    EXPECT_EQ(panel->LumconvertToNodeSpace({1124, 818}), Vec2(768, 576));
}

}  // namespace
