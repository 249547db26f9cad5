// SPDX-License-Identifier: MIT
// What the renderer promises beyond the look of a frame: drawing order, the design space on the
// surface, batching and its counts, uploads, context loss, and faults that draw nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "scenekit/actions/grid_actions.h"
#include "scenekit/base/frame_work.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/particles/particle_system.h"
#include "scenekit/platform/gl_context_hooks.h"
#include "scenekit/render/texture_store.h"
#include "scenekit/text/label.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};

// Two channels within `slack` of each other, for blends that round.
void expectColorNear(Color4B actual, Color4B expected, int slack = 2) {
    EXPECT_NEAR(actual.r, expected.r, slack);
    EXPECT_NEAR(actual.g, expected.g, slack);
    EXPECT_NEAR(actual.b, expected.b, slack);
}

Sprite* square(Node* parent, float x, float y, float side, Color3B color, int z = 0) {
    Sprite* s = Sprite::create("white.png");
    s->setPosition(x, y);
    s->setScale(side / 8);
    s->setColor(color);
    parent->addChild(s, z);
    return s;
}

using RendererTest = RenderTest;

// A parent's picture lies between its children of negative z and the rest; equal z draws in
// order of arrival, and a re-order counts as a new arrival.
TEST_F(RendererTest, DrawsChildrenByZThenArrivalWithTheParentBetween) {
    Layer* layer = Layer::create();
    Node* parent = Node::create();
    parent->setPosition(160, 120);
    layer->addChild(parent);
    square(parent, 0, 0, 100, {0, 255, 0}, -1);  // behind: shows only around the others
    square(parent, 0, 0, 60, {255, 0, 0}, -1);   // later at the same z: over the green
    Sprite* blue = square(parent, 0, 0, 20, {0, 0, 255});
    square(parent, 0, 0, 20, {255, 255, 0});  // arrives after blue: on top of it
    start(sceneWith(layer));
    RgbaImage frame = draw();
    expectColorNear(pixelAt(frame, 160 - 45, 120), {0, 255, 0, 255});
    expectColorNear(pixelAt(frame, 160 - 25, 120), {255, 0, 0, 255});
    expectColorNear(pixelAt(frame, 160, 120), {255, 255, 0, 255});

    parent->reorderChild(blue, 0);
    frame = draw();
    expectColorNear(pixelAt(frame, 160, 120), {0, 0, 255, 255});
}

// The design space covers the whole surface, stretched on each axis: on a 1920 x 1080 surface a
// 64-point square at the middle of 1024 x 768 is 120 x 90 pixels around the surface's middle.
TEST_F(RendererTest, ExactFitStretchesTheDesignSpaceOverTheSurface) {
    useSurface(1920, 1080, {1024, 768});
    Layer* layer = Layer::create();
    square(layer, 512, 384, 64, {255, 255, 255});
    start(sceneWith(layer));
    const Rect box = boxOfPixelsNot(draw(), kBlack);
    EXPECT_NEAR(box.size.width, 120, 1);
    EXPECT_NEAR(box.size.height, 90, 1);
    EXPECT_NEAR(box.midX(), 960, 1);
    EXPECT_NEAR(box.midY(), 540, 1);
}

// A straight-alpha picture blends over what is below; drawn through an offscreen picture (an
// effect grid that moves nothing) it must come out the same, alpha and all.
TEST_F(RendererTest, OffscreenPicturesKeepColoursAndCoverage) {
    writeAsset("half.png", solidImage(8, 8, {255, 255, 255, 128}));
    Layer* layer = Layer::create();
    layer->addChild(LayerColor::create({200, 0, 0, 255}));
    Layer* effect = Layer::create();
    Sprite* half = Sprite::create("half.png");
    half->setPosition(160, 120);
    half->setScale(10);
    effect->addChild(half);
    layer->addChild(effect);
    start(sceneWith(layer));
    const RgbaImage direct = draw();
    expectColorNear(pixelAt(direct, 160, 120), {228, 128, 128, 255});

    effect->runAction(Waves3D::create(10, {4, 4}, 1, 0));
    tick(2);
    ASSERT_TRUE(effect->grid() && effect->grid()->isActive());
    const RgbaImage through = draw();
    EXPECT_EQ(renderer->stats().offscreenPasses, 1u);
    for (Vec2 p : {Vec2(160, 120), Vec2(125, 85), Vec2(10, 10)})
        expectColorNear(pixelAt(through, static_cast<int>(p.x), static_cast<int>(p.y)),
                        pixelAt(direct, static_cast<int>(p.x), static_cast<int>(p.y)));
}

// 300 sprites from 40 images share one atlas page, so they take a handful of draw calls; a
// second frame uploads nothing.
TEST_F(RendererTest, ManySpritesFromManyImagesBatchIntoFewDrawCalls) {
    for (int i = 0; i < 40; ++i)
        writeAsset(
            "image" + std::to_string(i) + ".png",
            solidImage(16 + i, 12 + i % 7, {static_cast<std::uint8_t>(i * 6), 100, 200, 255}));
    Layer* layer = Layer::create();
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::create("image" + std::to_string(i % 40) + ".png");
        s->setPosition(static_cast<float>(i * 7 % 320), static_cast<float>(i * 13 % 240));
        s->setRotation(static_cast<float>(i));
        layer->addChild(s);
    }
    start(sceneWith(layer));
    draw();
    EXPECT_LE(renderer->stats().drawCalls, 8u);
    EXPECT_EQ(renderer->stats().quads, 300u);
    EXPECT_EQ(renderer->atlasPageCount(), 1u);
    EXPECT_GE(renderer->stats().textureUploads, 40u);
    draw();
    EXPECT_EQ(renderer->stats().textureUploads, 0u);
    EXPECT_LE(renderer->stats().drawCalls, 8u);
}

// A batch ends only where the texture or the blend changes: a label (a texture of its own) and
// an additive particle system each split the sprites around them.
TEST_F(RendererTest, BatchesBreakOnlyWhereTextureOrBlendChanges) {
    Layer* layer = Layer::create();
    square(layer, 20, 20, 10, {255, 255, 255});
    Sprite* q = Sprite::create("quadrants.png");
    q->setPosition(60, 20);
    layer->addChild(q);
    start(sceneWith(layer));
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1u);

    Label* label = Label::create("Hi", "DejaVu Sans", 20);
    label->setPosition(100, 100);
    layer->addChild(label);
    square(layer, 200, 20, 10, {255, 255, 255});
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 3u);  // sprites, the label, the last sprite

    ParticleConfig c;
    c.maxParticles = 20;
    c.particleLifespan = 1;
    c.duration = ParticleConfig::kForever;
    c.startParticleSize = c.finishParticleSize = 6;
    c.startColor = c.finishColor = {1, 1, 1, 1};
    c.blendFunc = {gl::kSrcAlpha, gl::kOne};
    c.textureFileName = "dot.png";
    ParticleSystem* sparks = ParticleSystem::createWithConfig(c);
    sparks->setPosition(250, 100);
    layer->addChild(sparks);
    square(layer, 300, 20, 10, {255, 255, 255});
    tick(30);
    ASSERT_GT(sparks->particleCount(), 0u);
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 5u);  // ... the sparks (same page, new blend), a sprite
    EXPECT_EQ(renderer->stats().quads, 3u + 1u + sparks->particleCount() + 1u);
}

// A new atlas page costs a page of fresh memory: once the pages are nearly full the next one is
// made at the end of a frame that uploaded nothing, not in the frame that builds a scene.
TEST_F(RendererTest, TheNextAtlasPageIsMadeInAQuietFrame) {
    Layer* layer = Layer::create();
    // 5 to a shelf of 260 rows: three shelves leave less than a quarter of the page. The last,
    // drawn over the others, is a ramp.
    for (int i = 0; i < 15; ++i) {
        const std::string name = "big" + std::to_string(i) + ".png";
        writeAsset(name, i < 14 ? solidImage(200, 256, {200, 50, 50, 255}) : rampImage(200, 256));
        Sprite* s = Sprite::create(name);
        s->setPosition(160, 120);
        layer->addChild(s);
    }
    start(sceneWith(layer));
    draw();
    EXPECT_GE(renderer->stats().textureUploads, 15u);
    EXPECT_EQ(renderer->atlasPageCount(), 1u) << "made in the frame that uploaded the images";
    draw();
    EXPECT_EQ(renderer->atlasPageCount(), 2u);
    EXPECT_EQ(renderer->stats().textureUploads, 1u);  // the page, and nothing else
    const RgbaImage before = draw();
    EXPECT_EQ(renderer->atlasPageCount(), 2u);

    // The ramp alone is left, on the top shelf: packed again, it leaves the first page room,
    // and the page made ahead goes.
    auto letGo = [this] {
        tick();
        TextureCache::get()->removeUnusedTextures();  // as a scene change does
    };
    while (layer->children().size() > 1) layer->children().front()->removeFromParent();
    letGo();
    draw();
    EXPECT_EQ(renderer->atlasPageCount(), 1u);
    EXPECT_TRUE(draw().pixels == before.pixels);

    layer->removeAllChildren();
    letGo();
    draw();
    EXPECT_EQ(renderer->atlasPageCount(), 1u);
    draw();
    EXPECT_EQ(renderer->atlasPageCount(), 1u) << "not made again";
}

// Pictures come and go with the scenes: the next scene's go where the last one's were, so the
// pages do not grow with every scene; a page emptied between others goes, and the pictures on
// the pages after it still draw (and go) as themselves. A picture too big for the atlas has a
// texture of its own, the size of its pixels.
TEST_F(RendererTest, AtlasRoomIsUsedAgainAsScenesChange) {
    const std::size_t page = std::size_t{4} * TextureStore::kPageSide * TextureStore::kPageSide;
    auto sprites = [this](Layer* layer, const std::string& prefix, int count, Color4B color) {
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i) + ".png";
            writeAsset(name, solidImage(200, 256, color));
            Sprite* s = Sprite::create(name);
            s->setPosition(static_cast<float>(40 + 15 * i), 120);
            layer->addChild(s);
        }
    };
    auto letGo = [this](Layer* layer) {
        layer->removeAllChildren();
        tick();
        TextureCache::get()->removeUnusedTextures();  // as a scene change does
    };
    Layer* first = Layer::create();
    Layer* second = Layer::create();
    Layer* third = Layer::create();
    Layer* root = Layer::create();
    root->addChild(first);
    root->addChild(second);
    root->addChild(third);
    start(sceneWith(root));
    sprites(first, "a", 15, {200, 50, 50, 255});  // a page of its own
    draw();
    draw();  // the next page, made ahead
    sprites(second, "b", 15, {50, 200, 50, 255});
    draw();
    draw();
    sprites(third, "c", 1, {50, 50, 200, 255});
    const RgbaImage before = draw();
    ASSERT_EQ(renderer->atlasPageCount(), 3u);

    letGo(second);  // the middle page empties
    draw();
    EXPECT_EQ(renderer->atlasPageCount(), 2u);
    EXPECT_EQ(pixelAt(draw(), 40, 120), pixelAt(before, 40, 120));
    letGo(third);  // its picture leaves the page it is on now
    draw();
    EXPECT_EQ(renderer->textureBytesOnGpu(), 2 * page);

    // A picture that every scene shows keeps the page from ever emptying.
    third->addChild(Sprite::create("white.png"));
    letGo(first);
    draw();
    for (int scene = 0; scene < 4; ++scene) {
        sprites(first, "s" + std::to_string(scene) + "-", 6, {50, 50, 200, 255});
        draw();
        draw();
        EXPECT_EQ(renderer->atlasPageCount(), 1u) << "scene " << scene;
        letGo(first);
        draw();
    }

    writeAsset("wide.png", solidImage(TextureStore::kMaxAtlasSide + 1, 10, {9, 9, 9, 255}));
    first->addChild(Sprite::create("wide.png"));
    draw();
    EXPECT_EQ(renderer->textureBytesOnGpu(), page + 4u * (TextureStore::kMaxAtlasSide + 1) * 10);
}

// The pictures left after a scene change, on two pages, fit on one: they are packed again there
// (one where another was on the first page), and the other page goes; they look the same from
// their new places.
TEST_F(RendererTest, PicturesLeftOnTwoPagesArePackedOntoOne) {
    Layer* full = Layer::create();
    Layer* kept = Layer::create();
    Layer* root = Layer::create();
    Sprite* small = Sprite::create("quadrants64.png");  // the first page's first shelf
    small->setPosition(290, 200);
    root->addChild(small);
    root->addChild(full);
    root->addChild(kept);
    start(sceneWith(root));
    for (int i = 0; i < 14; ++i) {  // with the ramp, fills the first page
        writeAsset("full" + std::to_string(i) + ".png", solidImage(200, 256, {90, 90, 90, 255}));
        full->addChild(Sprite::create("full" + std::to_string(i) + ".png"));
    }
    writeAsset("tall ramp.png", rampImage(200, 256));
    Sprite* ramp = Sprite::create("tall ramp.png");
    ramp->setPosition(160, 120);
    kept->addChild(ramp);
    draw();
    for (int i = 0; i < 3; ++i) {
        writeAsset("kept" + std::to_string(i) + ".png", quadrantsImage(256));
        Sprite* s = Sprite::create("kept" + std::to_string(i) + ".png");
        s->setPosition(static_cast<float>(60 + 100 * i), 120);
        s->setScale(0.35f);
        s->setRotation(static_cast<float>(20 * i));
        kept->addChild(s);
    }
    draw();
    ASSERT_EQ(renderer->atlasPageCount(), 2u);

    full->removeAllChildren();
    tick();
    TextureCache::get()->removeUnusedTextures();  // as a scene change does
    const RgbaImage fromTheirPage = draw();
    EXPECT_EQ(renderer->atlasPageCount(), 1u);
    const RgbaImage moved = draw();
    EXPECT_TRUE(fromTheirPage.pixels == moved.pixels) << "the moved pictures changed";
    EXPECT_EQ(pixelAt(moved, 40, 140), (Color4B{220, 40, 40, 255})) << "red stays top left";
    EXPECT_EQ(pixelAt(moved, 290 - 16, 200 + 16), (Color4B{220, 40, 40, 255}));

    kept->removeAllChildren();  // they go from where they are now
    tick();
    TextureCache::get()->removeUnusedTextures();
    draw();
    EXPECT_EQ(renderer->atlasPageCount(), 1u);
}

// Images are uploaded when first drawn and let go once nothing else holds them.
TEST_F(RendererTest, UploadsImagesWhenDrawnAndLetsGoOfThoseNobodyHolds) {
    Layer* layer = Layer::create();
    start(sceneWith(layer));
    draw();
    EXPECT_EQ(renderer->uploadedImageCount(), 0u);

    Texture2D* painted = Texture2D::createWithPixels(4, 4, solidImage(4, 4, {9, 9, 9, 255}).pixels);
    Sprite* sprite = Sprite::createWithTexture(painted);
    layer->addChild(sprite);
    draw();
    EXPECT_EQ(renderer->uploadedImageCount(), 1u);
    EXPECT_EQ(renderer->stats().textureUploads, 1u);

    sprite->removeFromParent();
    tick();  // the frame's pool lets go of the sprite and with it the image
    draw();
    EXPECT_EQ(renderer->uploadedImageCount(), 0u);
}

// At a scene change the pictures only the scene before drew leave the GPU before the new scene's
// are put there: the two scenes' pictures are never held at once.
TEST_F(RendererTest, ASceneChangeLetsGoOfTheLastScenesPicturesBeforeDrawingTheNext) {
    writeAsset("before.png", solidImage(300, 200, {200, 50, 50, 255}));
    writeAsset("after.png", solidImage(300, 200, {50, 200, 50, 255}));
    TextureCache::get()->decodeAhead([](const Scene*) { return std::vector<std::string>{}; });
    director.setRenderer(renderer.get());
    start(sceneWith(Sprite::create("before.png")));
    tick();
    ASSERT_EQ(renderer->uploadedImageCount(), 1u);
    director.replaceScene(sceneWith(Sprite::create("after.png")));
    tick();  // the new scene's first frame
    EXPECT_EQ(renderer->uploadedImageCount(), 1u);
    EXPECT_EQ(renderer->stats().textureUploads, 1u);
    director.setRenderer(nullptr);
}

// After the context is lost and a new one made, the renderer makes its shaders, textures, atlas
// and offscreen pictures again and the frame is the same to the pixel; told nothing, it would
// draw with names the new context does not have.
TEST_F(RendererTest, FrameAfterContextLossIsIdentical) {
    Layer* layer = Layer::create();
    layer->addChild(LayerColor::create({30, 60, 90, 255}));
    Layer* effect = Layer::create();
    Sprite* s = Sprite::create("quadrants64.png");
    s->setPosition(100, 120);
    effect->addChild(s);
    layer->addChild(effect);
    Label* label = Label::create("again", "DejaVu Sans", 30);
    label->setPosition(230, 60);
    layer->addChild(label);
    start(sceneWith(layer));
    effect->runAction(Waves3D::create(2, {8, 6}, 1, 20));
    tick(20);
    const RgbaImage before = draw();

    auto loseContext = [this] {
        context.reset();
        std::string error;
        context = OffscreenContext::create(kWidth, kHeight, error);
        ASSERT_TRUE(context) << error;
        renderer->setSurface(context->surface());
    };
    loseContext();
    glContextHooks().invalidateStateCache();  // the game's "surface re-created" step
    const RgbaImage after = draw();
    EXPECT_GT(renderer->stats().textureUploads, 0u);
    EXPECT_TRUE(before.pixels == after.pixels) << "the frame changed across the context loss";

    loseContext();  // and this time nobody tells the renderer
    EXPECT_FALSE(draw().pixels == before.pixels);
}

// A picture read from a file keeps no pixels once the GPU has them and reads its file again
// after the context was lost (a file gone by then leaves it out, said once); a picture painted
// by code keeps its pixels, having no file to read them from.
TEST_F(RendererTest, FilePicturesKeepNoPixelsOnceUploaded) {
    writeAsset("gone later.png", quadrantsImage(16));
    Layer* layer = Layer::create();
    Sprite* fromFile = Sprite::create("quadrants64.png");
    fromFile->setPosition(60, 60);
    Sprite* laterGone = Sprite::create("gone later.png");
    laterGone->setPosition(250, 180);
    Texture2D* painted = Texture2D::createWithPixels(4, 4, solidImage(4, 4, {9, 9, 9, 255}).pixels);
    Sprite* byCode = Sprite::createWithTexture(painted);
    byCode->setPosition(200, 60);
    byCode->setScale(8);
    layer->addChild(fromFile);
    layer->addChild(laterGone);
    layer->addChild(byCode);
    start(sceneWith(layer));
    const RgbaImage before = draw();
    EXPECT_EQ(fromFile->texture()->byteSize(), 0u);
    EXPECT_EQ(painted->byteSize(), 4u * 4 * 4);

    std::filesystem::remove(assets / "gone later.png");
    std::string error;
    context.reset();
    context = OffscreenContext::create(kWidth, kHeight, error);
    ASSERT_TRUE(context) << error;
    renderer->setSurface(context->surface());
    glContextHooks().invalidateStateCache();
    const auto decoded = frameWork().imagesDecoded.load();
    const RgbaImage after = draw();
    EXPECT_EQ(frameWork().imagesDecoded.load(), decoded + 1) << "quadrants64.png read again";
    EXPECT_EQ(fromFile->texture()->byteSize(), 0u);
    EXPECT_EQ(pixelAt(after, 60 - 16, 60 + 16), pixelAt(before, 60 - 16, 60 + 16));
    EXPECT_EQ(pixelAt(after, 200, 60), pixelAt(before, 200, 60));
    EXPECT_EQ(pixelAt(after, 250, 180), kBlack) << "the picture whose file is gone";
    draw();
    EXPECT_EQ(logCount("\"gone later.png\" cannot be put on the GPU again"), 1u);
}

// With unchanged frames skipped (as the desktop game shows them), a frame the same as the last
// one drawn is not drawn again and the surface keeps showing that one; any change draws again.
TEST_F(RendererTest, AFrameLikeTheLastOneDrawnIsNotDrawnAgain) {
    renderer->setSkipUnchangedFrames(true);
    Layer* layer = Layer::create();
    Sprite* s = square(layer, 100, 100, 40, {200, 30, 30});
    start(sceneWith(layer));
    draw();
    const RgbaImage shown = draw();
    EXPECT_FALSE(renderer->frameUnchanged()) << "the first frame on a surface is not compared";
    const RgbaImage again = draw();
    EXPECT_TRUE(renderer->frameUnchanged());
    EXPECT_EQ(renderer->stats().drawCalls, 0u);
    EXPECT_TRUE(again.pixels == shown.pixels);

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a node moved", [&] { s->setPosition(120, 100); }},
        {"a colour",
         [&] {
             s->setColor({10, 200, 10});
         }},
        {"a picture not drawn before",
         [&] {
             square(layer, 200, 60, 20, {9, 9, 200});
         }},
        {"a redraw asked for", [&] { renderer->redrawNextFrame(); }},
        {"a node hidden", [&] { s->setVisible(false); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        const RgbaImage changed = draw();
        EXPECT_FALSE(renderer->frameUnchanged());
        EXPECT_GT(renderer->stats().drawCalls, 0u);
        EXPECT_TRUE(draw().pixels == changed.pixels);
        EXPECT_TRUE(renderer->frameUnchanged());
    }
    EXPECT_EQ(pixelAt(draw(), 120, 100), kBlack) << "the hidden square is gone from the surface";
}

// A picture without transparency drawn fully opaque is drawn without blending and looks the
// same; drawn translucent it blends, as pictures with alpha do.
TEST_F(RendererTest, OpaquePicturesLookTheSameWithoutBlending) {
    writeAsset("opaque.png", solidImage(300, 300, {20, 40, 200, 255}));
    writeAsset("translucent.png", solidImage(300, 300, {20, 40, 200, 128}));
    Layer* layer = Layer::create();
    layer->addChild(LayerColor::create({200, 0, 0, 255}));
    auto put = [layer](const char* file, float x, std::uint8_t opacity) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(x, 120);
        sprite->setScale(0.25f);
        sprite->setOpacity(opacity);
        layer->addChild(sprite);
    };
    put("opaque.png", 50, 255);
    put("opaque.png", 140, 128);
    put("translucent.png", 230, 255);
    start(sceneWith(layer));
    const RgbaImage frame = draw();
    expectColorNear(pixelAt(frame, 50, 120), {20, 40, 200, 255}, 0);
    const Color4B half{110, 20, 100, 255};  // half of the picture over the red
    expectColorNear(pixelAt(frame, 140, 120), half);
    expectColorNear(pixelAt(frame, 230, 120), half);
}

// A picture that cannot be drawn leaves its node out of the frame and says so once, not every
// frame.
TEST_F(RendererTest, UnusableImagesDrawNothingAndAreReportedOnce) {
    struct Case {
        const char* name;
        std::function<Node*()> make;
        const char* logged;
    } cases[] = {
        {"missing sprite image", [] { return Sprite::create("missing.png"); }, "missing.png"},
        {"particles without an image",
         [] {
             ParticleConfig c;
             c.maxParticles = 10;
             c.particleLifespan = 5;
             c.duration = ParticleConfig::kForever;
             c.startParticleSize = 20;
             c.startColor = c.finishColor = {1, 1, 1, 1};
             c.textureFileName = "nope.png";
             return ParticleSystem::createWithConfig(c, "sparks.plist");
         },
         "nope.png"},
        {"image larger than the GPU takes",
         [] {
             return Sprite::createWithTexture(Texture2D::createWithPixels(
                 20000, 1, std::vector<std::uint8_t>(20000 * 4, 255), "wide.png"));
         },
         "larger than the GPU takes"},
    };
    start(sceneWith(Layer::create()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        Layer* layer = Layer::create();
        Node* node = c.make();
        node->setPosition(160, 120);
        layer->addChild(node);
        director.replaceScene(sceneWith(layer));
        for (int i = 0; i < 3; ++i) {
            tick();
            EXPECT_EQ(boxOfPixelsNot(draw(), kBlack), Rect()) << "frame " << i;
        }
        EXPECT_EQ(logCount(c.logged), 1u) << ::testing::PrintToString(logLines);
    }
}

// A surface of nothing is an error, not a crash, both for the context and for the renderer.
TEST_F(RendererTest, EmptySurfaceIsAnErrorNotACrash) {
    std::string error;
    EXPECT_EQ(OffscreenContext::create(0, 0, error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("0 x 0"));

    renderer->setSurface({context->surface().framebuffer, 0, 0});
    start(sceneWith(Layer::create()));
    renderer->render(director.runningScene());
    renderer->render(director.runningScene());
    EXPECT_EQ(logCount("the surface is 0 x 0 pixels"), 1u);
    EXPECT_EQ(renderer->stats().drawCalls, 0u);
}

}  // namespace
}  // namespace rendertest
