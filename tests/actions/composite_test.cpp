// SPDX-License-Identifier: MIT
#include <vector>

#include "scenekit/actions/actions.h"
#include "tests/actions/action_fixture.h"

using namespace scenekit;

namespace {

// dt = 0.05 s: step k after the action was run is at (k − 1) × 0.05 s.
constexpr float kStep = 0.05f;

struct Expected {
    int step;
    Vec2 position;
    float rotation;
};

}  // namespace

class CompositeTest : public ActionTest {
protected:
    void run(Node* node, Action* action) {
        node->runAction(action);
        steps_ = 0;
    }
    void stepTo(int step) {
        tick(step - steps_, kStep);
        steps_ = step;
    }
    void expectAlong(Node* node, const std::vector<Expected>& points) {
        for (const Expected& e : points) {
            stepTo(e.step);
            SCOPED_TRACE(testing::Message() << "step " << e.step);
            EXPECT_NEAR(node->position().x, e.position.x, 1e-3f);
            EXPECT_NEAR(node->position().y, e.position.y, 1e-3f);
            EXPECT_NEAR(node->rotation(), e.rotation, 1e-3f);
        }
    }

    int steps_ = 0;
};

// Time is split at the children's durations; each child starts from where the last one left.
TEST_F(CompositeTest, SequenceSplitsTimeAtTheChildren) {
    Node* node = addNode();
    auto* seq = Sequence::create(MoveBy::create(0.5f, {60, 0}), MoveBy::create(0.25f, {0, 30}));
    EXPECT_FLOAT_EQ(seq->duration(), 0.75f);
    run(node, seq);
    expectAlong(node, {{1, {0, 0}, 0},
                       {6, {30, 0}, 0},
                       {11, {60, 0}, 0},
                       {13, {60, 12}, 0},
                       {15, {60, 24}, 0},
                       {16, {60, 30}, 0}});
    EXPECT_EQ(node->position(), Vec2(60, 30));
    EXPECT_EQ(node->runningActionCount(), 0u);

    // From a vector, and nested.
    Node* other = addNode();
    run(other, Sequence::create(
                   {RotateBy::create(0.1f, 10),
                    Sequence::create(RotateBy::create(0.1f, 10), MoveBy::create(0.2f, {20, 0})),
                    nullptr, RotateBy::create(0.1f, -20)}));
    expectAlong(
        other,
        {{3, {0, 0}, 10}, {5, {0, 0}, 20}, {7, {10, 0}, 20}, {9, {20, 0}, 20}, {11, {20, 0}, 0}});
}

TEST_F(CompositeTest, InstantChildrenActOnTheStepThatReachesThem) {
    std::vector<std::string> log;
    Node* node = addNode();
    // Only instants: the whole sequence happens within one tick.
    auto* instants =
        Sequence::create({CallFunc::create([&] { log.push_back("a"); }), Place::create({7, 8}),
                          Hide::create(), CallFuncN::create([&](Node* n) {
                              log.push_back(n->isVisible() ? "visible" : "hidden");
                          })});
    EXPECT_EQ(instants->duration(), 0.0f);
    node->runAction(instants);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "hidden"}));
    EXPECT_EQ(node->position(), Vec2(7, 8));
    EXPECT_EQ(node->runningActionCount(), 0u);

    // Around a move: the first call on step 1, the last on the step that ends the move, after it.
    log.clear();
    node->runAction(Sequence::create(
        {CallFunc::create([&] { log.push_back("start"); }), MoveTo::create(0.5f, {100, 0}),
         CallFuncN::create([&](Node* n) { log.push_back(std::to_string(int(n->position().x))); }),
         Show::create()}));
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    tick(29);
    EXPECT_EQ(log.size(), 1u);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "100"}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(CompositeTest, EmptyAndZeroLengthSequencesEndAtOnce) {
    Node* node = addNode();
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
    node->runAction(Sequence::create(nullptr, nullptr));
    node->runAction(Sequence::create(DelayTime::create(0), MoveBy::create(0, {3, 4})));
    node->runAction(Spawn::create(std::vector<FiniteTimeAction*>{}));
    tick();
    EXPECT_EQ(node->position(), Vec2(3, 4));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// The spawn lasts as long as its longest child; shorter ones finish and wait.
TEST_F(CompositeTest, SpawnLastsAsLongAsTheLongest) {
    Node* node = addNode();
    int calls = 0;
    auto* spawn = Spawn::create({MoveBy::create(0.5f, {60, 0}), RotateBy::create(1, 90),
                                 CallFunc::create([&] { ++calls; })});
    EXPECT_FLOAT_EQ(spawn->duration(), 1.0f);
    run(node, spawn);
    stepTo(1);
    EXPECT_EQ(calls, 1);
    expectAlong(node,
                {{6, {30, 0}, 22.5f}, {11, {60, 0}, 45}, {16, {60, 0}, 67.5f}, {21, {60, 0}, 90}});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// A step that crosses the end of a cycle carries the rest of its time into the next one.
TEST_F(CompositeTest, RepeatCarriesOvershootIntoTheNextCycle) {
    Node* node = addNode();
    auto* repeat = Repeat::create(MoveBy::create(0.1f, {10, 0}), 3);
    EXPECT_FLOAT_EQ(repeat->duration(), 0.3f);
    node->runAction(repeat);
    const float expected[] = {0, 7, 14, 21, 28, 30};
    for (float x : expected) {
        tick(1, 0.07f);
        EXPECT_NEAR(node->position().x, x, 1e-3f);
    }
    EXPECT_EQ(node->position(), Vec2(30, 0));  // exactly, not summed up
    EXPECT_EQ(node->runningActionCount(), 0u);

    // Instant actions repeat within the tick; zero times does nothing.
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    node->runAction(Repeat::create(CallFunc::create([&] { calls += 100; }), 0));
    tick();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
}

TEST_F(CompositeTest, RepeatForeverCarriesOvershootAndNeverEnds) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, {10, 0})));
    for (int step = 1; step <= 40; ++step) {
        tick(1, 0.07f);
        ASSERT_NEAR(node->position().x, 7.0f * (step - 1), 1e-2f) << "step " << step;
    }
    // A frame much longer than a cycle runs every cycle it covers.
    tick(1, 0.55f);
    EXPECT_NEAR(node->position().x, 7.0f * 39 + 55, 1e-2f);
    EXPECT_EQ(node->runningActionCount(), 1u);

    // 45° every half second is 90° a second, with no tick lost between cycles.
    Node* spinner = addNode();
    spinner->runAction(RepeatForever::create(RotateBy::create(0.5f, 45)));
    tick(1 + 60);
    EXPECT_NEAR(spinner->rotation(), 90, 1e-2f);
    tick(600);
    EXPECT_NEAR(spinner->rotation(), 990, 0.1f);

    // An instant action runs once a tick.
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    tick(5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(CompositeTest, RepeatedSequenceRestartsItsChildren) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })}), 4));
    tick(1, kStep);
    tick(8, kStep);  // 0.4 s
    EXPECT_NEAR(node->position().x, 40, 1e-3f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->runningActionCount(), 0u);
}
