// SPDX-License-Identifier: MIT
#include <cmath>

#include "scenekit/actions/actions.h"
#include "tests/actions/action_fixture.h"

using namespace scenekit;

using MotionTest = ActionTest;

// A relative action measures from where the node is when it starts, so running it again goes on.
TEST_F(MotionTest, ByActionsAreRelativeToTheStart) {
    Node* node = addNode({100, 50});
    node->runAction(
        Sequence::create(MoveBy::create(0.5f, {20, -10}), MoveBy::create(0.5f, {20, -10})));
    tick(1 + 60);
    EXPECT_EQ(node->position(), Vec2(140, 30));

    // The absolute form ignores where it started.
    node->runAction(MoveTo::create(0.5f, {10, 10}));
    tick(31);
    EXPECT_EQ(node->position(), Vec2(10, 10));

    node->setScale(2, 3);
    node->runAction(Sequence::create(ScaleBy::create(0.1f, 2), ScaleBy::create(0.1f, 0.5f, 2)));
    tick(1 + 12);
    EXPECT_FLOAT_EQ(node->scaleX(), 2);
    EXPECT_FLOAT_EQ(node->scaleY(), 12);
    node->runAction(ScaleTo::create(0.1f, 1, 0.5f));
    tick(7);
    EXPECT_FLOAT_EQ(node->scaleX(), 1);
    EXPECT_FLOAT_EQ(node->scaleY(), 0.5f);
}

// Hops: each a parabola of the given height on top of the straight line.
TEST_F(MotionTest, JumpsHopFromTheStart) {
    Node* node = addNode({200, 100});
    node->runAction(JumpBy::create(1, {100, 20}, 50, 2));
    const struct {
        int step;  // at 60 fps
        Vec2 position;
    } points[] = {
        {16, {225, 155}},  // top of the first hop
        {31, {250, 110}},  // between hops: on the line
        {46, {275, 165}},  // top of the second
        {61, {300, 120}},  // the end
    };
    int at = 0;
    for (const auto& p : points) {
        tick(p.step - at);
        at = p.step;
        SCOPED_TRACE(p.step);
        EXPECT_NEAR(node->position().x, p.position.x, 1e-3f);
        EXPECT_NEAR(node->position().y, p.position.y, 1e-3f);
    }
    EXPECT_EQ(node->runningActionCount(), 0u);

    node->runAction(JumpTo::create(0.5f, {0, 0}, 80, 3));
    tick(31);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

// The last step puts every "to" action on its end value exactly, however far away the start was
// and whichever easing drives it (in floats, start + (end − start) · 1 can land far off the end).
TEST_F(MotionTest, ToActionsEndExactlyOnTheirValueFromAnyStart) {
    const struct {
        const char* name;
        float start;
        ActionInterval* (*make)(ActionInterval*);
    } cases[] = {
        {"plain, start past 2^24", 21474836.0f, [](ActionInterval* a) { return a; }},
        {"plain, start far below", -30000000.0f, [](ActionInterval* a) { return a; }},
        {"bounce out, start past 2^24", 16777217.0f,
         [](ActionInterval* a) -> ActionInterval* { return EaseBounceOut::create(a); }},
        {"sine in, small start", 0.1f,
         [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode({c.start, c.start});
        node->setScale(c.start, c.start);
        node->runAction(c.make(ScaleTo::create(0.5f, 1, 0.99f)));
        node->runAction(c.make(MoveTo::create(0.5f, {0.3f, 512.7f})));
        tick(31);
        EXPECT_EQ(node->scaleX(), 1.0f);
        EXPECT_EQ(node->scaleY(), 0.99f);
        EXPECT_EQ(node->position(), Vec2(0.3f, 512.7f));

        node->setPosition(c.start, -c.start);
        node->runAction(c.make(JumpTo::create(0.5f, {7.7f, 0.1f}, 30, 2)));
        tick(31);
        EXPECT_EQ(node->position(), Vec2(7.7f, 0.1f));
        EXPECT_EQ(node->runningActionCount(), 0u);
    }
}

// Rotate-to turns the short way to the absolute angle and ends exactly on it.
TEST_F(MotionTest, RotateToTurnsTheShortWay) {
    const struct {
        float from, to;
        float halfway;  // the angle (mod 360) at half time
    } cases[] = {
        {0, 90, 45},      {350, 10, 0},     {10, 350, 0}, {0, 270, 315},
        {720, 45, 22.5f}, {-170, 170, 180}, {90, 90, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        tick(31);
        const float half = std::fmod(std::fmod(node->rotation(), 360.0f) + 360.0f, 360.0f);
        EXPECT_NEAR(std::fmod(half + 0.5f, 360.0f) - 0.5f, c.halfway, 1e-3f);
        tick(30);
        EXPECT_EQ(node->rotation(), c.to);
    }
}

TEST_F(MotionTest, RotateByAddsToTheCurrentAngle) {
    Node* node = addNode();
    node->runAction(RotateBy::create(0.5f, 20));
    tick(31);
    node->runAction(RotateBy::create(0.5f, 20));
    tick(31);
    EXPECT_FLOAT_EQ(node->rotation(), 40);

    node->runAction(RotateBy::create(0.5f, -400));
    tick(31);
    EXPECT_FLOAT_EQ(node->rotation(), -360);
}

TEST_F(MotionTest, FadesAndTintsGoFromTheCurrentValue) {
    Node* node = addNode();
    node->setOpacity(200);
    node->runAction(FadeTo::create(1, 100));
    tick(31);
    EXPECT_NEAR(node->opacity(), 150, 1);
    tick(30);
    EXPECT_EQ(node->opacity(), 100);

    node->runAction(FadeIn::create(0.5f));
    tick(31);
    EXPECT_EQ(node->opacity(), 255);
    node->runAction(FadeOut::create(0.5f));
    tick(16);
    EXPECT_EQ(node->opacity(), 127);  // 127.5, truncated like every byte channel
    tick(15);
    EXPECT_EQ(node->opacity(), 0);

    node->setColor({100, 200, 0});
    node->runAction(TintTo::create(0.5f, {200, 0, 255}));
    tick(31);
    EXPECT_EQ(node->color(), (Color3B{200, 0, 255}));
    node->runAction(TintBy::create(0.5f, -100, 300, -300));  // clamped to the byte
    tick(31);
    EXPECT_EQ(node->color(), (Color3B{100, 255, 0}));
}

// An eased overshoot must not wrap the opacity byte round.
TEST_F(MotionTest, EasedOvershootStaysWithinTheByte) {
    Node* node = addNode();
    node->setOpacity(250);
    node->runAction(EaseBackOut::create(FadeTo::create(1, 255)));
    for (int i = 0; i < 61; ++i) {
        tick();
        ASSERT_GE(node->opacity(), 250);
    }
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(MotionTest, InstantActions) {
    Node* node = addNode();
    node->runAction(
        Sequence::create({Hide::create(), ToggleVisibility::create(), ToggleVisibility::create()}));
    tick();
    EXPECT_FALSE(node->isVisible());
    node->runAction(Sequence::create(Show::create(), Place::create({3, 4})));
    tick();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->position(), Vec2(3, 4));
}
