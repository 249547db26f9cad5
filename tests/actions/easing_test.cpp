// SPDX-License-Identifier: MIT
#include <cmath>
#include <functional>

#include "scenekit/actions/actions.h"
#include "tests/actions/action_fixture.h"

using namespace scenekit;

namespace {

// Checks easing curves twice over: first as plain functions of progress, then through the ease
// actions that wrap an inner interval action on a running node. The curve tests compare end
// points, hand-worked values and extremes. The action tests step the fixture's clock with tick and
// read back the node's position, so they also cover how eased progress beyond 0..1 reaches moves
// and sequences. Tables of cases drive much of it, with a name in each row so that a failure
// points to its curve.
struct Curve {
    const char* name;
    std::function<float(float)> fn;
};

// Curves with a second parameter are wrapped in lambdas that fix it, so they fit the same
// one-argument signature as the plain functions.
const Curve kCurves[] = {
    {"powerIn 2", [](float t) { return easing::powerIn(t, 2); }},
    {"powerOut 2", [](float t) { return easing::powerOut(t, 2); }},
    {"powerInOut 3", [](float t) { return easing::powerInOut(t, 3); }},
    {"exponentialIn", easing::exponentialIn},
    {"exponentialOut", easing::exponentialOut},
    {"exponentialInOut", easing::exponentialInOut},
    {"sineIn", easing::sineIn},
    {"sineOut", easing::sineOut},
    {"sineInOut", easing::sineInOut},
    {"backIn", easing::backIn},
    {"backOut", easing::backOut},
    {"backInOut", easing::backInOut},
    {"elasticIn", [](float t) { return easing::elasticIn(t, 0.3f); }},
    {"elasticOut", [](float t) { return easing::elasticOut(t, 0.3f); }},
    {"elasticInOut", [](float t) { return easing::elasticInOut(t, 0.3f); }},
    {"bounceIn", easing::bounceIn},
    {"bounceOut", easing::bounceOut},
    {"bounceInOut", easing::bounceInOut},
};

// Scans 10001 evenly spaced samples, both ends included, and keeps the lowest or highest. A peak
// between two samples is slightly missed, so callers that expect an exact peak compare with a
// tolerance.
float extreme(const std::function<float(float)>& fn, bool lowest) {
    float best = fn(0);
    for (int i = 0; i <= 10000; ++i) {
        const float v = fn(static_cast<float>(i) / 10000);
        best = lowest ? std::min(best, v) : std::max(best, v);
    }
    return best;
}

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.fn(0), 0, 1e-6f);
        EXPECT_NEAR(c.fn(1), 1, 1e-6f);
    }
}

// The expected values pin down the formula as well as the shape: powerOut(0.5, 2) is the root
// 0.5^(1/2) = 0.70711, not 1 − 0.5² = 0.75. For elasticOut the period sets the crest: at 0.15 with
// period 0.3 the sine is at 1, giving 1 + 2^-1.5 = 1.35355, while period 0.6 puts the sine at 0
// and gives 1.
TEST(Easing, ValuesAtKnownPoints) {
    const struct {
        const char* name;
        float value, expected;
    } cases[] = {
        {"powerIn(0.5, 2)", easing::powerIn(0.5f, 2), 0.25f},
        {"powerOut(0.5, 2)", easing::powerOut(0.5f, 2), 0.70711f},
        {"powerInOut(0.25, 2)", easing::powerInOut(0.25f, 2), 0.125f},
        {"powerInOut(0.75, 2)", easing::powerInOut(0.75f, 2), 0.875f},
        {"exponentialIn(0.5)", easing::exponentialIn(0.5f), 0.03125f},
        {"exponentialOut(0.5)", easing::exponentialOut(0.5f), 0.96875f},
        {"exponentialInOut(0.5)", easing::exponentialInOut(0.5f), 0.5f},
        {"sineIn(0.5)", easing::sineIn(0.5f), 0.29289f},
        {"sineOut(0.5)", easing::sineOut(0.5f), 0.70711f},
        {"sineInOut(0.25)", easing::sineInOut(0.25f), 0.14645f},
        {"backIn(0.5)", easing::backIn(0.5f), -0.08770f},
        {"backOut(0.5)", easing::backOut(0.5f), 1.08770f},
        {"backInOut(0.5)", easing::backInOut(0.5f), 0.5f},
        {"elasticIn(0.5)", easing::elasticIn(0.5f, 0.3f), -0.015625f},
        {"elasticOut(0.5)", easing::elasticOut(0.5f, 0.3f), 1.015625f},
        {"elasticOut(0.15), first crest", easing::elasticOut(0.15f, 0.3f), 1.35355f},
        {"elasticOut(0.15) with period 0.6", easing::elasticOut(0.15f, 0.6f), 1.0f},
        {"elasticInOut(0.5)", easing::elasticInOut(0.5f, 0.3f), 0.5f},
        {"bounceOut(1/2.75), first landing", easing::bounceOut(1 / 2.75f), 1.0f},
        {"bounceOut(0.5)", easing::bounceOut(0.5f), 0.765625f},
        {"bounceIn(0.5)", easing::bounceIn(0.5f), 0.234375f},
        {"bounceInOut(0.5)", easing::bounceInOut(0.5f), 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-4f) << c.name;
}

// Back overshoots by about 10 % (1.70158); bounce never leaves 0..1.
TEST(Easing, Overshoots) {
    EXPECT_NEAR(extreme(easing::backIn, true), -0.1f, 1e-3f);
    EXPECT_NEAR(extreme(easing::backOut, false), 1.1f, 1e-3f);
    // Each half of the in-out curve spans half the height, so a half-size backIn would dip only to
    // −0.05; reaching −0.1 takes a stronger pull inside each half.
    EXPECT_NEAR(extreme(easing::backInOut, true), -0.1f, 1e-3f);
    EXPECT_NEAR(extreme(easing::backInOut, false), 1.1f, 1e-3f);
    for (auto* bounce : {easing::bounceIn, easing::bounceOut, easing::bounceInOut}) {
        EXPECT_GE(extreme(bounce, true), 0.0f);
        // The small allowance above 1 is for float rounding; the lower bound has none.
        EXPECT_LE(extreme(bounce, false), 1.0f + 1e-6f);
    }
}

using EaseActionTest = ActionTest;

// The ease has its inner action's duration and moves it along the curve.
TEST_F(EaseActionTest, EasesReshapeTheInnerProgress) {
    const struct {
        const char* name;
        // A plain function pointer, which the captureless lambdas convert to. They spell out their
        // return type because each create would otherwise yield its own derived pointer, and the
        // conversion would fail.
        ActionInterval* (*make)(ActionInterval*);
        float halfway;  // x at half time of a move from 0 to 100
    } cases[] = {
        {"plain", [](ActionInterval* a) -> ActionInterval* { return ActionEase::create(a); }, 50},
        {"in 2", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2); }, 25},
        {"out 2", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2); },
         70.711f},
        {"back out", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); },
         108.770f},
        {"back in", [](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); },
         -8.770f},
        {"elastic out",
         [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a); }, 101.5625f},
        {"elastic out 0.6",
         [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a, 0.6f); },
         100 + 100 * std::pow(2.0f, -5) * std::sin((0.5f - 0.15f) * 2 * 3.14159265f / 0.6f)},
        {"bounce in", [](ActionInterval* a) -> ActionInterval* { return EaseBounceIn::create(a); },
         23.4375f},
        {"sine in out",
         [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); }, 50},
        {"exponential out",
         [](ActionInterval* a) -> ActionInterval* { return EaseExponentialOut::create(a); },
         96.875f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        ActionInterval* eased = c.make(MoveTo::create(1, {100, 0}));
        // Stops the test here on null, since the next line dereferences the pointer.
        ASSERT_NE(eased, nullptr);
        EXPECT_FLOAT_EQ(eased->duration(), 1);
        node->runAction(eased);
        // The first step only starts the action at time zero, so 31 steps at 60 fps make 30/60 =
        // 0.5 s, and 30 more reach the end.
        tick(31);
        EXPECT_NEAR(node->position().x, c.halfway, 0.05f);
        tick(30);
        EXPECT_NEAR(node->position().x, 100, 1e-3f);
        EXPECT_EQ(node->runningActionCount(), 0u);
    }
}

// A null inner action yields no ease at all, while an unusable number is replaced: period by 0.3,
// rate by 1.
TEST_F(EaseActionTest, BadParametersFallBackToDefaults) {
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseElastic::create(nullptr), nullptr);
    EXPECT_FLOAT_EQ(EaseElastic::create(DelayTime::create(1))->period(), 0.3f);
    EXPECT_FLOAT_EQ(EaseElasticIn::create(DelayTime::create(1), -2)->period(), 0.3f);
    EXPECT_FLOAT_EQ(EaseElasticInOut::create(DelayTime::create(1), 0.45f)->period(), 0.45f);
    // With rate 0, t^0 would be 1 throughout and the move would jump straight to its end.
    EXPECT_FLOAT_EQ(EaseIn::create(DelayTime::create(1), 0)->rate(), 1);
    // NaN fails every ordered comparison, so a check for rate <= 0 alone would let it through.
    EXPECT_FLOAT_EQ(EaseOut::create(DelayTime::create(1), NAN)->rate(), 1);
}

// An eased sequence hands the overshoot to its last child; a call at the end still runs once
// however often the eased time crosses it.
TEST_F(EaseActionTest, EasedSequenceOvershootsInItsLastChild) {
    Node* node = addNode();
    // At the crest the eased time is about 1.1. The second move covers 0.5 to 1, so its own
    // progress is (1.1 − 0.5) / 0.5 = 1.2 and x becomes 50 + 50 · 1.2 = 110. Clamping progress at
    // 1 would hold x at 100.
    node->runAction(EaseBackOut::create(
        Sequence::create(MoveTo::create(0.5f, {50, 0}), MoveTo::create(0.5f, {100, 0}))));
    int calls = 0;
    Node* other = addNode();
    // The elastic curve swings above and below 1 several times before it settles, passing the
    // call's place at the end of the sequence each time.
    other->runAction(EaseElasticOut::create(
        Sequence::create(MoveBy::create(1, {100, 0}), CallFunc::create([&] { ++calls; }))));
    float most = 0;
    // Steps one frame at a time because the crest falls in mid-run and would be missed by a single
    // tick(61).
    for (int i = 0; i < 61; ++i) {
        tick();
        most = std::max(most, node->position().x);
    }
    // The crest can fall between two frames, hence the wide tolerance; the resting position below
    // is held much tighter.
    EXPECT_NEAR(most, 110, 0.5f);
    EXPECT_NEAR(node->position().x, 100, 1e-3f);
    EXPECT_EQ(calls, 1);
}
