// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/ClothTables.h"
#include "Classes/ClothView.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView.h"
#include "Classes/HelloWorld.h"
#include "Classes/LevelScreen.h"
#include "tests/support/front_run.h"

#include <set>

namespace {

using fronttest::FrontRun;
using shelltest::activityCall;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class ModeSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.toHome();
        game.run("wait 6.1");
        game.takeEvents();
        game.run("tap 828 233");
        // Its clock starts now: from here a script's waits are the screen's own time.
        for (int i = 0; i < 60 && !level; ++i) {
            game.frames(1);
            level = game.runningLayer<LevelScreen>();
        }
        ASSERT_NE(level, nullptr);
    }
    FrontRun game;
    LevelScreen* level = nullptr;
};

TEST_F(ModeSelectionTest, EntryAsksForAnAdvertAndDrawsTheClothSet) {
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre("effect play Button.mp3 loop=0",
                            "java com/corvane/scenekit/SceneKitActivity showInterstitialAd ()V",
                            "defaults set OpenMainScreenPopup true", "defaults flush",
                            activityCall("mainScreenFalse"), "effect stop-all",
                            activityCall("showMore"), "scene LevelScreen"));
    const GameState& state = gameState();
    EXPECT_EQ(state.clothPair1, kClothPairTables[0]);
    EXPECT_EQ(state.clothPair4, kClothPairTables[3]);
    EXPECT_GE(state.SelectedPair, 1);
    EXPECT_LE(state.SelectedPair, 4);
    EXPECT_TRUE(level->isTouchEnabled());
}

// The two pictures hop in and meet with both inner edges at 520, squash, tilt, then spring
// upright and apart; the banner drops in, the back button pops up and then pulses.
TEST_F(ModeSelectionTest, EntranceTimeline) {
    game.run("wait 1");
    EXPECT_LT(level->machineWash->boundingBox().maxX(), 520);
    EXPECT_GT(level->handWash->boundingBox().minX(), 520);
    game.run("wait 1.1");  // 2.1 s: they have met and squash about their inner edges
    EXPECT_NEAR(level->machineWash->boundingBox().maxX(), 520, 0.01);
    EXPECT_NEAR(level->handWash->boundingBox().minX(), 520, 0.01);
    EXPECT_FLOAT_EQ(level->machineWash->position().y, 343);
    EXPECT_FLOAT_EQ(level->btnBack->scaleX(), 0);
    game.run("wait 0.32");  // ~2.42 s: both squashes done, tilting
    EXPECT_FLOAT_EQ(level->machineWash->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(level->machineWash->scaleY(), 1);
    game.run("wait 0.17");                         // ~2.59 s: near the end of the tilt
    EXPECT_GT(level->machineWash->rotation(), 4);  // clockwise
    EXPECT_LT(level->handWash->rotation(), -4);
    game.run("wait 0.55");  // ~3.14 s: upright and apart
    EXPECT_EQ(level->machineWash->position(), scenekit::Vec2(492, 343));
    EXPECT_EQ(level->handWash->position(), scenekit::Vec2(536, 343));
    EXPECT_FLOAT_EQ(level->machineWash->rotation(), 0);
    EXPECT_FLOAT_EQ(level->handWash->scaleX(), 1);
    EXPECT_GT(level->btnBack->scaleX(), 0);  // growing from 3 s
    game.run("wait 0.9");                    // ~4.05 s
    EXPECT_EQ(level->chooseBanner->position(), scenekit::Vec2(518, 82));
    EXPECT_NEAR(level->btnBack->scaleX(), 1.1f, 0.01f);
    game.run("wait 0.5");  // 4.55 s: settled at 1, the pulse begins
    EXPECT_NEAR(level->btnBack->scaleX(), 1, 0.01f);
    game.run("wait 1");
    EXPECT_NEAR(level->btnBack->scaleX(), 0.9f, 0.01f);
    game.run("wait 1");
    EXPECT_NEAR(level->btnBack->scaleX(), 1, 0.01f);
}

struct ChoiceCase {
    const char* name;
    const char* before;  // from the screen's start, up to the tap
    const char* tap;
    int sourceView;
    const char* nextScene;
    float chosenX;  // where the chosen picture goes
    float otherX;   // where the other one leaves to
};

class ChoiceTest : public ModeSelectionTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, ATapOnAPictureOpensItsPathPointNineSecondsLater) {
    const ChoiceCase& c = GetParam();
    const bool machine = c.sourceView == 1;
    LumImage* chosen = machine ? level->machineWash : level->handWash;
    LumImage* other = machine ? level->handWash : level->machineWash;
    game.run(c.before);
    game.takeEvents();
    game.run(std::string("down ") + c.tap);
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre("effect play Button.mp3 loop=0", activityCall("hideMore")));
    EXPECT_EQ(gameState().SourceView, c.sourceView);
    EXPECT_FALSE(level->isTouchEnabled());  // no second choice
    EXPECT_EQ(level->navigateId, machine ? 3 : 5);
    game.run(std::string("up ") + c.tap + "\nwait 0.3");
    EXPECT_FLOAT_EQ(chosen->position().x, c.chosenX);
    EXPECT_FLOAT_EQ(chosen->position().y, 346);
    EXPECT_FLOAT_EQ(level->btnBack->scaleX(), 0);
    game.run("wait 0.35");
    EXPECT_FLOAT_EQ(other->position().x, c.otherX);
    game.run("wait 0.17");  // 0.85 s after the tap
    EXPECT_EQ(game.runningLayer<LevelScreen>(), level);
    game.run("wait 0.05");
    EXPECT_THAT(game.takeEvents(), Contains(std::string("scene ") + c.nextScene));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ChoiceTest,
    ::testing::Values(
        ChoiceCase{"Machine", "wait 3.5", "300 343", 1, "ClothView", 745, 2500},
        ChoiceCase{"HandWash", "wait 3.5", "750 343", 2, "HandWashView", 290, -2500},
        // At 2 s both inner edges sit on 520: the boxes share that line and the machine wins.
        ChoiceCase{"OverlapChoosesTheMachine", "wait 2.1", "520 343", 1, "ClothView", 745, 2500},
        // Still sliding in: the choice cuts the entrance short from where the picture is.
        ChoiceCase{"DuringTheEntrance", "wait 1.5", "150 343", 1, "ClothView", 745, 2500},
        // Squeezed to half height: the visible picture is hit, not where it would be.
        ChoiceCase{"Squeezed", "banner 49\nwait 3.5", "750 171.5", 2, "HandWashView", 290, -2500}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ModeSelectionTest, SqueezedTapWhereAPictureUsedToBeMissesIt) {
    game.run("banner 49\nwait 3.5");
    game.takeEvents();
    game.run("tap 300 500");  // layer y 1000: above both pictures
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre());
    EXPECT_TRUE(level->isTouchEnabled());
    EXPECT_EQ(gameState().SourceView, 0);
}

TEST_F(ModeSelectionTest, BackButtonLeadsHomeWithoutHidingThePromotion) {
    game.run("wait 5");
    game.takeEvents();
    game.run("tap 513 615");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect play Button.mp3 loop=0"));
    EXPECT_EQ(level->navigateId, 1);
    game.run("wait 0.5");
    EXPECT_EQ(game.runningLayer<LevelScreen>(), level);
    game.run("wait 0.15");
    std::vector<std::string> events = game.takeQuietEvents();
    EXPECT_THAT(events, Contains("scene HelloWorld"));
    EXPECT_THAT(events, Not(Contains(activityCall("hideMore"))));
}

TEST_F(ModeSelectionTest, NavigationSwitchIgnoresSixAndSeven) {
    for (int id : {6, 7, 0}) {
        level->navigateId = id;
        level->fun_Naviagte(0);
        game.frames(1);
        EXPECT_EQ(game.runningLayer<LevelScreen>(), level) << id;
    }
}

// A new entry rewrites the same tables and draws the set again; the draw follows the game's random
// source.
TEST_F(ModeSelectionTest, EveryEntryRedrawsTheSet) {
    std::set<int> drawn{gameState().SelectedPair};
    for (int i = 0; i < 12; ++i) {
        game.enter<LevelScreen>();
        drawn.insert(gameState().SelectedPair);
        EXPECT_EQ(gameState().clothPair2, kClothPairTables[1]);
    }
    EXPECT_GT(drawn.size(), 1u);
    EXPECT_EQ(*drawn.begin() >= 1 && *drawn.rbegin() <= 4, true);
}

}  // namespace
