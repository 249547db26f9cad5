// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/AlertView.h"
#include "Classes/HelloWorld.h"
#include "Classes/LumNavigation.h"
#include "Classes/SplashActivity.h"
#include "tests/support/game_run.h"

namespace {

using shelltest::GameRun;
using ::testing::ElementsAre;

// What the dialog calls back: each handler notes its name and whether it got the target itself.
class Target : public scenekit::Node {
public:
    static Target* create(std::vector<std::string>* calls, bool* destroyed = nullptr) {
        auto* target = scenekit::makeAutoreleased<Target>();
        target->calls_ = calls;
        target->destroyed_ = destroyed;
        return target;
    }
    ~Target() override {
        if (destroyed_) *destroyed_ = true;
    }
    void first(scenekit::Ref* sender) { note("first", sender); }
    void second(scenekit::Ref* sender) { note("second", sender); }

private:
    void note(const char* name, scenekit::Ref* sender) {
        calls_->push_back(std::string(name) + (sender == this ? " with target" : " with other"));
    }
    std::vector<std::string>* calls_ = nullptr;
    bool* destroyed_ = nullptr;
};

class AlertTest : public testing::Test {
protected:
    void SetUp() override {
        game.start();
        splash = game.runningLayer<SplashActivity>();
        ASSERT_NE(splash, nullptr);
        target = Target::create(&calls, &targetDestroyed);
        splash->addChild(target);
        alert = AlertView::create("Title", "A message long enough to wrap", "Yes", "No", target,
                                  &Target::first, &Target::second);
        ASSERT_NE(alert.get(), nullptr);
        target->addChild(alert);
    }

    GameRun game;
    SplashActivity* splash = nullptr;
    std::vector<std::string> calls;
    bool targetDestroyed = false;
    Target* target = nullptr;
    scenekit::RefPtr<AlertView> alert;
};

TEST_F(AlertTest, CentresOnTheWindowAndPopsIn) {
    EXPECT_EQ(alert->position(), scenekit::Vec2(512, 384));
    scenekit::Sprite* dimmer = alert->dimmerPicture();
    scenekit::Sprite* body = alert->bodyPicture();
    EXPECT_EQ(dimmer->zOrder(), 1000);
    EXPECT_EQ(body->zOrder(), 1001);
    EXPECT_EQ(dimmer->color(), scenekit::Color3B(255, 0, 0));
    EXPECT_EQ(dimmer->opacity(), 0);
    EXPECT_EQ(dimmer->position(), scenekit::Vec2(0, 0));
    EXPECT_EQ(body->position(), scenekit::Vec2(0, 0));

    // The buttons sit in a row 7 apart, centred 16 above their half height in the body.
    scenekit::Menu* menu = alert->buttonMenu();
    EXPECT_EQ(menu->parent(), body);
    EXPECT_EQ(menu->position(), scenekit::Vec2(260, 51));
    ASSERT_EQ(menu->children().size(), 2u);
    EXPECT_EQ(menu->children()[0]->position(), scenekit::Vec2(-93.5f, 0));
    EXPECT_EQ(menu->children()[1]->position(), scenekit::Vec2(93.5f, 0));

    game.run("wait 0.15");
    EXPECT_EQ(dimmer->opacity(), 225);
    EXPECT_GT(body->scale(), 1.05f);
    game.run("wait 0.2");
    EXPECT_FLOAT_EQ(body->scale(), 1.0f);
}

struct PressCase {
    const char* name;
    float x;
    const char* call;
};

class AlertPressTest : public AlertTest, public testing::WithParamInterface<PressCase> {};

// Each button calls its own handler once, with the target, and the dialog goes; the touch does
// not reach the splash below.
TEST_P(AlertPressTest, APressCallsItsButtonsHandlerAndRemovesTheDialog) {
    const PressCase& c = GetParam();
    game.run("wait 0.4");  // popped in
    // The body's centre is the window's; the buttons' row is 51 above the body's bottom (224).
    game.run("down " + std::to_string(c.x) + " 275\nup " + std::to_string(c.x) + " 275");
    game.frames(2);
    EXPECT_THAT(calls, ElementsAre(c.call));
    EXPECT_EQ(alert->parent(), nullptr);
    EXPECT_EQ(game.runningLayer<SplashActivity>(), splash);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AlertPressTest,
                         testing::Values(PressCase{"First", 418.5f, "first with target"},
                                         PressCase{"Second", 605.5f, "second with target"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AlertTest, WhileItShowsTheSceneBelowTakesNoTouch) {
    game.run("wait 0.4\ntap 538 203\nwait 0.2");
    EXPECT_EQ(game.runningLayer<SplashActivity>(), splash);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(alert->parent(), target);
}

// The target holds the dialog and the dialog its target: leaving the scene must free both.
TEST_F(AlertTest, LeavingTheSceneFreesTheTargetThatHoldsTheDialog) {
    alert.reset();
    LumNavigation::presentView(HelloWorld::scene());
    game.frames(2);
    EXPECT_NE(game.runningLayer<HelloWorld>(), nullptr);
    EXPECT_TRUE(targetDestroyed);
}

}  // namespace
