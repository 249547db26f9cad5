// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/ClothView.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView.h"
#include "Classes/HandWashView2.h"
#include "Classes/LevelScreen.h"
#include "Classes/MachineView.h"
#include "Classes/PressView.h"
#include "tests/support/front_run.h"

namespace {

using fronttest::FrontRun;
using ::testing::Contains;
using ::testing::ElementsAre;

// Drives the buttons shared by the game's scenes (gear, sound, menu, previous, next) through
// scripted taps and waits, then checks node state and the recorded events. FrontRun carries
// everything: it starts the game, enters a scene, runs script text and hands over the events
// collected since they were last taken, so tests empty that list before the action they measure.
// Layout and the previous button of PressView are checked from tables of cases, and the other
// tests share a fixture that opens ClothView. Sound state and the chosen path live in gameState(),
// outside any scene.
std::string fileOf(LumButtonImage* button) {
    return button->displayName();
}

// Once a test has left ClothView it asks runningLayer for the new scene and no longer reads cloth.
class ChromeTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.start();
        cloth = game.enter<ClothView>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use cloth
        // without checking it.
        ASSERT_NE(cloth, nullptr);
        // Drops the events of starting and entering, so that exact matches in the tests see only
        // what their own taps cause.
        game.takeEvents();
    }
    FrontRun game;
    ClothView* cloth = nullptr;
};

// One row per scene. When hasNext is false, next is not read, which is why the PressView row can
// leave it empty.
struct LayoutCase {
    const char* name;
    ChromeLayer* (*enter)(FrontRun&);
    scenekit::Vec2 previous;
    bool hasNext;
    scenekit::Vec2 next;
};

// Gives each scene type the same plain function signature, so a table row can hold it as a
// pointer. The returned T* converts to ChromeLayer*, so T has to derive from ChromeLayer.
template <class T>
ChromeLayer* enterScene(FrontRun& game) {
    return game.enter<T>();
}

class ChromeLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Every chrome scene: the gear and its closed panel on the left, previous (and next) where its
// row says, all in menus at z 50, with the ambient bubbles drawn in front of them.
TEST_P(ChromeLayoutTest, ButtonsStandWhereTheSceneRowSays) {
    const LayoutCase& c = GetParam();
    FrontRun game;
    game.start();
    ChromeLayer* layer = c.enter(game);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->btnSetting->parent()->position(), scenekit::Vec2(70, 630));
    EXPECT_EQ(layer->btnSetting->anchorPoint(), scenekit::Vec2(0.5f, 0.6f));
    EXPECT_EQ(layer->menuOfMenu->position(), scenekit::Vec2(70, 520));
    EXPECT_EQ(layer->menuOfSound->position(), scenekit::Vec2(70, 420));
    EXPECT_FLOAT_EQ(layer->btnMenu->scaleX(), 0);
    EXPECT_FLOAT_EQ(layer->btnSound->scaleX(), 0);
    EXPECT_EQ(layer->btnPre->parent()->position(), c.previous);
    // Fatal on purpose: a row that expects a next button must stop here if there is none, because
    // the branch below dereferences it.
    ASSERT_EQ(layer->btnNext != nullptr, c.hasNext);
    if (c.hasNext) {
        EXPECT_EQ(layer->btnNext->parent()->position(), c.next);
    }
    EXPECT_EQ(layer->isSettingOpen, 0);
    EXPECT_EQ(layer->btnSetting->parent()->zOrder(), 50);
    // Bubbles come after the menus in drawing order.
    const auto& children = layer->children();
    // The index in the child list stands in for drawing order, so a later iterator means drawn
    // further in front.
    auto at = [&](scenekit::Node* n) { return std::find(children.begin(), children.end(), n); };
    if (layer->screenBubbles[0]) {
        EXPECT_GT(at(layer->screenBubbles[0]), at(layer->btnPre->parent()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ChromeLayoutTest,
    ::testing::Values(
        LayoutCase{"ClothView", enterScene<ClothView>, {820, 630}, true, {946, 630}},
        LayoutCase{"MachineView", enterScene<MachineView>, {820, 630}, true, {946, 630}},
        LayoutCase{"HandWashView", enterScene<HandWashView>, {820, 630}, true, {946, 630}},
        LayoutCase{"HandWashView2", enterScene<HandWashView2>, {820, 90}, true, {946, 90}},
        LayoutCase{"PressView", enterScene<PressView>, {920, 100}, false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChromeTest, GearOpensThePanelMenuFirstThenSound) {
    game.run("tap 70 630");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect play Button.mp3 loop=0"));
    EXPECT_EQ(cloth->isSettingOpen, 1);
    // The menu accepts touches as soon as the gear is tapped, while its button is still growing.
    EXPECT_TRUE(cloth->menuOfMenu->isTouchEnabled());
    // 0.15 s is shorter than the sound button's 0.2 s delay, so only the menu button has begun to
    // grow.
    game.run("wait 0.15");
    EXPECT_GT(cloth->btnMenu->scaleX(), 0);
    EXPECT_GT(cloth->btnMenu->rotation(), 0);       // spinning one full turn
    EXPECT_FLOAT_EQ(cloth->btnSound->scaleX(), 0);  // 0.2 s behind
    // 0.6 s in all: the menu button has finished, while the sound button, 0.2 s behind, is still
    // growing.
    game.run("wait 0.45");
    EXPECT_FLOAT_EQ(cloth->btnMenu->scaleX(), 1);
    EXPECT_FLOAT_EQ(cloth->btnMenu->rotation(), 0);
    EXPECT_LT(cloth->btnSound->scaleX(), 1);
    game.run("wait 0.5");
    EXPECT_FLOAT_EQ(cloth->btnSound->scaleX(), 1);
    EXPECT_FLOAT_EQ(cloth->btnSound->rotation(), 0);
    EXPECT_FLOAT_EQ(cloth->btnSetting->rotation(), 0);
}

TEST_F(ChromeTest, ASecondGearTapReversesFromWhereThePanelIs) {
    game.run("tap 70 630\nwait 0.2");
    // Size at the moment of reversal. Ten frames later the scale must lie strictly between 0 and
    // this value, which rules out both further growth and a restart from an end position.
    const float grown = cloth->btnMenu->scaleX();
    ASSERT_GT(grown, 0);
    game.run("tap 70 630\nframes 10");
    EXPECT_EQ(cloth->isSettingOpen, 0);
    EXPECT_LT(cloth->btnMenu->scaleX(), grown);
    EXPECT_GT(cloth->btnMenu->scaleX(), 0);  // no jump back to 0
    EXPECT_FALSE(cloth->menuOfMenu->isTouchEnabled());
    EXPECT_FALSE(cloth->menuOfSound->isTouchEnabled());
    game.run("wait 1");
    EXPECT_FLOAT_EQ(cloth->btnMenu->scaleX(), 0);
    EXPECT_FLOAT_EQ(cloth->btnSound->scaleX(), 0);
    // Closed: where the menu button was, a tap does nothing.
    game.takeEvents();
    // The wait outlasts the half-second navigation delay, so a tap that had wrongly registered
    // would have changed the scene by now.
    game.run("tap 70 520\nwait 0.6");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre());
    EXPECT_EQ(game.runningLayer<ClothView>(), cloth);
}

TEST_F(ChromeTest, MenuButtonLeadsToModeSelectionAfterHalfASecond) {
    game.run("tap 70 630\nwait 1");
    game.takeEvents();
    game.run("tap 70 520");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect play Button.mp3 loop=0"));
    EXPECT_EQ(cloth->navigateId, 2);
    // The two waits bracket the delay: at 0.4 s the old scene still runs, at 0.55 s the new one
    // has replaced it.
    game.run("wait 0.4");
    EXPECT_EQ(game.runningLayer<ClothView>(), cloth);
    game.run("wait 0.15");
    EXPECT_NE(game.runningLayer<LevelScreen>(), nullptr);
}

// Previous then next within half a second: the last press decides.
TEST_F(ChromeTest, TheLastNavigationPressWins) {
    game.run("tap 820 630\nframes 3");
    EXPECT_LT(cloth->btnPre->scaleX(), 1);  // the press pulse, 0.3 s a step in this scene
    game.run("tap 946 630\nwait 0.5");
    EXPECT_NE(game.runningLayer<MachineView>(), nullptr);
}

TEST_F(ChromeTest, SoundOffCarriesIntoTheNextScene) {
    game.run("tap 70 630\nwait 1");
    game.takeEvents();
    game.run("tap 70 420");
    // ElementsAre also fixes the order: the click is played before the effect volume drops to 0.
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre("effect play Button.mp3 loop=0", "music pause", "effect volume 0"));
    EXPECT_EQ(gameState().status_sound, 0);
    EXPECT_EQ(fileOf(cloth->btnSound), "cloth_btn_sound-off.png");
    game.run("tap 946 630\nwait 0.6");
    MachineView* machine = game.runningLayer<MachineView>();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(fileOf(machine->btnSound), "cloth_btn_sound-off.png");  // from its first tick
    // Sound on again: the music resumes and effects are heard.
    game.run("tap 70 630\nwait 1");
    game.takeEvents();
    game.run("tap 70 420");
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre("effect play Button.mp3 loop=0", "music resume", "effect volume 1"));
    EXPECT_EQ(fileOf(machine->btnSound), "cloth_btn_sound-on.png");
}

TEST_F(ChromeTest, SoundPressDuringTheSpinStandsTheButtonUpright) {
    // At 0.4 s the sound button, which starts 0.2 s late, is partway through its turn. The
    // assertion below confirms that before the press is tried.
    game.run("tap 70 630\nwait 0.4");
    ASSERT_GT(cloth->btnSound->rotation(), 0);
    game.run("tap 70 420");
    EXPECT_FLOAT_EQ(cloth->btnSound->rotation(), 0);
    EXPECT_EQ(gameState().status_sound, 0);
}

TEST_F(ChromeTest, LoadSoundLeavesAnUnknownSoundStateAlone) {
    // Neither 0 (off) nor 1 (on). The button keeps its "on" picture, and a press plays the click
    // but sends no music or volume event and leaves the 3 in place.
    gameState().status_sound = 3;
    ClothView* next = game.enter<ClothView>();
    // The scene picks up the sound state on its first tick, so one frame has to run before the
    // picture is checked.
    game.frames(1);
    EXPECT_EQ(fileOf(next->btnSound), "cloth_btn_sound-on.png");
    game.takeEvents();
    // Calls the handler directly, which avoids opening the panel first.
    next->fun_btnSoundAction();
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect play Button.mp3 loop=0"));
    EXPECT_EQ(gameState().status_sound, 3);
}

struct PathCase {
    // Mode selection stores 1 for the machine path and 2 for hand washing; 0 means no choice was
    // made.
    int sourceView;
    const char* scene;  // null: the ironing screen stays
};

class PressPreviousTest : public ::testing::TestWithParam<PathCase> {};

// Back from the ironing board to the start of the path the child chose.
TEST_P(PressPreviousTest, PreviousFollowsTheChosenPath) {
    FrontRun game;
    game.start();
    gameState().SourceView = GetParam().sourceView;
    PressView* press = game.enter<PressView>();
    ASSERT_NE(press, nullptr);
    game.takeEvents();
    // 0.6 s is past the navigation delay, so in the row with a null scene, still being on
    // PressView means that no change was made.
    game.run("tap 920 100\nwait 0.6");
    std::vector<std::string> events = game.takeQuietEvents();
    EXPECT_EQ(events.front(), "effect play Button.mp3 loop=0");
    if (GetParam().scene) {
        // Entering a scene can record other events as well, so the scene line is looked for
        // anywhere in the list.
        EXPECT_THAT(events, Contains(std::string("scene ") + GetParam().scene));
    } else {
        EXPECT_EQ(game.runningLayer<PressView>(), press);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PressPreviousTest,
                         ::testing::Values(PathCase{1, "ClothView"}, PathCase{2, "HandWashView"},
                                           PathCase{0, nullptr}));

}  // namespace
