// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/GameState.h"
#include "Classes/HelloWorld.h"
#include "Classes/LevelScreen.h"
#include "tests/support/front_run.h"

namespace {

using fronttest::FrontRun;
using shelltest::activityCall;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Not;

long countOf(const std::vector<std::string>& events, const std::string& event) {
    return std::count(events.begin(), events.end(), event);
}

class HomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.toHome();
        home = game.runningLayer<HelloWorld>();
        ASSERT_NE(home, nullptr);
    }
    FrontRun game;
    HelloWorld* home = nullptr;
};

TEST_F(HomeTest, EntryTellsTheJavaSideAndSendsItsHit) {
    FrontRun fresh;
    fresh.start();
    fresh.takeEvents();
    fresh.run("tap 538 203");
    EXPECT_THAT(fresh.takeQuietEvents(),
                ElementsAre("music play BG.m4a loop=1", "music volume 1",
                            activityCall("mainScreenTrue"), activityCall("showMore"),
                            "effect stop-all", "log method called", "scene HelloWorld"));
    EXPECT_EQ(gameState().is_main_screen, 1);
    EXPECT_EQ(home->navigateId, 0);
}

// The opening as the child sees it: title up and grown, its bubble gone, the play button up in
// its bubble from 4 s, grown after its burst, and touches only from 6 s.
TEST_F(HomeTest, OpeningTimeline) {
    EXPECT_EQ(home->titleImage->position(), scenekit::Vec2(380, 1500));
    EXPECT_FLOAT_EQ(home->titleImage->scaleX(), 0.2f);
    EXPECT_FALSE(home->isTouchEnabled());
    EXPECT_FALSE(home->playMenu->isTouchEnabled());
    EXPECT_TRUE(home->soundMenu->isTouchEnabled());

    game.run("wait 1");
    EXPECT_LT(home->titleImage->position().y, 1500);  // on its way down
    game.run("wait 1.05");
    EXPECT_EQ(home->titleImage->position(), scenekit::Vec2(380, 490));
    EXPECT_EQ(home->titleBubble->position(), scenekit::Vec2(392, 503));
    EXPECT_FLOAT_EQ(home->titleImage->scaleX(), 0.2f);  // the burst waits 0.2 s
    game.run("wait 0.3");
    EXPECT_EQ(home->titleBubble->opacity(), 0);
    game.run("wait 1");
    EXPECT_FLOAT_EQ(home->titleImage->scaleX(), 1);

    // 3.35 s: a tap on the title does nothing yet.
    game.takeEvents();
    game.run("tap 380 490");
    EXPECT_THAT(game.takeEvents(), Not(Contains("effect play title.m4a loop=0")));

    game.run("wait 0.7");  // ~4.1 s: the play button is rising
    EXPECT_LT(home->playMenu->position().y, 233);
    EXPECT_GT(home->playMenu->position().y, -1000);
    game.run("wait 1.2");  // ~5.3 s: burst at 5 s, the button grows from 5.2 s
    EXPECT_EQ(home->playBubble->opacity(), 0);
    EXPECT_GT(home->btnPlay->scaleX(), 0.2f);
    EXPECT_LT(home->btnPlay->scaleX(), 1);
    EXPECT_FALSE(home->isTouchEnabled());
    game.run("wait 1");  // ~6.3 s
    EXPECT_EQ(home->playMenu->position(), scenekit::Vec2(828, 233));
    EXPECT_FLOAT_EQ(home->btnPlay->scaleX(), 1);
    EXPECT_TRUE(home->isTouchEnabled());
    EXPECT_TRUE(home->playMenu->isTouchEnabled());
    // The more button never comes near the screen.
    EXPECT_GT(home->moreMenu->boundingBox().minX(), 1024);
}

TEST_F(HomeTest, TitleTapsSayTheTitleOncePerSecondAndWobbleEveryTime) {
    game.run("wait 6.1");
    game.takeEvents();
    game.run("tap 380 490\nwait 0.1");
    EXPECT_GT(home->titleImage->rotation(), 0);
    game.run("tap 380 490\nwait 0.1");
    std::vector<std::string> events = game.takeEvents();
    EXPECT_EQ(countOf(events, "effect play title.m4a loop=0"), 1);
    EXPECT_EQ(countOf(events, "effect stop-all"), 1);
    EXPECT_EQ(countOf(events, "log 380.000000,490.000000"), 2);
    EXPECT_EQ(home->titleSoundBusy, 1);
    // The second wobble started again from where the first one was.
    game.run("wait 0.9");
    EXPECT_FLOAT_EQ(home->titleImage->rotation(), 0);
    EXPECT_FLOAT_EQ(home->titleImage->scaleX(), 1);
    EXPECT_EQ(home->titleSoundBusy, 0);
    game.takeEvents();
    game.run("tap 380 490");
    EXPECT_EQ(countOf(game.takeEvents(), "effect play title.m4a loop=0"), 1);
}

TEST_F(HomeTest, SoundSignSwitchesAllSoundAndTheNotes) {
    game.run("wait 6.3");  // note 1 shows again from 6.2 s
    EXPECT_TRUE(home->soundNote1->isVisible());
    game.takeEvents();
    game.run("tap 795 560");
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre("effect play Button.mp3 loop=0", "music pause", "effect volume 0"));
    EXPECT_EQ(gameState().status_sound, 0);
    for (LumImage* note : {home->soundNote1, home->soundNote2}) {
        EXPECT_FALSE(note->isVisible());
        EXPECT_EQ(note->position(), scenekit::Vec2(795, 515));
        EXPECT_EQ(note->runningActionCount(), 0u);
    }
    game.run("wait 0.3");
    EXPECT_NEAR(home->btnHomeSound->rotation(), 0, 1e-4);  // swung +5, -5 and back

    game.run("tap 795 560");
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre("effect play Button.mp3 loop=0", "music resume", "effect volume 1"));
    EXPECT_EQ(gameState().status_sound, 1);
    game.run("wait 1.2");  // note 1 after 1 s, note 2 only after 1.7 s
    EXPECT_TRUE(home->soundNote1->isVisible());
    EXPECT_FALSE(home->soundNote2->isVisible());
    game.run("wait 0.6");
    EXPECT_TRUE(home->soundNote2->isVisible());
}

TEST_F(HomeTest, PlayShakesThreeTimesAndOpensModeSelectionAfterPointSixSeconds) {
    game.run("wait 6.1");
    game.takeEvents();
    game.run("tap 828 233");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect play Button.mp3 loop=0"));
    EXPECT_EQ(home->navigateId, 2);
    game.run("frames 3");
    EXPECT_GT(home->playMenu->position().x, 828);
    game.run("wait 0.5");  // ~0.55 s: the third shake
    EXPECT_EQ(game.runningLayer<HelloWorld>(), home);
    EXPECT_EQ(home->playMenu->runningActionCount(), 1u);
    game.run("wait 0.1");
    EXPECT_NE(game.runningLayer<LevelScreen>(), nullptr);
}

// Squeezed to half height the layer's boxes are drawn at half their y: hit tests must use the
// layer's own space, as menus already do.
TEST_F(HomeTest, HitsFollowTheSqueezedLayer) {
    game.run("wait 6.1\nbanner 49\nwait 0.6");
    EXPECT_FLOAT_EQ(home->scaleY(), 0.5f);
    game.takeEvents();
    game.run("tap 380 490");  // where the title would be at full height: nothing there now
    EXPECT_THAT(game.takeEvents(), Not(Contains("effect play title.m4a loop=0")));
    game.run("tap 380 245");
    std::vector<std::string> events = game.takeEvents();
    EXPECT_THAT(events, Contains("effect play title.m4a loop=0"));
    EXPECT_THAT(events, Contains("log 380.000000,245.000000"));  // logged in GL points
    game.run("tap 828 116.5");
    EXPECT_THAT(game.takeEvents(), Contains("effect play Button.mp3 loop=0"));
    game.run("wait 0.7");
    LevelScreen* level = game.runningLayer<LevelScreen>();
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->scaleY(), 0.5f);  // the next scene opens squeezed, without animation
}

TEST_F(HomeTest, NavigationSwitchAcceptsOnlyOneToFour) {
    home->navigateId = 7;
    home->fun_Naviagte(0);
    game.frames(1);
    EXPECT_EQ(game.runningLayer<HelloWorld>(), home);
    home->navigateId = 2;
    home->fun_Naviagte(0);
    game.frames(1);
    EXPECT_NE(game.runningLayer<LevelScreen>(), nullptr);
}

}  // namespace
