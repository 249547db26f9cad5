// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>

#include "engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// Scene changes asked of the director are held back until the tick's work is done, so these tests
// ask for one, tick, and then look at the stack. Those that compare the journal clear it just
// before the step of interest, because ElementsAre has to match every line from there on.
class DirectorScenes : public EngineTest {};

TEST_F(DirectorScenes, ReplaceTakesEffectAtTheEndOfTheTickAndKillsTheOldScenesWork) {
    auto* first = RecordingScene::create(&journal, "first");
    start(first);
    // The 0.5 s timer and the 5 s action are both unfinished when the scene goes after 0.1 s, so
    // either would show up later if cleanup missed it.
    int pending = 0, later = 0;
    Node* node = Node::create();
    first->addChild(node);
    node->scheduleOnce(
        "navigate", [&](float) { ++pending; }, 0.5f);
    node->runAction(ActionInterval::create(5));
    // The frames before the replacement drain the autorelease pool, and nothing else holds this
    // scene yet; a raw pointer would dangle by the time "go" runs.
    RefPtr<RecordingScene> second = RecordingScene::create(&journal, "second");  // outlives frames
    std::vector<std::string> seen;
    director.setSceneObserver(
        [&](Scene* s) { seen.push_back(static_cast<RecordingScene*>(s)->name()); });
    // Asked for from inside a timer: later timers of this tick still run on the old scene.
    first->scheduleOnce(
        "go",
        [&](float) {
            director.replaceScene(second);
            // The request is only noted here; the old scene stays the running one for the rest of
            // the tick.
            EXPECT_EQ(director.runningScene(), first);
        },
        0.1f);
    // Registered after "go" with the same delay, so it comes due in the same tick but runs behind
    // it. A count of 1 proves that the request does not cut the tick short.
    first->scheduleOnce(
        "same tick", [&](float) { ++later; }, 0.1f);
    journal.clear();
    // 0.1 s at 1/60 s a frame is 6 frames, and the swap lands at the end of that same sixth frame.
    EXPECT_EQ(ticksUntil([&] { return director.runningScene() == second; }), 6);
    EXPECT_EQ(later, 1);
    EXPECT_THAT(journal, ElementsAre("first exit-started", "first exit", "first cleanup",
                                     "first destroyed", "second enter", "second enter-finished"));
    EXPECT_THAT(seen, ElementsAre("second"));
    // 60 frames are one second, well past the 0.5 s at which "navigate" would have fired.
    tick(60);
    EXPECT_EQ(pending, 0);  // the pending once died with its scene
    EXPECT_EQ(director.actionManager().runningActionCount(), 0u);
    EXPECT_EQ(director.scheduler().timerCount(), 0u);
}

// The count goes 3, then 4 on the tick that carries out the push, and stays there while the root
// is covered. The tick that carries out the pop adds nothing, so two more ticks give 6.
TEST_F(DirectorScenes, PushSuspendsAndPopResumes) {
    auto* root = RecordingScene::create(&journal, "root");
    start(root);
    int rootTicks = 0;
    root->schedule("count", [&](float) { ++rootTicks; });
    tick(3);
    auto* top = RecordingScene::create(&journal, "top");
    director.pushScene(top);
    tick();  // root still counts on this tick; the push lands at its end
    EXPECT_EQ(rootTicks, 4);
    EXPECT_EQ(director.runningScene(), top);
    EXPECT_EQ(director.sceneStackDepth(), 2u);
    tick(10);
    EXPECT_EQ(rootTicks, 4);  // suspended, not cleaned up
    journal.clear();
    director.popScene();
    tick();
    // The root gets its enter calls a second time on return, so code in onEnter has to cope with
    // running again on the same scene.
    EXPECT_THAT(journal, ElementsAre("top exit-started", "top exit", "top cleanup", "top destroyed",
                                     "root enter", "root enter-finished"));
    tick(2);
    EXPECT_EQ(rootTicks, 6);
    director.popScene();  // the last one: the director ends
    tick();
    EXPECT_TRUE(director.isEnded());
    EXPECT_EQ(director.runningScene(), nullptr);
}

// The middle scene already left the stage when "top" was pushed, so it gets cleanup without a
// second exit. The running top scene goes through the full exit sequence, and only then does the
// root enter again.
TEST_F(DirectorScenes, PopToRootCleansUpEverySceneAboveTheRoot) {
    auto* root = RecordingScene::create(&journal, "root");
    start(root);
    auto* middle = RecordingScene::create(&journal, "middle");
    director.pushScene(middle);
    tick();
    int middleTicks = 0;
    middle->schedule("count", [&](float) { ++middleTicks; });
    director.pushScene(RecordingScene::create(&journal, "top"));
    tick();
    journal.clear();
    director.popToRootScene();
    tick();
    EXPECT_EQ(director.runningScene(), root);
    EXPECT_EQ(director.sceneStackDepth(), 1u);
    EXPECT_THAT(journal,
                ElementsAre("middle cleanup", "middle destroyed", "top exit-started", "top exit",
                            "top cleanup", "top destroyed", "root enter", "root enter-finished"));
    // The middle scene's repeating timer was merely suspended under "top"; cleanup has to take it
    // out of the scheduler for the count to reach zero.
    EXPECT_FALSE(director.scheduler().timerCount());
}

// Stopping and pausing differ in drawing: ten stopped ticks leave the frame count at 1, while ten
// paused ones raise it to 11. Neither lets time pass for timers or actions.
TEST_F(DirectorScenes, StoppedAnimationRunsNoTicksAndPauseFreezesActionsAndSchedules) {
    Scene* scene = Scene::create();
    start(scene);
    int ticks = 0;
    scene->schedule("count", [&](float) { ++ticks; });
    Action* action = scene->runAction(ActionInterval::create(0.1f));
    director.stopAnimation();
    tick(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director.frameCount(), 1u);  // only the first frame was drawn
    director.startAnimation();
    director.pause();
    tick(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director.frameCount(), 11u);  // paused frames still draw
    EXPECT_EQ(static_cast<ActionInterval*>(action)->elapsed(), 0);
    director.resume();
    // The action's first step only starts its clock at 0, so 0.1 s needs 1 + 6 = 7 ticks, whereas
    // the timer counts on all seven.
    tick(7);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(scene->runningActionCount(), 0u);  // 0.1 s: the first step plus six
}

// The same point in surface pixels with y running down, and in design units with y running up.
struct GLCase {
    Vec2 view;
    Vec2 design;
};

class ConvertToGL : public EngineTest, public ::testing::WithParamInterface<GLCase> {};

TEST_P(ConvertToGL, StretchesAFullHDSurfaceOverTheDesignSpace) {
    GLView* view = GLView::create(1920, 1080);
    // ExactFit scales each axis on its own, here 1024 / 1920 across and 768 / 1080 down, so the
    // proportions are not kept.
    view->setDesignResolution(1024, 768, ResolutionPolicy::ExactFit);
    director.setOpenGLView(view);
    EXPECT_EQ(director.winSize(), Size(1024, 768));
    const Vec2 gl = director.convertToGL(GetParam().view);
    EXPECT_NEAR(gl.x, GetParam().design.x, 1e-3f);
    EXPECT_NEAR(gl.y, GetParam().design.y, 1e-3f);
    const Vec2 back = director.convertToUI(gl);
    // The way back multiplies by 1.875 and about 1.41, which enlarges the rounding error; hence
    // the wider tolerance.
    EXPECT_NEAR(back.x, GetParam().view.x, 1e-2f);
    EXPECT_NEAR(back.y, GetParam().view.y, 1e-2f);
}

// x * 1024 / 1920, (1080 - y) * 768 / 1080
INSTANTIATE_TEST_SUITE_P(Director, ConvertToGL,
                         ::testing::Values(GLCase{{0, 0}, {0, 768}},
                                           GLCase{{1920, 1080}, {1024, 0}},
                                           GLCase{{960, 540}, {512, 384}},
                                           GLCase{{480, 270}, {256, 576}},
                                           GLCase{{100, 1000}, {53.3333f, 56.8889f}}));

// A timed action that takes its own node out of the tree halfway.
class RemoveTargetHalfway : public ActionInterval {
public:
    static RemoveTargetHalfway* create(float duration) {
        auto* action = makeAutoreleased<RemoveTargetHalfway>();
        action->initWithDuration(duration);
        return action;
    }
    void update(float progress) override {
        // Removal can drop the last reference to the node while its action is still being stepped.
        // The target check skips the call when the action has no node.
        if (progress >= 0.5f && target()) target()->removeFromParent();
    }
};

class Reentrancy : public EngineTest {};

TEST_F(Reentrancy, ANodeMayRemoveItselfFromItsOwnScheduleOrAction) {
    Scene* scene = Scene::create();
    start(scene);
    auto* bySchedule = RecordingNode::create(&journal, "bySchedule");
    auto* byAction = RecordingNode::create(&journal, "byAction");
    scene->addChild(bySchedule);
    scene->addChild(byAction);
    int laterTimer = 0;
    bySchedule->scheduleOnce(
        "leave", [bySchedule](float) { bySchedule->removeFromParent(); }, 0.1f);
    bySchedule->scheduleOnce(
        "after", [&](float) { ++laterTimer; }, 0.1f);
    byAction->runAction(RemoveTargetHalfway::create(0.3f));
    // Still has most of its second to run when its sibling action removes the node, so it must be
    // dropped along with it.
    byAction->runAction(ActionInterval::create(1));
    tick();  // the pool lets go: the scene holds them alone
    journal.clear();
    tick(20);
    EXPECT_EQ(laterTimer, 0);  // cleaned up in the same tick, before its turn came
    EXPECT_THAT(journal,
                ElementsAre("bySchedule exit-started", "bySchedule exit", "bySchedule cleanup",
                            "bySchedule destroyed", "byAction exit-started", "byAction exit",
                            "byAction cleanup", "byAction destroyed"));
    EXPECT_EQ(director.actionManager().runningActionCount(), 0u);
}

// No tick passes between creating the two scenes and the timers that use them, so the pool still
// holds both and raw pointers are enough here.
TEST_F(Reentrancy, ASceneMayBeReplacedFromItsOwnScheduleTwiceInOneTick) {
    auto* first = RecordingScene::create(&journal, "first");
    start(first);
    auto* second = RecordingScene::create(&journal, "second");
    auto* third = RecordingScene::create(&journal, "third");
    first->scheduleOnce(
        "a", [&](float) { director.replaceScene(second); }, 0);
    first->scheduleOnce(
        "b", [&](float) { director.replaceScene(third); }, 0);
    tick();
    EXPECT_EQ(director.runningScene(), third);  // the last request of the tick wins
    EXPECT_EQ(director.sceneStackDepth(), 1u);
    // Another tick gives the passed-over scene time to be released. The journal is not cleared in
    // this test, so the search for "second enter" covers its whole life.
    tick();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "second destroyed"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "second enter"), journal.end());
}

}  // namespace
}  // namespace enginetest
