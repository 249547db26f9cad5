// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/HelloWorld.h"
#include "Classes/SplashActivity.h"
#include "tests/support/game_run.h"

namespace {

using shelltest::activityCall;
using shelltest::GameRun;
using ::testing::ElementsAre;

// Checks what the splash shows and how it answers taps and the back key. Every test starts a game
// of its own. The tap and key tests then discard the start-up events, play a short script and
// compare the recorded events and the running layer with what they expect. The tap cases share one
// test body, and some squeeze the layer with a banner report first, which moves the picture on the
// screen but not in the layer's own coordinates.
TEST(SplashTest, ShowsTheLandscapeArtWithThePlayPictureOnTop) {
    GameRun game;
    game.start();
    SplashActivity* splash = game.runningLayer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    // Fatal, because the next lines index both children. Their order matters too: the art comes
    // first, the play picture after it.
    ASSERT_EQ(splash->children().size(), 2u);
    EXPECT_EQ(splash->children()[0], splash->splashPicture());
    EXPECT_EQ(splash->children()[1], splash->playPicture());
    EXPECT_EQ(splash->splashPicture()->fileName(), "splash_orlavo_landscape.png");
    // The centre of the 1024 x 768 design window.
    EXPECT_EQ(splash->splashPicture()->position(), scenekit::Vec2(512, 384));
    EXPECT_EQ(splash->playPicture()->fileName(), "play_portrait.png");
    // 240 x 120 centred on (538, 203), scale 1: the only tap target.
    EXPECT_EQ(splash->playPicture()->boundingBox(), scenekit::Rect(418, 143, 240, 120));
    EXPECT_TRUE(splash->isScheduled(&SplashActivity::ScaleMyViewTopAds));
    EXPECT_TRUE(splash->isTouchEnabled());
    EXPECT_TRUE(splash->isKeypadEnabled());
}

struct TapCase {
    const char* name;
    const char* script;
    bool starts;
    const char* touchLog;  // the last "ccp(...)" line
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of TapCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class SplashTapTest : public testing::TestWithParam<TapCase> {};

// Only where the finger lifts counts, tested against the play picture's box in the layer's own
// space (which a banner squeeze changes).
TEST_P(SplashTapTest, ATapEndingOnThePlayPictureStartsTheGame) {
    const TapCase& c = GetParam();
    GameRun game;
    game.start();
    SplashActivity* splash = game.runningLayer<SplashActivity>();
    // Drops the start-up events; "scene SplashActivity" among them would pass the filter below.
    game.takeEvents();
    game.run(c.script);
    std::vector<std::string> events = game.takeEvents();
    // What the home screen does while it builds is its own concern: keep the splash's part.
    std::erase_if(events, [](const std::string& e) {
        // The report of a banner script, such as "log 49 View Scale", matches neither form and is
        // removed as well.
        const bool splashLog = e == "log method called" || e.starts_with("log ccp(");
        return !(e.starts_with("music ") || e.starts_with("scene ") || splashLog);
    });
    if (c.starts) {
        // The exact order counts: music and its volume, the two log lines, and the scene last,
        // since it changes at the end of the tick.
        EXPECT_THAT(events,
                    ElementsAre("music play BG.m4a loop=1", "music volume 1", "log method called",
                                std::string("log ") + c.touchLog, "scene HelloWorld"));
        EXPECT_NE(game.runningLayer<HelloWorld>(), nullptr);
    } else {
        // Must be fatal, as back() on an empty vector is undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), std::string("log ") + c.touchLog);
        // A miss may leave touch positions only, so neither music nor a scene change slipped in.
        for (const std::string& e : events) EXPECT_TRUE(e.starts_with("log ccp(")) << e;
        EXPECT_EQ(game.runningLayer<SplashActivity>(), splash);
    }
}

// The box spans x 418 to 658 and y 143 to 263, so 419,144 lies one point inside its corner, while
// x 417 and y 264 lie one point outside. "banner 49" scales to 50 %, and the 0.6 s wait outlasts
// the 0.5 s animation. A tap at y 102 then becomes 102 / 0.5 = 204 in the layer, a hit, and y 203
// becomes 406, a miss.
INSTANTIATE_TEST_SUITE_P(
    Taps, SplashTapTest,
    testing::Values(TapCase{"Centre", "tap 538 203", true, "ccp(POSX*538,POSY*203)"},
                    TapCase{"InsideLowerLeft", "tap 419 144", true, "ccp(POSX*419,POSY*144)"},
                    TapCase{"LeftOfTheBox", "tap 417 203", false, "ccp(POSX*417,POSY*203)"},
                    TapCase{"AboveTheBox", "tap 538 264", false, "ccp(POSX*538,POSY*264)"},
                    TapCase{"BeginsOutsideEndsOn", "down 100 100\nmove 300 150\nup 540 150", true,
                            "ccp(POSX*540,POSY*150)"},
                    TapCase{"BeginsOnEndsOutside", "down 538 203\nup 700 203", false,
                            "ccp(POSX*700,POSY*203)"},
                    // Squeezed to half height: the picture's centre is drawn at y 101.5.
                    TapCase{"SqueezedOnThePicture", "banner 49\nwait 0.6\ntap 538 102", true,
                            "ccp(POSX*538,POSY*204)"},
                    TapCase{"SqueezedWhereItUsedToBe", "banner 49\nwait 0.6\ntap 538 203", false,
                            "ccp(POSX*538,POSY*406)"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SplashTest, TheBackKeyAsksTheActivityAndTheSplashStays) {
    GameRun game;
    game.start();
    SplashActivity* splash = game.runningLayer<SplashActivity>();
    game.takeEvents();
    // Two presses with a pause between them: the second must give the same pair of events as the
    // first, so the key keeps working.
    game.run("back\nwait 0.5\nback");
    const std::string call = activityCall("getInstance");
    EXPECT_THAT(game.takeEvents(),
                ElementsAre("log Open Web View......", call, "log Open Web View......", call));
    EXPECT_EQ(game.runningLayer<SplashActivity>(), splash);
}

}  // namespace
