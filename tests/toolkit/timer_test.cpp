// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "LumActions.h"
#include "LumTimer.h"
#include "tests/toolkit/toolkit_fixture.h"

using namespace scenekit;

namespace {

using TimerTest = ToolkitTest;

// A scene class deriving from another: its inherited call-backs schedule like its own.
class DerivedLayer : public GameLayer {
public:
    // The inherited create would build a plain GameLayer, so the derived class needs its own to
    // put a real DerivedLayer in front of the scheduler.
    static DerivedLayer* create() { return makeAutoreleased<DerivedLayer>(); }
};

// Ticks `frames` frames and says how many calls they brought.
template <class F>
std::size_t callsDuring(F&& tickFrames, const std::vector<float>& calls) {
    // The size is read before ticking and the vector is taken by reference, so the difference
    // holds just the new calls and earlier ones need no clearing.
    const std::size_t before = calls.size();
    tickFrames();
    return calls.size() - before;
}

TEST_F(TimerTest, OnceFiresOnceWhenItsDelayHasPassed) {
    DerivedLayer* derived = DerivedLayer::create();
    scene->addChild(derived);
    LumTimer::LumScheduleOnce(derived, &GameLayer::onTimer, 0.5f);
    tick(29);
    EXPECT_TRUE(derived->timerCalls.empty());
    tick(1);
    ASSERT_EQ(derived->timerCalls.size(), 1u) << "0.5 s at 60 fps is the 30th frame";
    EXPECT_NEAR(derived->timerCalls[0], 0.5f, 1e-3);
    tick(60);
    EXPECT_EQ(derived->timerCalls.size(), 1u);
}

TEST_F(TimerTest, ReplacingTheSceneCancelsAPendingOnce) {
    RefPtr<GameLayer> old = layer;  // kept to look at after its scene is gone
    LumTimer::LumScheduleOnce(layer, &GameLayer::onTimer, 0.5f);
    tick(10);
    // The call would have come at frame 30. Ten frames pass before the switch and sixty after it,
    // so a schedule that outlived its scene would show.
    director.replaceScene(Scene::create());
    tick(60);
    EXPECT_TRUE(old->timerCalls.empty());
    EXPECT_FALSE(old->isScheduled(&GameLayer::onTimer));
}

TEST_F(TimerTest, IntervalsRepeatsAndDelays) {
    // First after 0.5 s, then every 0.25 s, two more times.
    LumTimer::LumSchedule(layer, &GameLayer::onTimer, 0.25f, 2, 0.5f);
    // At 60 fps the delay of 0.5 s is 30 frames and the interval of 0.25 s is 15, so calls are due
    // at frames 30, 45 and 60: the first one plus two repeats.
    tick(29);
    EXPECT_EQ(layer->timerCalls.size(), 0u);
    tick(1);
    EXPECT_EQ(layer->timerCalls.size(), 1u);
    tick(15);
    EXPECT_EQ(layer->timerCalls.size(), 2u);
    tick(15);
    EXPECT_EQ(layer->timerCalls.size(), 3u);
    tick(120);
    EXPECT_EQ(layer->timerCalls.size(), 3u) << "the count is used up";
    EXPECT_FALSE(layer->isScheduled(&GameLayer::onTimer));
}

TEST_F(TimerTest, ReschedulingChangesTheIntervalAndUnschedulingStops) {
    LumTimer::LumSchedule(layer, &GameLayer::onTimer);
    EXPECT_EQ(callsDuring([&] { tick(10); }, layer->timerCalls), 10u) << "every frame";

    LumTimer::LumSchedule(layer, &GameLayer::onTimer, 0.5f);  // the same schedule, slower
    // 0.5 s is 30 frames, so 60 frames bring two calls. A second schedule running beside the old
    // one would add 60 more.
    EXPECT_EQ(callsDuring([&] { tick(60); }, layer->timerCalls), 2u);

    LumTimer::LumUnschedule(layer, &GameLayer::onTimer);
    EXPECT_EQ(callsDuring([&] { tick(60); }, layer->timerCalls), 0u);

    LumTimer::LumSchedule(layer, &GameLayer::onTimer);
    LumTimer::LumSchedule(layer, &GameLayer::onOtherTimer);
    // Both schedules go before a frame has run, so the second counter must still be 0. The first
    // vector holds calls from earlier in the test and is therefore measured by difference.
    LumTimer::LumUnscheduleAllSelectors(layer);
    tick(10);
    EXPECT_EQ(layer->otherTimerCalls, 0);
    EXPECT_EQ(callsDuring([&] { tick(10); }, layer->timerCalls), 0u);
}

TEST_F(TimerTest, PauseFreezesSchedulesAndActionsTogether) {
    Node* node = Node::create();
    layer->addChild(node);
    node->runAction(LumMoveBy::applyMove(1, 60, 0));
    LumTimer::LumSchedule(layer, &GameLayer::onTimer);
    tick(31);
    // The schedule belongs to the layer and the action to its child node, so the two are paused
    // and resumed by separate calls.
    LumTimer::LumPauseSchedulerAndActions(layer);
    LumTimer::LumPauseSchedulerAndActions(node);
    const float x = node->position().x;
    EXPECT_EQ(callsDuring([&] { tick(30); }, layer->timerCalls), 0u);
    EXPECT_EQ(node->position().x, x);
    LumTimer::LumResumeSchedulerAndActions(layer);
    LumTimer::LumResumeSchedulerAndActions(node);
    EXPECT_EQ(callsDuring([&] { tick(30); }, layer->timerCalls), 30u);
    // 31 frames before the pause and 30 after it cover the one-second move of 60 units. The 30
    // paused frames in between must add nothing, which the unchanged x shows.
    EXPECT_NEAR(node->position().x, 60, 1e-2);
}

TEST_F(TimerTest, UpdateEveryFrameOrOnce) {
    LumTimer::LumScheduleUpdate(layer);
    tick(5);
    EXPECT_EQ(layer->updates.size(), 5u);
    LumTimer::LumUnscheduleUpdate(layer);
    tick(5);
    EXPECT_EQ(layer->updates.size(), 5u);
    // No frame is ticked here and the update is no longer scheduled: the sixth entry comes from
    // this direct call, with the given 0.25 instead of the frame time.
    LumTimer::LumUpdate(layer, 0.25f);
    ASSERT_EQ(layer->updates.size(), 6u);
    EXPECT_EQ(layer->updates.back(), 0.25f);
}

}  // namespace
