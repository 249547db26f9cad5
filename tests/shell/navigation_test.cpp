// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/HelloWorld.h"
#include "Classes/LayerFactory.h"
#include "Classes/LumNavigation.h"
#include "Classes/ScreenId.h"
#include "Classes/SplashActivity.h"
#include "tests/support/game_run.h"

namespace {

using shelltest::GameRun;

// Drives LumNavigation against a running game and checks which scene the director holds
// afterwards. The fixture starts each test on the splash and keeps its pointer, so a test can tell
// the original layer from a new one of the same class. Scene changes are only requested by the
// call: a test makes the request, advances the game with frames or a script, and then looks at the
// result. Pausing and resuming are read back at once, without a tick.
class NavigationTest : public testing::Test {
protected:
    void SetUp() override {
        game.start();
        splash = game.runningLayer<SplashActivity>();
        // A fatal failure here makes googletest skip the test body, so the tests can rely on a
        // splash.
        ASSERT_NE(splash, nullptr);
    }
    GameRun game;
    SplashActivity* splash = nullptr;
};

TEST_F(NavigationTest, PresentViewReplacesTheSceneAtTheEndOfTheTick) {
    LumNavigation::presentView(HelloWorld::scene());
    EXPECT_EQ(game.runningLayer<SplashActivity>(), splash);
    game.frames(1);
    EXPECT_NE(game.runningLayer<HelloWorld>(), nullptr);
    // Depth 1 tells a replacement from a push, which would leave the splash below and give 2.
    EXPECT_EQ(game.director().sceneStackDepth(), 1u);
}

// A kind outside 0..33 shows nothing: the running scene stays, however long one waits.
TEST_F(NavigationTest, AnUnknownTransitionKindLeavesTheRunningScene) {
    // Just above the range, just below it, and far outside.
    for (int kind : {34, -1, 1000}) {
        LumNavigation::presentView(HelloWorld::scene(), kind, 1.0f);
        // Longer than the 1 s transition, so a hand-over that had begun would be finished by now.
        game.run("wait 1.5");
        EXPECT_EQ(game.runningLayer<SplashActivity>(), splash) << kind;
        // No next scene either: the request was dropped, not left waiting for a later tick.
        EXPECT_EQ(game.director().nextScene(), nullptr) << kind;
    }
}

// Takes both ends of the valid range. Kind 0 goes from the splash to the home screen and kind 33
// goes back, so each round ends on a different scene and the last check expects a splash again.
TEST_F(NavigationTest, AKnownTransitionKindHandsOverWhenItEnds) {
    for (int kind : {0, 33}) {
        scenekit::Scene* from = game.director().runningScene();
        LumNavigation::presentView(kind == 0 ? HelloWorld::scene() : SplashActivity::scene(), kind,
                                   1.0f);
        // Halfway through, the transition itself is the running scene; 0.6 s more makes 1.1 s,
        // past its end.
        game.run("wait 0.5");
        EXPECT_TRUE(game.director().runningScene()->isTransition()) << kind;
        game.run("wait 0.6");
        EXPECT_NE(game.director().runningScene(), from) << kind;
        EXPECT_FALSE(game.director().runningScene()->isTransition()) << kind;
    }
    EXPECT_NE(game.runningLayer<SplashActivity>(), nullptr);
}

// The depth goes 1, 2, 3, then 2 after the pop, 3 after another push and 1 at the root. Every
// request gets its own frame, so it has taken effect before the next one is made.
TEST_F(NavigationTest, PushPopAndPopToRootKeepTheStack) {
    LumNavigation::pushView(HelloWorld::scene());
    game.frames(1);
    LumNavigation::pushView(HelloWorld::scene());
    game.frames(1);
    EXPECT_EQ(game.director().sceneStackDepth(), 3u);
    LumNavigation::popView();
    game.frames(1);
    EXPECT_EQ(game.director().sceneStackDepth(), 2u);
    EXPECT_NE(game.runningLayer<HelloWorld>(), nullptr);
    LumNavigation::pushView(HelloWorld::scene());
    game.frames(1);
    LumNavigation::popToRootView();
    game.frames(1);
    EXPECT_EQ(game.director().sceneStackDepth(), 1u);
    EXPECT_EQ(game.runningLayer<SplashActivity>(), splash);  // the suspended splash is back
}

TEST_F(NavigationTest, PauseResumeAndEndDriveTheDirector) {
    LumNavigation::pause();
    EXPECT_TRUE(game.director().isPaused());
    LumNavigation::resume();
    EXPECT_FALSE(game.director().isPaused());
    LumNavigation::end();
    // Ending needs a tick, unlike pausing; after it no scene is left running.
    game.frames(1);
    EXPECT_TRUE(game.director().isEnded());
    EXPECT_EQ(game.director().runningScene(), nullptr);
}

// A scene that moves on by screen id like the game's scenes do: its fun_Naviagte opens the home
// screen for id 1 and ignores the rest.
class NavigatingLayer : public scenekit::Layer {
public:
    static NavigatingLayer* create() { return createLayer<NavigatingLayer>(); }
    bool init() override { return Layer::init(); }
    void fun_Naviagte(float /*dt*/) {
        ++*calls;
        if (ScreenId::accepts(navigateId, ScreenId::HelloWorld, ScreenId::HelloWorld))
            LumNavigation::presentView(HelloWorld::scene());
    }
    int navigateId = 0;
    // Points at a counter in the test, which outlives the layer and can still be read after the
    // scene is gone. It must be set before the callback runs, because the callback increments it
    // without a check.
    int* calls = nullptr;
};

// The callback is due at 0.5 s. One round lets it fire; the other replaces the scene at 0.2 s and
// then waits 1 s, well past the due time, so a count of 0 shows that it was dropped and not merely
// late.
TEST_F(NavigationTest, APendingNavigationDiesWithItsScene) {
    for (bool replacedFirst : {false, true}) {
        int calls = 0;
        scenekit::Scene* scene = sceneWithLayer<NavigatingLayer>();
        auto* layer = static_cast<NavigatingLayer*>(scene->children().front());
        layer->calls = &calls;
        LumNavigation::presentView(scene);
        game.frames(1);
        layer->navigateId = ScreenId::HelloWorld;
        layer->scheduleOnce(&NavigatingLayer::fun_Naviagte, 0.5f);
        game.run("wait 0.2");
        if (replacedFirst) LumNavigation::presentView(SplashActivity::scene());
        game.run("wait 1");
        EXPECT_EQ(calls, replacedFirst ? 0 : 1);
        if (replacedFirst)
            EXPECT_NE(game.runningLayer<SplashActivity>(), nullptr);
        else
            EXPECT_NE(game.runningLayer<HelloWorld>(), nullptr);
    }
}

}  // namespace
