// SPDX-License-Identifier: MIT
// Small scenes drawn offscreen and compared with the reference pictures in reference/.
#include <gtest/gtest.h>

#include "scenekit/actions/grid_actions.h"
#include "scenekit/actions/tile_actions.h"
#include "scenekit/base/random.h"
#include "scenekit/director/transition.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/progress_timer.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/particles/particle_system.h"
#include "scenekit/text/label.h"
#include "tests/render/reference_image.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

class Screenshot : public RenderTest {
protected:
    // A layer with a coloured backdrop, as the game's screens are built.
    Layer* backdrop(Color4B color) {
        Layer* layer = Layer::create();
        layer->addChild(LayerColor::create(color));
        return layer;
    }
    static Sprite* sprite(Node* parent, const std::string& file, float x, float y, int z = 0) {
        Sprite* s = Sprite::create(file);
        s->setPosition(x, y);
        parent->addChild(s, z);
        return s;
    }
};

// Colour layers, then sprites with flips, a tint, half opacity, a sub-rectangle, a turn and a
// scale, children behind and in front of their parent, and nodes that must not show: a hidden
// sprite with its child and a sprite whose image is missing.
TEST_F(Screenshot, SpritesAndColourLayers) {
    Layer* layer = backdrop({30, 60, 70, 255});
    LayerColor* veil = LayerColor::create({255, 255, 255, 96}, 100, 60);
    veil->setPosition(10, 10);
    layer->addChild(veil);
    sprite(layer, "quadrants.png", 40, 200);
    sprite(layer, "quadrants.png", 90, 200)->setFlipX(true);
    sprite(layer, "quadrants.png", 140, 200)->setFlipY(true);
    sprite(layer, "quadrants.png", 190, 200)->setColor({255, 120, 120});
    sprite(layer, "quadrants.png", 240, 200)->setOpacity(128);
    Sprite* corner = sprite(layer, "quadrants.png", 290, 200);
    corner->setTextureRect({16, 0, 16, 16});  // the green quarter alone
    corner->setScale(2);
    Sprite* turned = sprite(layer, "quadrants.png", 80, 110);
    turned->setRotation(30);
    turned->setScale(1.5f, 1);
    Sprite* ring = sprite(layer, "dot.png", 200, 110);
    ring->setScale(3);
    sprite(ring, "quadrants.png", 0, 0, -1)->setScale(0.5f);    // behind the dot
    sprite(ring, "quadrants.png", 16, 16, 1)->setScale(0.25f);  // in front of it
    Sprite* hidden = sprite(layer, "quadrants.png", 280, 110);
    hidden->setVisible(false);
    sprite(hidden, "quadrants.png", 0, 0);
    sprite(layer, "missing.png", 160, 40);
    start(sceneWith(layer));
    expectMatchesReference(draw(), "sprites");
}

// Bars from the left and from the bottom, a clock-wise sweep and a reversed one.
TEST_F(Screenshot, ProgressTimers) {
    Layer* layer = backdrop({20, 20, 30, 255});
    auto timer = [&](const std::string& file, float x, float y, ProgressTimerType type,
                     float percent) {
        ProgressTimer* t = ProgressTimer::create(Sprite::create(file));
        t->setType(type);
        t->setPercentage(percent);
        t->setPosition(x, y);
        layer->addChild(t);
        return t;
    };
    ProgressTimer* fromLeft = timer("ramp.png", 90, 200, ProgressTimerType::Bar, 50);
    fromLeft->setMidpoint({0, 0.5f});
    fromLeft->setBarChangeRate({1, 0});
    ProgressTimer* fromBottom = timer("quadrants64.png", 240, 190, ProgressTimerType::Bar, 75);
    fromBottom->setMidpoint({0.5f, 0});
    fromBottom->setBarChangeRate({0, 1});
    timer("quadrants64.png", 80, 70, ProgressTimerType::Radial, 30);
    ProgressTimer* back = timer("quadrants64.png", 240, 70, ProgressTimerType::Radial, 80);
    back->setReverseDirection(true);
    back->setColor({160, 255, 160});
    start(sceneWith(layer));
    expectMatchesReference(draw(), "progress_timers");
}

// The text system's bitmaps: white text, a tinted one, and two lines turned and faded.
TEST_F(Screenshot, Labels) {
    Layer* layer = backdrop({40, 40, 90, 255});
    auto label = [&](const std::string& text, float size, float x, float y) {
        Label* l = Label::create(text, "DejaVu Sans", size);
        l->setPosition(x, y);
        layer->addChild(l);
        return l;
    };
    label("Lintleaf", 40, 160, 190);
    label("Wash & dry", 24, 160, 130)->setColor({255, 200, 0});
    Label* lines = label("one\ntwo", 18, 160, 60);
    lines->setRotation(10);
    lines->setOpacity(160);
    start(sceneWith(layer));
    expectMatchesReference(draw(), "labels");
}

ParticleConfig fountain(Color4F start, Color4F finish, BlendFunc blend) {
    ParticleConfig c;
    c.maxParticles = 60;
    c.duration = ParticleConfig::kForever;
    c.particleLifespan = 1;
    c.angle = 90;
    c.angleVariance = 30;
    c.speed = 90;
    c.speedVariance = 20;
    c.gravity = {0, -60};
    c.startParticleSize = 14;
    c.finishParticleSize = 4;
    c.startColor = start;
    c.finishColor = finish;
    c.rotationEnd = 180;
    c.blendFunc = blend;
    c.textureFileName = "dot.png";
    return c;
}

// Two fountains after 45 seeded frames: one adds its light, one blends normally.
TEST_F(Screenshot, ParticleSystemsAfterSeededFrames) {
    seedRandom(7);
    Layer* layer = backdrop({10, 10, 10, 255});
    ParticleSystem* fire = ParticleSystem::createWithConfig(
        fountain({1, 0.6f, 0.1f, 1}, {1, 0.1f, 0.1f, 0}, {gl::kSrcAlpha, gl::kOne}));
    fire->setPosition(100, 50);
    layer->addChild(fire);
    ParticleSystem* water = ParticleSystem::createWithConfig(fountain(
        {0.3f, 0.6f, 1, 1}, {0.8f, 0.9f, 1, 0.2f}, {gl::kSrcAlpha, gl::kOneMinusSrcAlpha}));
    water->setPosition(230, 50);
    layer->addChild(water);
    start(sceneWith(layer));
    tick(45);
    ASSERT_GT(fire->particleCount(), 20u);
    expectMatchesReference(draw(), "particles");
}

// A layer cut in tiles half-way through fading out from the top right, over a plain backdrop.
TEST_F(Screenshot, TileEffectHalfWay) {
    Layer* root = backdrop({30, 30, 60, 255});
    Layer* effect = backdrop({230, 150, 40, 255});
    sprite(effect, "quadrants64.png", 160, 120)->setScale(2);
    root->addChild(effect);
    start(sceneWith(root));
    effect->runAction(FadeOutTRTiles::create(1, {16, 12}));
    tick(31);  // the first step applies 0, then 30 frames: half a second
    expectMatchesReference(draw(), "tiles_half_way");
}

// Waves towards the viewer bend the picture in perspective.
TEST_F(Screenshot, VertexGridEffectHalfWay) {
    Layer* root = backdrop({30, 30, 60, 255});
    Layer* effect = backdrop({60, 160, 90, 255});
    sprite(effect, "quadrants64.png", 160, 120)->setScale(2.5f);
    root->addChild(effect);
    start(sceneWith(root));
    effect->runAction(Waves3D::create(2, {16, 12}, 2, 30));
    tick(31);
    expectMatchesReference(draw(), "waves_half_way");
}

// From a red scene to a blue one, half-way through three kinds of hand-over: a cross fade (both
// scenes, the old one fading as a whole), a clock wipe (the new one shown through a sector) and a
// move-in (the new one placed half-way in).
class TransitionShot
    : public Screenshot,
      public ::testing::WithParamInterface<std::pair<TransitionKind, const char*>> {};

TEST_P(TransitionShot, HalfWay) {
    Layer* red = backdrop({200, 60, 60, 255});
    sprite(red, "quadrants64.png", 100, 120);
    start(sceneWith(red));
    Layer* blue = backdrop({50, 80, 200, 255});
    sprite(blue, "dot.png", 220, 120)->setScale(5);
    TransitionScene* t = Transition::create(GetParam().first, 1, sceneWith(blue));
    ASSERT_NE(t, nullptr);
    director.replaceScene(t);
    tick(31);
    ASSERT_EQ(director.runningScene(), t);
    EXPECT_NEAR(t->progress(), 0.5f, 0.02f);
    expectMatchesReference(draw(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionShot,
    ::testing::Values(std::pair{TransitionKind::CrossFade, "transition_cross_fade"},
                      std::pair{TransitionKind::ProgressRadialCW, "transition_radial_wipe"},
                      std::pair{TransitionKind::MoveInLeft, "transition_move_in"}),
    [](const auto& p) { return std::string(p.param.second).substr(11); });

}  // namespace
}  // namespace rendertest
