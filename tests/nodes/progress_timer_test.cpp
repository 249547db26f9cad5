// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "scenekit/nodes/progress_timer.h"

using namespace scenekit;

namespace {

// A 100 x 50 picture cut from the middle of a larger texture.
class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four bytes for each of 200 x 100 pixels, all zero, as the tests look at geometry and not
        // at colours. The cut starts at (20, 10), so a mix-up of texture and content coordinates
        // shows.
        Texture2D* texture =
            Texture2D::createWithPixels(200, 100, std::vector<std::uint8_t>(200 * 100 * 4));
        timer = ProgressTimer::create(Sprite::createWithTexture(texture, Rect(20, 10, 100, 50)));
    }
    // The timer is not given a parent, so the pool is emptied here to let go of what the test
    // created; the pointer is of no use afterwards.
    void TearDown() override { AutoreleasePool::current().drain(); }
    ProgressTimer* timer = nullptr;
};

void expectFan(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    // Stops this helper before the loop could index past a shorter fan. Vertices are compared in
    // order, so the same shape from another starting point fails.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "vertex " << i;
    }
}

void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

}  // namespace

TEST_F(ProgressTimerTest, TakesTheSpritesSizeAndClampsItsSettings) {
    EXPECT_EQ(timer->contentSize(), Size(100, 50));
    EXPECT_EQ(timer->anchorPoint(), Vec2(0.5f, 0.5f));
    const struct {
        float in, out;
    } percentages[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {150, 100}, {NAN, 0}};
    for (const auto& p : percentages) {
        timer->setPercentage(p.in);
        EXPECT_EQ(timer->percentage(), p.out) << "set " << p.in;
    }
    timer->setMidpoint({-1, 2});
    // Each component is clamped to 0 to 1 by itself: -1 becomes 0 and 2 becomes 1.
    EXPECT_EQ(timer->midpoint(), Vec2(0, 1));
    timer->setBarChangeRate({3, -1});
    EXPECT_EQ(timer->barChangeRate(), Vec2(1, 0));
    timer->setOpacity(90);
    EXPECT_EQ(timer->sprite()->opacity(), 90);
}

// Clockwise from twelve o'clock around the centre, in the sprite's content space.
TEST_F(ProgressTimerTest, RadialFanAtQuarterSteps) {
    timer->setType(ProgressTimerType::Radial);
    const Vec2 c{50, 25}, top{50, 50};
    // A fan is the centre, the top, the corners passed and the hand's end. Angles are measured as
    // if the picture were square, so 12.5 percent reaches the corner although the picture is twice
    // as wide as tall. Zero gives no vertices, 100 repeats the top to close the shape, and reverse
    // mirrors x.
    const struct {
        float percent;
        bool reverse;
        std::vector<Vec2> fan;
    } cases[] = {
        {0, false, {}},
        {25, false, {c, top, {100, 50}, {100, 25}}},
        {50, false, {c, top, {100, 50}, {100, 0}, {50, 0}}},
        {100, false, {c, top, {100, 50}, {100, 0}, {0, 0}, {0, 50}, top}},
        {12.5f, false, {c, top, {100, 50}}},  // ends exactly on a corner: no repeated vertex
        {25, true, {c, top, {0, 50}, {0, 25}}},
        {50, true, {c, top, {0, 50}, {0, 0}, {50, 0}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.percent << "% reverse " << k.reverse);
        timer->setPercentage(k.percent);
        timer->setReverseDirection(k.reverse);
        expectFan(timer->radialFan(), k.fan);
    }

    // Off-centre: a hand turning about the bottom-left corner covers it all by a quarter turn.
    timer->setReverseDirection(false);
    timer->setMidpoint({0, 0});
    timer->setPercentage(25);
    expectFan(timer->radialFan(), {{0, 0}, {0, 50}, {100, 50}, {100, 0}});
}

TEST_F(ProgressTimerTest, BarRectangleAtQuarterSteps) {
    timer->setType(ProgressTimerType::Bar);
    // An axis with rate 1 grows with the percentage, one with rate 0 stays full. The rectangle is
    // centred on the midpoint and pushed back inside: at 0.9 and 50 percent it would cover x 65 to
    // 115, so it becomes 50 to 100.
    const struct {
        const char* name;
        Vec2 midpoint, rate;
        bool reverse;
        float percent;
        Rect visible;
    } cases[] = {
        {"left to right 0", {0, 0.5f}, {1, 0}, false, 0, {0, 0, 0, 50}},
        {"left to right 25", {0, 0.5f}, {1, 0}, false, 25, {0, 0, 25, 50}},
        {"left to right 50", {0, 0.5f}, {1, 0}, false, 50, {0, 0, 50, 50}},
        {"left to right 100", {0, 0.5f}, {1, 0}, false, 100, {0, 0, 100, 50}},
        {"reversed 25", {0, 0.5f}, {1, 0}, true, 25, {75, 0, 25, 50}},
        {"bottom up 25", {0.5f, 0}, {0, 1}, false, 25, {0, 0, 100, 12.5f}},
        {"from the right, as rotated bars use", {1, 1}, {1, 0}, false, 25, {75, 0, 25, 50}},
        {"from the centre both ways 50", {0.5f, 0.5f}, {1, 1}, false, 50, {25, 12.5f, 50, 25}},
        {"off-centre, pushed inside 50", {0.9f, 0.5f}, {1, 0}, false, 50, {50, 0, 50, 50}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one timer, so all four settings are made each time and nothing carries
        // over.
        timer->setMidpoint(k.midpoint);
        timer->setBarChangeRate(k.rate);
        timer->setReverseDirection(k.reverse);
        timer->setPercentage(k.percent);
        expectRectNear(timer->visibleBarRect(), k.visible);
    }

    // The texture part is the same rectangle inside the sprite's texture rect, rows downwards.
    timer->setMidpoint({0.5f, 0});
    timer->setBarChangeRate({0, 1});
    timer->setReverseDirection(false);
    timer->setPercentage(40);  // the bottom 20 points of the picture
    // 40 percent of 50 is 20. The texture rect has rows 10 to 60, so the bottom 20 start at row
    // 40.
    expectRectNear(timer->visibleTextureRect(), Rect(20, 40, 100, 20));
    timer->sprite()->setFlipY(true);
    // Flipped, the picture's bottom is taken from the first rows of the rect, 10 to 30, while the
    // bar on screen stays where it was.
    expectRectNear(timer->visibleTextureRect(), Rect(20, 10, 100, 20));
}
