// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdarg>

#include "LumActionEffects.h"
#include "LumActions.h"
#include "LumArray.h"
#include "LumFrameAnimation.h"
#include "LumGridActions.h"
#include "LumImage.h"
#include "LumString.h"
#include "tests/toolkit/toolkit_fixture.h"

using namespace scenekit;

namespace {

class ActionsTest : public ToolkitTest {
protected:
    void SetUp() override {
        assets.writeImage("shirt.png", 40, 30);
        ToolkitTest::SetUp();
    }
    LumImage* shirt(Vec2 at = {100, 100}) {
        return LumImage::imageAdd(layer, "shirt.png", at.x, at.y);
    }
    // Ticks until the node runs no more actions; the number of ticks it took.
    int runOut(Node* node, int limit = 600) {
        // Counts from the first tick after the call. An action that does not end within the limit
        // gives -1 instead of hanging the test; 600 ticks are ten seconds.
        for (int n = 1; n <= limit; ++n) {
            tick();
            if (node->runningActionCount() == 0) return n;
        }
        return -1;
    }
};

// A C variadic caller, as the toolkit's va_list forms are used.
Sequence* sequenceOf(FiniteTimeAction* first, ...) {
    // The first action is a named parameter because va_start needs one; the others are read from
    // the list up to a null, so callers must end with one.
    va_list rest;
    va_start(rest, first);
    Sequence* sequence = LumSequence::applyWithVariableList(first, rest);
    va_end(rest);
    return sequence;
}

// Two turns of 20 add up to 40, then 5 and -5 cancel out. Each action is run to its end first, so
// that the next one starts from a settled angle.
TEST_F(ActionsTest, RotateToIsRelative) {
    LumImage* image = shirt();
    image->applyAction(LumRotateTo::applyRotate(0.5f, 20));
    runOut(image);
    image->applyAction(LumRotateTo::applyRotate(0.5f, 20));
    runOut(image);
    EXPECT_NEAR(image->fetchRotation(), 40, 1e-3) << "not an absolute turn to 20";

    // A tilt and its way back end on the start angle.
    image->applyAction(LumSequence::applySequence(LumRotateTo::applyRotate(0.2f, 5),
                                                  LumRotateTo::applyRotate(0.5f, -5), nullptr));
    runOut(image);
    EXPECT_NEAR(image->fetchRotation(), 40, 1e-3);
}

TEST_F(ActionsTest, SequencesRunInOrderAndEndAtTheFirstNull) {
    LumImage* image = shirt({0, 0});
    image->applyAction(LumSequence::applySequence(LumMoveBy::applyMove(0.5f, 100, 0),
                                                  LumMoveBy::applyMove(0.5f, 0, 100), nullptr));
    tick(31);  // the first step starts the sequence; 30 more reach 0.5 s
    EXPECT_NEAR(image->fetchPositionX(), 100, 1e-2);
    EXPECT_NEAR(image->fetchPositionY(), 0, 1e-2) << "b waits for a";
    // 31 ticks are used up by the start and the first move, so the second move's 0.5 s takes
    // exactly 30 more.
    EXPECT_EQ(runOut(image), 30);
    EXPECT_NEAR(image->fetchPositionY(), 100, 1e-2);

    // A null in first place leaves no actions, so there is no sequence to return.
    EXPECT_EQ(LumSequence::applySequence(nullptr, LumMoveBy::applyMove(1, 1, 1), nullptr), nullptr);
    EXPECT_EQ(image->applyAction(nullptr), nullptr) << "no action is not an error";
    // Reading stops at the null in the middle: the duration is 1, not 2.
    EXPECT_EQ(LumSequence::applySequence(LumDelayTime::applyDelayTime(1), nullptr,
                                         LumDelayTime::applyDelayTime(1))
                  ->duration(),
              1);
    // The cast passes the terminator with the same pointer type as the other arguments of the C
    // variadic call.
    EXPECT_EQ(sequenceOf(LumDelayTime::applyDelayTime(1), LumDelayTime::applyDelayTime(2),
                         static_cast<FiniteTimeAction*>(nullptr))
                  ->duration(),
              3);
    EXPECT_EQ(sequenceOf(nullptr), nullptr);
    EXPECT_EQ(LumSequence::applyWithTwoActions(LumShow::create(), LumHide::create())->actionCount(),
              2u);
    EXPECT_EQ(
        LumSpawn::applySpawn(LumDelayTime::applyDelayTime(1), LumFadeOut::applyFadeOut(2), nullptr)
            ->duration(),
        2)
        << "a spawn lasts as long as its longest action";
    // The string in the middle is an object but not an action, so two of the three entries remain.
    LumArray* parts = LumArray::setObjects(LumDelayTime::applyDelayTime(1), LumString::string("x"),
                                           LumDelayTime::applyDelayTime(1), nullptr);
    EXPECT_EQ(LumSequence::applyWithArray(parts)->actionCount(), 2u) << "non-actions are skipped";
}

TEST_F(ActionsTest, CallBacksReachTheTargetsMemberFunctions) {
    LumImage* image = shirt();
    // The two callbacks get their argument by different routes: onNode receives the node running
    // the sequence, onPress the object handed to create. Here both are the image, so each is
    // recorded in its own list.
    image->applyAction(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(0.1f), LumCallFuncN::create(layer, &GameLayer::onNode),
        LumCallFuncO::create(layer, &GameLayer::onPress, image), nullptr));
    runOut(image);
    ASSERT_EQ(layer->nodes.size(), 1u);
    EXPECT_EQ(layer->nodes.front(), image) << "the node that ran the action";
    ASSERT_EQ(layer->presses.size(), 1u);
    EXPECT_EQ(layer->presses.front(), image);
}

TEST_F(ActionsTest, FrameAnimationShowsEachImageForTheDelayAndEndsOnTheLast) {
    LumArray* frames = LumArray::create();
    for (int i = 1; i <= 4; ++i) {
        LumString* name = LumString::stringWithFormat("wash_%d.png", i);
        assets.writeImage(name->fetchstring(), 40, 30);
        frames->setObject(name);
    }
    Animate* animation = LumFrameAnimation::applyFrame(0.1f, frames);
    ASSERT_NE(animation, nullptr);
    // Four images at 0.1 s each.
    EXPECT_NEAR(animation->duration(), 0.4f, 1e-5);

    LumImage* image = shirt();
    image->applyAction(animation);
    // One tick starts the animation and 15 more make 0.25 s. That is 2.5 delays, so two images are
    // over and the third is showing.
    tick(1 + 15);  // 0.25 s in: the third image
    EXPECT_EQ(image->fileName(), "wash_3.png");
    // The whole animation is 24 ticks long, of which 15 have passed. The last image stays on when
    // it ends.
    EXPECT_EQ(runOut(image), 9);
    EXPECT_EQ(image->fileName(), "wash_4.png");
    EXPECT_EQ(LumFrameAnimation::applyFrame(0.1f, nullptr), nullptr);
}

TEST_F(ActionsTest, EntryAnimationsStartAwayAndComeBackAfterTheDelay) {
    for (int kind = 0; kind < kEntryKindCount; ++kind) {
        SCOPED_TRACE(kind);
        LumImage* image = shirt({300, 200});
        // Scale and angle differ from the defaults, so an effect that came back to 1 and 0 instead
        // of the node's own values would fail.
        image->applyScale(1.5f);
        image->applyRotation(10);
        ASSERT_NE(LumActionEffects::LumEntryAction(image, 0.3f, 0.2f, kind), nullptr);
        // The kinds may displace the node, scale it or turn it, so a change in one of these values
        // is enough.
        const bool away = image->fetchPosition() != Vec2(300, 200) ||
                          image->fetchScaleX() != 1.5f || image->fetchScaleY() != 1.5f ||
                          image->fetchRotation() != 10;
        EXPECT_TRUE(away);
        const Vec2 start = image->fetchPosition();
        // The first tick only starts the action, so 11/60 s, about 0.18 s, has passed and the node
        // must not have moved yet.
        tick(12);  // inside the delay
        EXPECT_EQ(image->fetchPosition(), start);
        runOut(image);
        EXPECT_NEAR(image->fetchPositionX(), 300, 1e-3);
        EXPECT_NEAR(image->fetchPositionY(), 200, 1e-3);
        EXPECT_NEAR(image->fetchScaleX(), 1.5f, 1e-5);
        EXPECT_NEAR(image->fetchScaleY(), 1.5f, 1e-5);
        EXPECT_NEAR(image->fetchRotation(), 10, 1e-3);
    }
    LumImage* image = shirt({300, 200});
    // A kind outside the range gives null and leaves the image as it was: same position and no
    // running action.
    EXPECT_EQ(LumActionEffects::LumEntryAction(image, 11), nullptr);
    EXPECT_EQ(LumActionEffects::LumEntryAction(image, -1), nullptr);
    EXPECT_EQ(image->fetchPosition(), Vec2(300, 200));
    EXPECT_EQ(image->fetchRunAction(), 0);
    LumActionEffects::LumEntryAction(image, kEntryFromLeft);
    // The image is moved at once, before a tick, by the window's width of 1024 to the left.
    EXPECT_EQ(image->fetchPosition(), Vec2(300 - 1024, 200));
    tick(2);
    EXPECT_EQ(image->fetchPosition(), Vec2(300, 200)) << "no duration: home on the next frames";
}

// The factories pass their grid size as cols, rows.
TEST_F(ActionsTest, GridEffectsTakeColumnsThenRows) {
    // Columns and rows differ in each case, so swapped arguments would show. The split effects
    // take a single count and fix the other dimension at 1.
    const struct {
        const char* name;
        GridAction* action;
        GridSize size;
    } cases[] = {
        {"shaky", LumShaky3D::applyShaky3D(1, 4, 3, 2, false), {4, 3}},
        {"ripple", LumRipple3D::applyRipple3D(1, 5, 2, 10, 10, 50, 2, 5), {5, 2}},
        {"waves", LumWaves::applyWaves(1, 6, 3, 2, 5, true, false), {6, 3}},
        {"twirl", LumTwirl::applyTwirl(1, 7, 2, 10, 10, 1, 2), {7, 2}},
        {"shuffle", LumShuffleTiles::applyShuffleTiles(1, 3, 5, 42), {3, 5}},
        {"turn off", LumTurnOffTiles::applyTurnOffTiles(1, 2, 6), {2, 6}},
        {"lens", LumLens3D::applyLens3D(1, 8, 4, 10, 10, 30), {8, 4}},
        {"split rows", LumSplitRows::applySplitRows(1, 5), {1, 5}},
        {"split cols", LumSplitCols::applySplitCols(1, 5), {5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.action, nullptr);
        EXPECT_EQ(c.action->gridSize(), c.size);
    }
    LumImage* image = shirt();
    image->applyAction(LumWavesTiles3D::applyWavesTiles3D(0.2f, 4, 3, 2, 5));
    // The node has its grid only once the action has started. The action lasts 0.2 s, so it is
    // still running after one tick.
    tick();
    ASSERT_NE(image->grid(), nullptr);
    EXPECT_EQ(image->grid()->gridSize(), (GridSize{4, 3}));
}

}  // namespace
