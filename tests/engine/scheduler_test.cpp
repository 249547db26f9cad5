// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Ticks of 1/60 s (counted from 1) on which a timer fired.
std::vector<int> fireTicks(Scheduler& scheduler, Ref* target, float interval, unsigned repeat,
                           float delay, int frames) {
    std::vector<int> fired;
    // The callback captures this by reference and so records the number of the tick being run.
    // Both locals end with this function, so the scheduler must not be ticked again while the
    // timer is still scheduled.
    int now = 0;
    scheduler.schedule(
        target, "timer", [&](float) { fired.push_back(now); }, interval, repeat, delay, false);
    for (now = 1; now <= frames; ++now) scheduler.tick(kFrame);
    return fired;
}

struct OnceCase {
    const char* name;
    float delay;
    // The first tick n for which n / 60 reaches the delay. For 0.51 s that is 31, because 0.51 *
    // 60 = 30.6 and timers fire on whole ticks only.
    int tick;
    friend void PrintTo(const OnceCase& c, std::ostream* os) { *os << c.name; }
};

class ScheduleOnce : public DrainedWithParam<OnceCase> {};

TEST_P(ScheduleOnce, FiresOnceOnTheFirstTickWhereTheDelayHasElapsed) {
    Scheduler scheduler;
    RefPtr<Node> target = Node::create();
    std::vector<int> fired;
    int now = 0;
    scheduler.scheduleOnce(
        target.get(), "once", [&](float) { fired.push_back(now); }, GetParam().delay, false);
    // Runs well past the latest expected tick, 60, so that a second firing would show up in the
    // list.
    for (now = 1; now <= 200; ++now) scheduler.tick(kFrame);
    EXPECT_THAT(fired, ElementsAre(GetParam().tick));
    EXPECT_FALSE(scheduler.isScheduled(target.get(), "once"));
}

// Delays that are zero, negative, NaN or infinite all fire on the first tick. An infinite delay
// therefore does not mean never, and a NaN cannot leave a timer stuck on a comparison that is
// false forever.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, ScheduleOnce,
    ::testing::Values(OnceCase{"HalfSecond", 0.5f, 30}, OnceCase{"OneSecond", 1.0f, 60},
                      OnceCase{"JustOverHalf", 0.51f, 31}, OnceCase{"OneFrame", kFrame, 1},
                      OnceCase{"Zero", 0, 1}, OnceCase{"Negative", -1, 1},
                      OnceCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 1},
                      OnceCase{"Infinite", std::numeric_limits<float>::infinity(), 1}),
    ByName());

struct RepeatCase {
    const char* name;
    float interval;
    // Counts the firings after the first one, so 2 gives three in all and 0 gives one.
    unsigned repeat;
    float delay;
    std::vector<int> ticks;  // within two seconds
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

class ScheduleRepeat : public DrainedWithParam<RepeatCase> {};

TEST_P(ScheduleRepeat, FiresAfterTheDelayThenRepeatMoreTimes) {
    const RepeatCase& c = GetParam();
    Scheduler scheduler;
    RefPtr<Node> target = Node::create();
    EXPECT_THAT(fireTicks(scheduler, target.get(), c.interval, c.repeat, c.delay, 120),
                ElementsAreArray(c.ticks));
}

// Without a delay the first firing comes after one interval: 0.1 s is 6 ticks, giving 6, 12, 18. A
// delay replaces that first interval instead of adding to it, so 0.5 s gives 30 and then 36, not
// 36 and then 42. An interval of 0 fires on each tick.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, ScheduleRepeat,
    ::testing::Values(RepeatCase{"TwoMore", 0.1f, 2, 0, {6, 12, 18}},
                      RepeatCase{"TwoMoreAfterDelay", 0.1f, 2, 0.5f, {30, 36, 42}},
                      RepeatCase{"EveryTickThreeMore", 0, 3, 0, {1, 2, 3, 4}},
                      RepeatCase{"NoRepeat", 0.25f, 0, 0, {15}},
                      RepeatCase{"Forever", 0.5f, kRepeatForever, 0, {30, 60, 90, 120}}),
    ByName());

class SchedulerRules : public Drained {};

// A timer is identified by its target and key. Scheduling the pair again keeps the first callback
// and drops the new one, so code that wants another callback has to unschedule first.
TEST_F(SchedulerRules, ReschedulingTheSameFunctionOnlyChangesItsInterval) {
    Scheduler scheduler;
    RefPtr<Node> target = Node::create();
    std::vector<int> first;
    int second = 0;
    int now = 0;
    scheduler.schedule(
        target.get(), "f", [&](float) { first.push_back(now); }, 0.5f, kRepeatForever, 0, false);
    for (now = 1; now <= 30; ++now) scheduler.tick(kFrame);
    scheduler.schedule(
        target.get(), "f", [&](float) { ++second; }, 0.25f, kRepeatForever, 0, false);
    // Carries on from 31, where the first loop left now. The new interval of 15 ticks counts from
    // the firing at 30, which gives 45 and 60.
    for (; now <= 60; ++now) scheduler.tick(kFrame);
    EXPECT_THAT(first, ElementsAre(30, 45, 60));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST_F(SchedulerRules, CallBacksMayUnscheduleThemselvesAndNewTimersWaitForTheNextTick) {
    Scheduler scheduler;
    RefPtr<Node> target = Node::create();
    int self = 0, added = 0;
    scheduler.schedule(
        target.get(), "self",
        [&](float) {
            ++self;
            // The callback goes on using its captures after removing its own timer, so the
            // scheduler has to keep the function alive until it returns.
            scheduler.unschedule(target.get(), "self");
            scheduler.schedule(
                target.get(), "added", [&](float) { ++added; }, 0, kRepeatForever, 0, false);
        },
        0, kRepeatForever, 0, false);
    scheduler.tick(kFrame);
    EXPECT_EQ(self, 1);
    // The added timer has interval 0 and would be due at once. Holding it back until the next tick
    // keeps a callback that schedules more work from extending the tick it runs in.
    EXPECT_EQ(added, 0);
    scheduler.tick(kFrame);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 1);
}

// Writes its per-frame updates into a journal.
class Updating : public RecordingNode {
public:
    using RecordingNode::RecordingNode;
    static Updating* create(Journal* journal, std::string name) {
        return makeAutoreleased<Updating>(journal, std::move(name));
    }
    // Reached only after scheduleUpdate; the note carries the node's name, which lets a test see
    // whose update ran first.
    void update(float) override { note("update"); }
};

// A timed action that notes every step.
class NotingAction : public ActionInterval {
public:
    static NotingAction* create(Journal* journal, float duration) {
        auto* action = makeAutoreleased<NotingAction>();
        // Must be set before the action can run, because update uses the pointer without a test
        // for null.
        action->journal_ = journal;
        action->initWithDuration(duration);
        return action;
    }
    void update(float) override { journal_->push_back("action"); }

private:
    Journal* journal_ = nullptr;
};

class SchedulerInScene : public EngineTest {};

TEST_F(SchedulerInScene, ActionsThenUpdatesThenTimersInOrderOfAddition) {
    Scene* scene = Scene::create();
    start(scene);
    auto* one = Updating::create(&journal, "one");
    auto* two = Updating::create(&journal, "two");
    scene->addChild(one);
    scene->addChild(two);
    // Timers, updates and the action are registered interleaved, with the action last, so the
    // expected order can only come from grouping by sort. Inside a group the registration order
    // holds: two asked for updates before one did.
    one->schedule("t1", [&](float) { journal.push_back("timer t1"); });
    two->scheduleUpdate();
    two->schedule("t2", [&](float) { journal.push_back("timer t2"); });
    one->scheduleUpdate();
    one->schedule("t3", [&](float) { journal.push_back("timer t3"); });
    two->runAction(NotingAction::create(&journal, 10));
    // Drops the notes made when the nodes entered the scene, leaving those of a single tick.
    journal.clear();
    tick();
    EXPECT_THAT(journal, ElementsAre("action", "two update", "one update", "timer t1", "timer t2",
                                     "timer t3"));
}

TEST_F(SchedulerInScene, SchedulesAndActionsWaitUntilTheNodeEntersTheRunningScene) {
    Scene* scene = Scene::create();
    start(scene);
    RefPtr<Node> node = Node::create();
    int fired = 0;
    node->scheduleOnce(
        "once", [&](float) { ++fired; }, 0.5f);
    node->runAction(ActionInterval::create(0.5f));
    // A full second, twice what either the timer or the action needs, so anything that counted
    // time outside the scene would have finished by now.
    tick(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->runningActionCount(), 1u);
    scene->addChild(node);
    // Counting starts with the entry: the half second ends 30 ticks later.
    EXPECT_EQ(ticksUntil([&] { return fired == 1; }), 30);
    // The action's first step only applies progress 0, so it ends one tick after the timer.
    EXPECT_EQ(node->runningActionCount(), 1u);
    tick();
    EXPECT_EQ(node->runningActionCount(), 0u);
}

}  // namespace
}  // namespace enginetest
