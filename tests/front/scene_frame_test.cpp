// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/ClothView.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView.h"
#include "Classes/HandWashView2.h"
#include "Classes/HelloWorld.h"
#include "Classes/LevelScreen.h"
#include "Classes/MachineView.h"
#include "Classes/PressView.h"
#include "Classes/RopeView.h"
#include "tests/support/front_run.h"

namespace {

using fronttest::FrontRun;
using shelltest::activityCall;
using ::testing::ElementsAre;

struct BackCase {
    const char* name;
    void (*enter)(FrontRun&);
    std::vector<std::string> events;  // after the back key, analytics and banner lines left out
};

// Instantiated per scene, this gives plain functions with one common signature for
// BackCase::enter; the scene pointer that enter returns is dropped.
template <class T>
void enterScene(FrontRun& game) {
    game.enter<T>();
}

// Expected lines for a scene whose back key leads to LevelScreen. These scenes differ only in
// whether they log the key, and that line comes after showMore and before the scene change.
std::vector<std::string> modeSelectionEntry(bool logs) {
    std::vector<std::string> events{
        "java com/corvane/scenekit/SceneKitActivity showInterstitialAd ()V",
        "defaults set OpenMainScreenPopup true",
        "defaults flush",
        activityCall("mainScreenFalse"),
        "effect stop-all",
        activityCall("showMore")};
    if (logs) events.push_back("log Back Key Click");
    events.push_back("scene LevelScreen");
    return events;
}

class BackKeyTest : public ::testing::TestWithParam<BackCase> {};

// The back key replaces at once (no navigation delay) or, at home, goes to the Java activity.
TEST_P(BackKeyTest, BackKeyOfEveryScene) {
    FrontRun game;
    game.start();
    GetParam().enter(game);
    // Starting and entering record events of their own; taking them here leaves only what the back
    // key causes.
    game.takeEvents();
    game.run("back");
    EXPECT_EQ(game.takeQuietEvents(), GetParam().events);
}

// The generator turns each case's name into the test-name suffix; gtest accepts only letters,
// digits and underscores there and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BackKeyTest,
    ::testing::Values(
        BackCase{"HelloWorld",
                 enterScene<HelloWorld>,
                 {"log Open Web View......", activityCall("getInstance"), "log Back Key Click"}},
        BackCase{"LevelScreen",
                 enterScene<LevelScreen>,
                 {activityCall("mainScreenTrue"), activityCall("showMore"), "effect stop-all",
                  "log Back Key Click", "scene HelloWorld"}},
        BackCase{"ClothView", enterScene<ClothView>, modeSelectionEntry(false)},
        BackCase{"MachineView", enterScene<MachineView>, modeSelectionEntry(true)},
        BackCase{"HandWashView", enterScene<HandWashView>, modeSelectionEntry(true)},
        BackCase{"HandWashView2", enterScene<HandWashView2>, modeSelectionEntry(true)},
        BackCase{"RopeView", enterScene<RopeView>, modeSelectionEntry(false)},
        BackCase{"PressView", enterScene<PressView>, modeSelectionEntry(true)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BannerRoomTest, AReportIsAnimatedOnceAndTheNextSceneOpensAtIt) {
    FrontRun game;
    game.start();
    ClothView* cloth = game.enter<ClothView>();
    EXPECT_EQ(cloth->anchorPoint(), scenekit::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(cloth->scaleY(), 1);
    // Two reports before one tick: the later wins, with one animation.
    game.run("banner 20");
    game.run("banner 89\nwait 0.25");
    // Strictly between start and end shows the animation still running at 0.25 s; after 0.55 s in
    // all it has reached 0.9.
    EXPECT_GT(cloth->scaleY(), 0.9f);
    EXPECT_LT(cloth->scaleY(), 1);
    game.run("wait 0.3");
    EXPECT_FLOAT_EQ(cloth->scaleY(), 0.9f);
    EXPECT_FLOAT_EQ(cloth->scaleX(), 1);
    EXPECT_EQ(cloth->boundingBox().minY(), 0);  // squeezed towards the bottom edge
    EXPECT_EQ(gameState().IsScaleWithAnimation, 0);

    // The squeeze outlives the scene that animated it: a scene entered later starts at 0.9 with no
    // action running.
    MachineView* machine = game.enter<MachineView>();
    EXPECT_FLOAT_EQ(machine->scaleY(), 0.9f);
    EXPECT_EQ(machine->runningActionCount(), 0u);
}

// However far a report squeezed or stretched the screen, the next full-height report brings it back
// exactly: the animation ends on its end value, not on start + (end − start) in floats.
TEST(BannerRoomTest, EveryReportFollowedByNinetyNineEndsAtFullHeight) {
    FrontRun game;
    game.start();
    HelloWorld* home = game.enter<HelloWorld>();
    for (const char* report : {"99", "49", "0", "-1", "100", "150", "1677721600", "2147483647"}) {
        SCOPED_TRACE(report);
        game.run(std::string("banner ") + report + "\nwait 0.6\nbanner 99\nwait 0.6");
        // Exact comparison matters here, since EXPECT_FLOAT_EQ would let an error of a few units
        // in the last place pass.
        EXPECT_EQ(home->scaleY(), 1.0f);
        EXPECT_EQ(home->scaleX(), 1.0f);
    }
}

// Bubbles start invisible at the bottom and only rise within the screen, for ever.
TEST(AmbientBubblesTest, StartInvisibleAtTheBottomAndDriftWithinTheScreen) {
    FrontRun game;
    game.start();
    HandWashView* scene = game.enter<HandWashView>();
    for (LumImage* bubble : scene->screenBubbles) {
        ASSERT_NE(bubble, nullptr);
        EXPECT_FLOAT_EQ(bubble->scaleX(), 0);
        EXPECT_FLOAT_EQ(bubble->position().y, 1);
        EXPECT_GE(bubble->position().x, 0);
        EXPECT_LT(bubble->position().x, 1024);
        EXPECT_EQ(bubble->zOrder(), 50);
        EXPECT_EQ(bubble->runningActionCount(), 3u);  // pulse, spin, drift
    }
    float highest = 0;
    for (int second = 0; second < 30; ++second) {
        game.run("wait 1");
        for (LumImage* bubble : scene->screenBubbles) {
            EXPECT_LE(bubble->position().y, 768);
            EXPECT_GE(bubble->position().x, 0);
            EXPECT_LE(bubble->position().x, 1024);
            EXPECT_LE(bubble->scaleX(), 1.1f + 1e-4f);
            // The peak over all bubbles and samples; without it, bubbles that stayed at y = 1
            // would meet every bound above.
            highest = std::max(highest, bubble->position().y);
        }
    }
    EXPECT_GT(highest, 400);
}

}  // namespace
