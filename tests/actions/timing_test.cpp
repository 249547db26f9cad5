// SPDX-License-Identifier: MIT
#include <cmath>
#include <limits>

#include "scenekit/actions/actions.h"
#include "tests/actions/action_fixture.h"

using namespace scenekit;

// Progress 0 on the step after the action was run; the end on the first step where the elapsed
// time reaches the duration, and done then.
TEST_F(ActionTest, IntervalReachesItsEndOnTheStepWhereTimeIsUp) {
    // endStep is the duration counted in steps plus one, since the first step adds no time: 0.5 s
    // at 60 fps is 30 steps, so the end comes on step 31.
    const struct {
        float duration;
        float fps;
        int endStep;
    } cases[] = {
        {0.5f, 60, 31}, {1.0f, 30, 31},     {0.25f, 60, 16},
        {0.1f, 60, 7},  {1.0f / 60, 60, 2}, {0.0f, 60, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.fps << " fps");
        Node* node = addNode();
        node->runAction(MoveTo::create(c.duration, {120, 0}));
        // On step n, n - 1 steps of time have passed: for 0.5 s at 60 fps, step 16 expects 120 *
        // 15 / 60 / 0.5 = 60. With endStep 1 the body never runs, so the zero duration is never
        // divided by.
        for (int step = 1; step < c.endStep; ++step) {
            tick(1, 1 / c.fps);
            EXPECT_NEAR(node->position().x, 120.0f * (step - 1) / c.fps / c.duration, 1e-3f)
                << "step " << step;
            ASSERT_EQ(node->runningActionCount(), 1u) << "step " << step;
        }
        tick(1, 1 / c.fps);
        EXPECT_EQ(node->position(), Vec2(120, 0));
        EXPECT_EQ(node->runningActionCount(), 0u);
    }
}

TEST_F(ActionTest, BadDurationsCountAsZero) {
    const float bad[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float d : bad) {
        SCOPED_TRACE(d);
        Node* node = addNode({10, 10});
        int calls = 0;
        auto* move = MoveBy::create(d, {5, 5});
        auto* animation = Animation::create({}, d);
        EXPECT_EQ(move->duration(), 0.0f);
        EXPECT_EQ(DelayTime::create(d)->duration(), 0.0f);
        EXPECT_EQ(EaseElasticOut::create(FadeTo::create(d, 0))->duration(), 0.0f);
        EXPECT_EQ(animation->delayPerFrame(), 0.0f);
        // One tick has to carry the whole sequence, because an action of zero length hands over to
        // the next within the same step. The move takes 10 to 15, three turns of 10 make 30
        // degrees, and the callback runs once.
        node->runAction(Sequence::create({move, DelayTime::create(d),
                                          Repeat::create(RotateBy::create(d, 10), 3),
                                          CallFunc::create([&] { ++calls; })}));
        tick();
        EXPECT_EQ(node->position(), Vec2(15, 15));
        EXPECT_EQ(node->rotation(), 30.0f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(node->runningActionCount(), 0u);
    }
}

TEST_F(ActionTest, StoppingLeavesTheNodeWhereItIs) {
    Node* node = addNode();
    Action* move = node->runAction(MoveBy::create(1, {60, 0}));
    // Held by a RefPtr so that target() can still be read after stopAllActions() has made the node
    // let go of it.
    RefPtr<Action> spin = node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    node->runAction(FadeOut::create(1))->setTag(7);
    tick(16);  // a quarter of the way
    node->stopAction(move);
    node->stopActionByTag(7);
    // Of the 16 steps 15 count, which is 15/60 s: 60 * 0.25 = 15, and an opacity of 255 * 0.75 =
    // 191.25, hence the tolerance of 1.
    EXPECT_NEAR(node->position().x, 15, 1e-3f);
    EXPECT_NEAR(node->opacity(), 191, 1);
    const std::uint8_t opacity = node->opacity();
    tick(10);
    EXPECT_NEAR(node->position().x, 15, 1e-3f);
    EXPECT_EQ(node->opacity(), opacity);
    // The spin was not stopped with the other two: 25 counted steps bring it to about 150 degrees,
    // past the 90 it had at the stop.
    EXPECT_GT(node->rotation(), 90.0f);

    node->stopAllActions();
    const float angle = node->rotation();
    tick(10);
    EXPECT_EQ(node->rotation(), angle);
    EXPECT_EQ(spin->target(), nullptr);  // told it stopped
}

// Actions on a node outside the running scene wait; they count from when it enters.
TEST_F(ActionTest, ActionsWaitUntilTheNodeEntersTheScene) {
    RefPtr<Node> node = Node::create();
    node->runAction(MoveTo::create(0.5f, {100, 0}));
    // Longer than the whole 0.5 s move, so time counted outside the scene would show up as a jump
    // on entering.
    tick(40);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    scene->addChild(node);
    // The first step in the scene counts nothing, so 30 steps make 29/60 s and x is about 96.7;
    // the next tick reaches 0.5 s.
    tick(30);
    EXPECT_LT(node->position().x, 100);
    tick();
    EXPECT_EQ(node->position(), Vec2(100, 0));
}
