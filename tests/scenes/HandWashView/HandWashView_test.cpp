// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Classes/ClothTables.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView.h"
#include "tests/support/front_run.h"
#include "tests/support/pack_images.h"

namespace {

using fronttest::FrontRun;
using scenekit::Vec2;
using shelltest::activityCall;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using H = HandWashView;

constexpr float kParked = 10000;

std::string num(float v) {
    return std::to_string(v);
}

class HandWashTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_assets::writePackImages(
            game.assets(),
            {"hand_Background-ipad_1.png", "hand_POWDER-BTN.png", "water cock1.png",
             "water cock2.png", "HandWash_TapTouch.png", "hand_plastic-water-basket1.png",
             "hand_plastic-water-basket2.png", "basket_water.png", "HandWash_TubTouch.png",
             "down_arrow 3.png", "waterdrop.png", "round.png", "BAsket_arrow.png",
             "hand_color_dirty_cloth%d.png", "hand_white_dirty_cloth%d.png", "powder_ANI%d.png",
             "WaterDrop_Animation%d.png", "WaterAnimation%d.png"});
        fronttest::writeBurstParticles(
            game.assets(), {"MachineView_clothFinish1.plist", "PressView_Finish1Par.plist"});
        game.start();
        writeClothTables(gameState());
        gameState().SelectedPair = 3;
        game.takeEvents();
        view = game.enter<HandWashView>();
        ASSERT_NE(view, nullptr);
    }

    // A finger put down, moved through `to`, and lifted there (points in design space).
    void drag(Vec2 from, Vec2 to) {
        game.run("down " + num(from.x) + " " + num(from.y) + "\nmove " + num(to.x) + " " +
                 num(to.y) + "\nup " + num(to.x) + " " + num(to.y));
    }
    void tap(Vec2 at) { game.run("tap " + num(at.x) + " " + num(at.y)); }

    // The clothes are piled, so a touch may lift another cloth than the one aimed at: keep
    // dragging whatever lies at the first cloth still outside until all ten are in.
    void allClothesIntoTheTub() {
        for (int guard = 0; guard < 30 && view->tubCount < H::kTubSlots; ++guard) {
            for (int i = 0; i < H::kClothsPerColour; ++i) {
                LumImage* cloth = nullptr;
                if (!view->colorInTub[i])
                    cloth = view->colorCloth[i];
                else if (!view->whiteInTub[i])
                    cloth = view->whiteCloth[i];
                if (!cloth) continue;
                drag(cloth->position(), {790, 330});
                game.run("wait 0.5");
                break;
            }
        }
        ASSERT_EQ(view->tubCount, H::kTubSlots);
    }

    void pourPowder() {
        drag({608, 505}, {790, 400});
        tap({807, 325});
        game.run("wait " + num(H::kPourSeconds + 0.1f));
        ASSERT_EQ(view->washStep, 3);
    }
    // Tap open, `seconds` of water, tap shut.
    void runTap(float seconds) {
        tap({898, 466});
        game.run("wait " + num(seconds));
        tap({898, 466});
    }
    void fillTheTub() {
        allClothesIntoTheTub();
        pourPowder();
        runTap(H::kRiseSeconds + 0.1f);
        ASSERT_TRUE(view->tubReady);
    }
    float waterHeight() const { return view->waterLevel->scaleY(); }

    FrontRun game;
    HandWashView* view = nullptr;
};

TEST_F(HandWashTest, EntryLaysOutTheCornerFromTheChosenClothSet) {
    EXPECT_THAT(game.takeQuietEvents(),
                Contains(activityCall("mainScreenFalse")));  // the home pop-up hides
    EXPECT_EQ(view->washStep, 1);
    for (int i = 0; i < H::kClothsPerColour; ++i) {
        // Set 3: coloured pictures 3, 7, 11, 14, 9; white 3, 8, 12, 10, 6.
        EXPECT_EQ(view->colorCloth[i]->texture()->name(),
                  "hand_color_dirty_cloth" + std::to_string(kClothPairTables[2][i]) + ".png");
        EXPECT_EQ(view->whiteCloth[i]->texture()->name(),
                  "hand_white_dirty_cloth" +
                      std::to_string(kClothPairTables[2][H::kClothsPerColour + i]) + ".png");
        for (Vec2 home : {view->colorHome[i], view->whiteHome[i]}) {
            EXPECT_GE(home.x, 220);
            EXPECT_LT(home.x, 363);
            EXPECT_GE(home.y, 100);
            EXPECT_LT(home.y, 200);
        }
    }
    // One pass of neighbour swaps carries the highest slot to the end.
    for (const Vec2& slot : view->tubSlots) {
        EXPECT_LE(slot.y, view->tubSlots[9].y);
        EXPECT_GE(slot.x, 750);
        EXPECT_LT(slot.x, 800);
    }
    EXPECT_FLOAT_EQ(waterHeight(), 0);
    EXPECT_FLOAT_EQ(view->waterLevel->scaleX(), 0.95f);
    EXPECT_FALSE(view->tubTarget->isVisible());
    EXPECT_FALSE(view->tapHitArea->isVisible());
    EXPECT_EQ(view->hintArrow->runningActionCount(), 1u);  // bobbing at the clothes
    game.run("wait 0.3");
    EXPECT_NEAR(view->hintArrow->position().y, 338, 1);  // down 10 in 0.3 s
    EXPECT_FLOAT_EQ(view->hintArrow->position().x, 230);
}

// Reached without mode selection having chosen a set (its tables never written, SelectedPair
// outside 1..4): the first fixed set is laid out, never a picture 0 or a read past the sets.
TEST_F(HandWashTest, ASelectedPairOutsideTheFourSetsLaysOutTheFirstSet) {
    for (int pair : {0, 5, -1, 1000}) {
        gameState().clothPair1.fill(0);
        gameState().SelectedPair = pair;
        view = game.enter<HandWashView>();
        ASSERT_NE(view, nullptr) << pair;
        for (int i = 0; i < H::kClothsPerColour; ++i) {
            EXPECT_EQ(view->colorCloth[i]->texture()->name(),
                      "hand_color_dirty_cloth" + std::to_string(kClothPairTables[0][i]) + ".png")
                << pair;
            EXPECT_EQ(
                view->whiteCloth[i]->texture()->name(),
                "hand_white_dirty_cloth" + std::to_string(kClothPairTables[0][5 + i]) + ".png")
                << pair;
        }
    }
}

TEST_F(HandWashTest, AClothLetGoOutsideTheTubGlidesHome) {
    LumImage* cloth = view->colorCloth[0];
    for (LumImage* other : view->colorCloth) other->setPosition(100, 700);  // out of the way
    for (LumImage* other : view->whiteCloth) other->setPosition(100, 700);
    cloth->setPosition(view->colorHome[0]);
    const Vec2 home = view->colorHome[0];
    game.run("down " + num(home.x) + " " + num(home.y));
    EXPECT_EQ(view->dragState, HandWashView::kColourCloth);
    EXPECT_EQ(cloth->zOrder(), 10);
    EXPECT_EQ(view->hintArrow->position().x, 750);  // pointing at the tub
    game.run("move 500 600\nup 500 600");
    EXPECT_EQ(view->dragState, HandWashView::kIdle);
    game.run("wait 0.15");
    EXPECT_NE(cloth->position(), home);
    game.run("wait 0.2");
    EXPECT_NEAR(cloth->position().x, home.x, 0.01);
    EXPECT_NEAR(cloth->position().y, home.y, 0.01);
    EXPECT_EQ(view->hintArrow->position().x, 230);
    EXPECT_EQ(view->tubCount, 0);
}

struct PickCase {
    const char* name;
    Vec2 colour[5];
    Vec2 white[5];
    int dragState;
    int index;
};

class PickTest : public HandWashTest, public ::testing::WithParamInterface<PickCase> {};

// Touched at (300, 150): the cloth drawn on top is lifted (the whites arrived after the colours).
TEST_P(PickTest, WhichClothAFingerLifts) {
    const PickCase& c = GetParam();
    for (int i = 0; i < H::kClothsPerColour; ++i) {
        view->colorCloth[i]->setPosition(c.colour[i]);
        view->whiteCloth[i]->setPosition(c.white[i]);
    }
    game.run("down 300 150");
    EXPECT_EQ(view->dragState, c.dragState);
    EXPECT_EQ(view->pickedIndex, c.index);
}

constexpr Vec2 kAt{300, 150}, kFar{100, 700};
INSTANTIATE_TEST_SUITE_P(
    Pile, PickTest,
    ::testing::Values(
        PickCase{
            "WhiteOverColour", {kFar, kFar, kAt, kFar, kFar}, {kFar, kFar, kAt, kFar, kFar}, 2, 2},
        PickCase{"WhiteOverLaterColour",
                 {kFar, kFar, kFar, kAt, kFar},
                 {kFar, kAt, kFar, kFar, kFar},
                 2,
                 1},
        PickCase{"TopOfThree", {kFar, kAt, kFar, kFar, kAt}, {kFar, kFar, kFar, kAt, kFar}, 2, 3},
        PickCase{"Nothing", {kFar, kFar, kFar, kFar, kFar}, {kFar, kFar, kFar, kFar, kFar}, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// A cloth picked and let go on the pile lies on top of it, and the next touch there takes it.
TEST_F(HandWashTest, AClothLetGoOnThePileIsTakenFromTheTopNextTime) {
    for (int i = 0; i < H::kClothsPerColour; ++i) {
        view->colorCloth[i]->setPosition(kFar);
        view->whiteCloth[i]->setPosition(kFar);
    }
    view->colorCloth[3]->setPosition(kAt);
    view->colorHome[3] = kAt;
    view->whiteCloth[1]->setPosition(kAt + Vec2(0, 40));
    game.run("tap 300 120\nwait 0.4");  // only coloured 4 lies there; it glides home
    game.run("down 300 160");           // both lie here
    EXPECT_EQ(view->dragState, HandWashView::kColourCloth);
    EXPECT_EQ(view->pickedIndex, 3);
}

// Let go anywhere over the tub, from the band over its rim down to its foot, a cloth lands.
TEST_F(HandWashTest, AClothLetGoAnywhereOverTheTubLands) {
    for (int i = 0; i < H::kClothsPerColour; ++i) {
        view->colorCloth[i]->setPosition(kFar);
        view->whiteCloth[i]->setPosition(kFar);
    }
    const Vec2 spots[] = {{790, 330}, {771, 180}, {650, 100}, {900, 250}, {770, 232}};
    int i = 0;
    for (Vec2 spot : spots) {
        LumImage* cloth = view->colorCloth[static_cast<std::size_t>(i)];
        cloth->setPosition(kAt);
        // A stroke that ends on the spot, as a finger slides there, then the lift.
        game.run("down 300 150\nstroke 300 150 " + num(spot.x) + " " + num(spot.y) + " 8\nup " +
                 num(spot.x) + " " + num(spot.y) + "\nwait 0.5");
        EXPECT_EQ(view->colorInTub[static_cast<std::size_t>(i)], 1) << spot.x << "," << spot.y;
        EXPECT_EQ(view->dragState, HandWashView::kIdle);
        ++i;
    }
    EXPECT_EQ(view->tubCount, 5);
}

// The water line of an empty tub is no water: touching or crossing it neither rubs nor holds.
TEST_F(HandWashTest, TheEmptyWaterLineTakesNoTouch) {
    allClothesIntoTheTub();
    pourPowder();
    game.run("down 770 232\nmove 771 232");
    EXPECT_EQ(view->dragState, HandWashView::kIdle);
    game.run("up 771 232");
    EXPECT_EQ(view->dragState, HandWashView::kIdle);
}

// The tap answers wherever the child sees it: handle, body or spout.
TEST_F(HandWashTest, TheWholeTapIsItsHitArea) {
    allClothesIntoTheTub();
    pourPowder();
    for (Vec2 at : {Vec2{898, 470}, Vec2{900, 380}, Vec2{818, 335}}) {
        const int before = view->tapOpen;
        tap(at);
        EXPECT_NE(view->tapOpen, before) << at.x << "," << at.y;
    }
    EXPECT_FALSE(view->tapHitArea->isVisible());
}

// Into the tub, through the rim, to its slot; the tenth one leads on to the powder.
TEST_F(HandWashTest, TenClothesInTheTubLeadToThePowder) {
    tap({608, 505});  // the powder's turn has not come
    EXPECT_EQ(view->dragState, HandWashView::kIdle);
    EXPECT_FALSE(view->tubArrow->isVisible());

    allClothesIntoTheTub();
    EXPECT_EQ(view->washStep, 2);
    EXPECT_EQ(view->hintArrow->position().x, 602);
    for (int i = 0; i < H::kClothsPerColour; ++i) {
        EXPECT_EQ(view->colorInTub[i], 1);
        EXPECT_EQ(view->colorCloth[i]->zOrder(), 1);
    }
    EXPECT_EQ(view->tubFront->zOrder(), 2);  // in front of the clothes that settled
    // Each cloth rests in one slot; the last lands on the highest one.
    int onSlots = 0;
    for (const Vec2& slot : view->tubSlots)
        for (int i = 0; i < H::kClothsPerColour; ++i)
            onSlots += (view->colorCloth[i]->position() == slot) +
                       (view->whiteCloth[i]->position() == slot);
    EXPECT_EQ(onSlots, H::kTubSlots);

    // A cloth in the tub stays there.
    const Vec2 inTub = view->colorCloth[0]->position();
    game.run("down " + num(inTub.x) + " " + num(inTub.y));
    EXPECT_NE(view->dragState, HandWashView::kColourCloth);
    EXPECT_NE(view->dragState, HandWashView::kWhiteCloth);
}

TEST_F(HandWashTest, PowderBoxLetGoShortOfTheTubGoesBack) {
    allClothesIntoTheTub();
    game.takeEvents();
    game.run("down 608 505");
    EXPECT_EQ(view->dragState, HandWashView::kPowderBox);
    EXPECT_TRUE(view->tubArrow->isVisible());
    EXPECT_FLOAT_EQ(view->hintArrow->position().x, kParked);
    game.run("move 500 300\nup 500 300");
    game.run("wait 0.55");
    EXPECT_EQ(view->powderBox->position(), Vec2(608, 505));
    EXPECT_EQ(view->powderPlaced, 0);
    EXPECT_FALSE(view->tubArrow->isVisible());
    EXPECT_EQ(view->hintArrow->position().x, 602);
}

// A second finger on the box the first one holds takes nothing and plays nothing.
TEST_F(HandWashTest, ASecondFingerOnTheHeldPowderBoxIsInert) {
    allClothesIntoTheTub();
    game.run("down 608 505\nmove 600 500");
    ASSERT_EQ(view->dragState, HandWashView::kPowderBox);
    game.takeEvents();
    game.run("down 600 500 1\nup 600 500 1");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre());
    EXPECT_EQ(view->dragState, HandWashView::kPowderBox);
    EXPECT_EQ(view->powderBox->position(), Vec2(600, 500));
}

TEST_F(HandWashTest, PowderPoursForTwoSecondsThenTheTapIsNext) {
    allClothesIntoTheTub();
    tap({898, 466});  // the tap before the powder: nothing
    EXPECT_EQ(view->tapOpen, 0);
    drag({608, 505}, {790, 400});
    EXPECT_EQ(view->powderPlaced, 1);
    EXPECT_EQ(view->powderBox->position(), Vec2(807, 325));
    EXPECT_EQ(view->hintArrow->position().x, 807);  // over the box on the tub: tap it
    game.takeEvents();
    tap({807, 325});
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre("effect play Button.mp3 loop=0", "effect play Button.mp3 loop=0",
                            "effect play Powder Pouring.m4a loop=1"));
    EXPECT_FALSE(view->powderBox->isVisible());
    EXPECT_EQ(view->powderPour->position(), Vec2(807, 325));
    tap({898, 466});  // still pouring
    EXPECT_EQ(view->tapOpen, 0);
    game.run("wait 1.9");
    EXPECT_EQ(view->washStep, 2);
    game.run("wait 0.2");
    EXPECT_THAT(game.takeQuietEvents(), Contains("effect stop-all"));
    EXPECT_EQ(view->washStep, 3);
    EXPECT_TRUE(view->powderBox->isVisible());
    EXPECT_FLOAT_EQ(view->powderPour->position().x, kParked);
    EXPECT_NEAR(view->hintArrow->position().x, 815, 5.01);  // left of the handle
    tap({807, 325});                                        // poured once only
    EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
}

// Three seconds of water is 60 %: not ready, the arrow asks again; a new opening rises from there.
TEST_F(HandWashTest, ShortFillsAddUpAndOnlyAFullTubIsReady) {
    allClothesIntoTheTub();
    pourPowder();
    game.takeEvents();
    tap({898, 466});
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect play Tap Openning.m4a loop=0",
                                                    "effect play bucket fill.mp3 loop=1"));
    EXPECT_EQ(view->tapSprite->texture()->name(), "water cock2.png");
    EXPECT_EQ(view->waterStream->position(), Vec2(820, 287));
    EXPECT_FLOAT_EQ(view->hintArrow->position().x, kParked);
    game.run("wait 1.2");
    for (LumImage* cloth : view->colorCloth)  // nothing is left above the water line
        EXPECT_LE(cloth->position().y, 260);
    game.run("wait 1.77");  // 3 s open, counting the tap's frames
    tap({898, 466});
    EXPECT_NEAR(waterHeight(), 0.6f, 0.01f);
    EXPECT_NEAR(view->waterLevel->scaleX(), 0.98f, 0.01f);
    EXPECT_FALSE(view->tubReady);
    EXPECT_NEAR(view->hintArrow->position().x, 815, 5.01);  // left of the handle
    EXPECT_EQ(view->tapSprite->texture()->name(), "water cock1.png");
    EXPECT_FLOAT_EQ(view->waterStream->position().x, kParked);
    const float frozen = waterHeight();
    game.run("wait 1");
    EXPECT_FLOAT_EQ(waterHeight(), frozen);

    tap({898, 466});
    game.run("wait 2.47");  // half of a new five-second rise from 60 %
    EXPECT_NEAR(waterHeight(), 0.8f, 0.01f);
    game.run("wait 2.6");
    tap({898, 466});
    EXPECT_FLOAT_EQ(waterHeight(), 1);
    EXPECT_TRUE(view->tubReady);
}

TEST_F(HandWashTest, FullTubCelebratesOnceThenOverflowsWhenOpenedAgain) {
    allClothesIntoTheTub();
    pourPowder();
    tap({898, 466});
    game.run("wait " + num(H::kRiseSeconds - 0.1f));
    EXPECT_FLOAT_EQ(view->hintArrow->position().x, kParked);
    game.run("wait 0.2");  // full: the arrow is back on the tap, to shut it
    EXPECT_NEAR(view->hintArrow->position().x, 815, 5.01);  // left of the handle
    tap({898, 466});
    ASSERT_TRUE(view->tubReady);
    EXPECT_FLOAT_EQ(view->hintArrow->position().x, kParked);  // the stir hint shows instead
    EXPECT_EQ(view->stirHint->position(), Vec2(774, 252));
    EXPECT_EQ(view->stirHint->runningActionCount(), 1u);
    EXPECT_TRUE(view->sparkle->isActive());
    EXPECT_EQ(view->readyCelebrated, 1);

    game.run("down 770 250\nmove 772 252\nup 772 252");  // a rub parks the hint
    game.takeEvents();
    tap({898, 466});  // a ready tub runs over
    EXPECT_THAT(game.takeQuietEvents(), Contains("effect play bubbles6.m4a loop=1"));
    EXPECT_EQ(view->bubblesStarted, 1);
    EXPECT_EQ(view->dropsStarted, 1);
    for (LumImage* drop : view->overflowDrops) EXPECT_EQ(drop->runningActionCount(), 1u);
    EXPECT_EQ(view->soakBubbles[0]->runningActionCount(), 3u);
    tap({898, 466});
    EXPECT_EQ(view->bubbleSoundOn, 0);
    EXPECT_FLOAT_EQ(view->stirHint->position().x, kParked);  // no second celebration
    game.run("wait 2.1");
    for (LumImage* drop : view->overflowDrops) {
        EXPECT_NEAR(drop->position().y, -10, 0.01);
        EXPECT_FLOAT_EQ(drop->scaleY(), 0);
    }
    game.run("wait 7.3");
    for (LumImage* bubble : view->soakBubbles) EXPECT_FLOAT_EQ(bubble->position().y, -40);
}

TEST_F(HandWashTest, RubbingBeforeTheTubIsReadyDoesNothing) {
    allClothesIntoTheTub();
    pourPowder();
    runTap(3);
    game.takeEvents();
    game.run("down 770 240\nmove 772 242");
    EXPECT_EQ(view->dragState, HandWashView::kInWater);
    EXPECT_EQ(view->stirActive, 0);
    EXPECT_FLOAT_EQ(view->splashes[0]->position().x, kParked);
    game.run("up 772 242");
    EXPECT_EQ(view->finishDone, 0);
    EXPECT_FALSE(view->finishParticle->isActive());
    EXPECT_THAT(game.takeQuietEvents(), Not(Contains("effect play bubbles6.m4a loop=1")));
}

// Rubbing a ready tub brings bubbles and splashes; leaving the water stops them; the first lift
// bursts the finish, once.
TEST_F(HandWashTest, StirringTheReadyTubAndTheFinishBurst) {
    fillTheTub();
    game.takeEvents();
    game.run("down 770 250\nmove 772 252");
    EXPECT_EQ(view->stirActive, 1);
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect play bubbles6.m4a loop=1"));
    EXPECT_EQ(view->splashes[3]->position(), Vec2(830, 284));
    game.run("move 300 600");  // out of the water
    EXPECT_EQ(view->stirActive, 0);
    EXPECT_FLOAT_EQ(view->splashes[3]->position().x, kParked);
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect stop-all"));
    game.run("move 772 252");  // back in: again
    EXPECT_EQ(view->stirActive, 1);
    EXPECT_EQ(view->splashes[0]->runningActionCount(), 1u);
    game.run("up 772 252");
    EXPECT_EQ(view->finishDone, 1);
    EXPECT_TRUE(view->finishParticle->isActive());
    EXPECT_EQ(view->dragState, HandWashView::kIdle);
    EXPECT_EQ(view->stirActive, 0);
    game.run("wait 1");
    EXPECT_FALSE(view->finishParticle->isActive());
    game.run("down 770 250\nmove 772 252\nup 772 252");
    EXPECT_FALSE(view->finishParticle->isActive());  // once only
}

struct NextCase {
    const char* name;
    const char* before;  // what the child is in the middle of
};

class NextTest : public HandWashTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextTest, NextLeadsToScrubbingWhateverIsDone) {
    game.run(GetParam().before);
    game.run("tap 946 630\nwait 0.55");
    EXPECT_THAT(game.takeEvents(), Contains("scene HandWashView2"));
}

INSTANTIATE_TEST_SUITE_P(Moments, NextTest,
                         ::testing::Values(NextCase{"AtOnce", "frames 1"},
                                           NextCase{"WhileAClothIsHeld", "down 290 150 1"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HandWashTest, NextWhileTheTapRunsStillLeads) {
    allClothesIntoTheTub();
    pourPowder();
    tap({898, 466});
    game.run("tap 946 630\nwait 0.55");
    EXPECT_THAT(game.takeEvents(), Contains("scene HandWashView2"));
}

}  // namespace
