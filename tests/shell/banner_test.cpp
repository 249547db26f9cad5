// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/GameState.h"
#include "Classes/NativeEntries.h"
#include "Classes/SplashActivity.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/game_run.h"

namespace {

using shelltest::GameRun;
using ::testing::ElementsAre;

struct BannerCase {
    std::string text;
    int parsed;
};

// Leading spaces and a sign, then leading digits; anything else ends the number, no digits give
// 0, and numbers beyond int saturate short of the ends so that n + 1 and |n + 1| stay defined.
TEST(BannerRoomTest, TextParsesLikeADecimalIntegerAndSaturates) {
    const BannerCase cases[] = {
        {"90", 90},
        {"", 0},
        {"abc", 0},
        {" -12x", -12},
        {"\t\n +7", 7},
        {"- 5", 0},
        {"1e3", 1},
        {"99999999999999", INT_MAX - 1},
        {"2147483647", INT_MAX - 1},
        {"2147483646", INT_MAX - 1},
        {"2147483645", INT_MAX - 2},
        {"-2147483648", INT_MIN + 1},
        {"-99999999999999999999999", INT_MIN + 1},
        {std::string(1 << 20, '9'), INT_MAX - 1},
        {std::string(1 << 20, ' ') + "-3", -3},
        {std::string("4\0"
                     "2",
                     3),
         4},
    };
    for (const BannerCase& c : cases) {
        const std::string shown = c.text.substr(0, 24);
        EXPECT_EQ(parseBannerRoom(c.text), c.parsed) << '"' << shown << '"';

        resetGameState();
        testing_assets::LogCapture log;
        nativeScaleMyView(c.text);
        EXPECT_EQ(gameState().ScalePixels, c.parsed + 1) << '"' << shown << '"';
        EXPECT_EQ(gameState().IsScaleWithAnimation, 1);
        EXPECT_THAT(log.lines(), ElementsAre(std::to_string(c.parsed) + " View Scale"));
    }
    resetGameState();
}

// The splash applies no initial scale; each report is animated once over 0.5 s to |n + 1| % of
// the height, about the bottom edge, and the flag is cleared on that tick.
TEST(BannerRoomTest, TheSplashSqueezesTowardsItsBottomEdgeOncePerReport) {
    GameRun game(GameRun::Setup::withoutBanner());
    game.start();
    SplashActivity* splash = game.runningLayer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->scaleY(), 1);  // ScalePixels is still 0

    game.run("banner 89");
    EXPECT_EQ(gameState().IsScaleWithAnimation, 0);
    EXPECT_EQ(splash->anchorPoint(), scenekit::Vec2(0.5f, 0));
    EXPECT_EQ(splash->runningActionCount(), 1u);
    game.run("wait 0.25");
    EXPECT_GT(splash->scaleY(), 0.9f);
    EXPECT_LT(splash->scaleY(), 1.0f);
    game.run("wait 0.3");
    EXPECT_EQ(splash->runningActionCount(), 0u);
    EXPECT_FLOAT_EQ(splash->scaleX(), 1);
    EXPECT_FLOAT_EQ(splash->scaleY(), 0.9f);
    const scenekit::Rect box = splash->boundingBox();
    EXPECT_NEAR(box.origin.y, 0, 1e-3);
    EXPECT_NEAR(box.size.height, 768 * 0.9f, 1e-2);

    // Two reports before one tick: the later wins, with one animation.
    nativeScaleMyView("40");
    nativeScaleMyView("-101");
    game.frames(1);
    EXPECT_EQ(splash->runningActionCount(), 1u);
    game.run("wait 0.6");
    EXPECT_FLOAT_EQ(splash->scaleY(), 1.0f);
}

// The most negative report: its absolute value must still be defined (the sanitizer watches).
TEST(BannerRoomTest, TheMostNegativeReportStillHasAnAbsoluteValue) {
    GameRun game(GameRun::Setup::withoutBanner());
    game.start();
    game.run("banner -2147483648\nwait 0.6");
    EXPECT_EQ(gameState().ScalePixels, INT_MIN + 2);
    SplashActivity* splash = game.runningLayer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->scaleY(), 2147483646.0f / 100);
}

}  // namespace
