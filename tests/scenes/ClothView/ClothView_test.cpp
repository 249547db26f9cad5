// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Classes/ClothView.h"
#include "Classes/MachineView.h"
#include "tests/scenes/top_point.h"
#include "tests/support/front_run.h"
#include "tests/support/pack_images.h"

namespace {

using fronttest::FrontRun;
using shelltest::activityCall;
using ::testing::ElementsAre;

constexpr const char* kButton = "effect play Button.mp3 loop=0";
constexpr const char* kOrange = "effect play Orange Bucket.m4a loop=0";
constexpr const char* kBlue = "effect play Blue Bucket.m4a loop=0";

class ClothViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_assets::writePackImages(
            game.assets(),
            {"color_dirty_cloth%d.png", "white_dirty_cloth%d.png", "ClothView_Background.png",
             "colorsBottle.png", "whiteBottle.png", "basket_colors%d.png", "basket_white%d.png",
             "down_arrow 3.png", "ClothView_BasketTouch.png"});
        fronttest::writeBurstParticles(
            game.assets(), {"ClothView_ParticleCloth.plist", "PressView_Finish1Par.plist"});
        game.start();
        game.takeEvents();
        cloth = game.enter<ClothView>();
        ASSERT_NE(cloth, nullptr);
    }

    // Picks whatever shows on top at (x, y) and drags it onto the basket of its kind.
    void sortAt(float x, float y) {
        game.run("down " + point(x, y));
        const scenekit::Vec2 drop = cloth->dragMode == ClothView::kDragColor
                                        ? scenekit::Vec2(164, 220)
                                        : scenekit::Vec2(887, 220);
        game.run("move " + point(drop.x, drop.y) + "\nup " + point(drop.x, drop.y));
    }
    static std::string point(float x, float y) {
        return std::to_string(x) + " " + std::to_string(y);
    }
    std::vector<scenekit::Node*> allClothes() const {
        std::vector<scenekit::Node*> all(cloth->colorCloth.begin(), cloth->colorCloth.end());
        all.insert(all.end(), cloth->whiteCloth.begin(), cloth->whiteCloth.end());
        return all;
    }
    // The heap cloth drawn last that is still on the heap: nothing of the heap covers it.
    LumImage* topHeapCloth(bool& white, int& index) const {
        LumImage* top = nullptr;
        auto consider = [&](scenekit::Node* node, LumImage* c, int sorted, bool w, int i) {
            if (node != c || sorted != 0) return;
            top = c;
            white = w;
            index = i;
        };
        for (scenekit::Node* node : cloth->children()) {
            for (int i = 0; i < ClothView::kColorCount; ++i)
                consider(node, cloth->colorCloth[i], cloth->colorClothSorted[i], false, i);
            for (int i = 0; i < ClothView::kWhiteCount; ++i)
                consider(node, cloth->whiteCloth[i], cloth->whiteClothSorted[i], true, i);
        }
        return top;
    }

    FrontRun game;
    ClothView* cloth = nullptr;
};

TEST_F(ClothViewTest, BuildStepLaysOutTheHeapBasketsAndHiddenDropAreas) {
    std::vector<std::string> events = game.takeQuietEvents();
    EXPECT_THAT(events,
                ElementsAre(activityCall("mainScreenFalse"), "effect stop-all", "scene ClothView"));
    EXPECT_TRUE(cloth->isTouchEnabled());
    EXPECT_EQ(cloth->selectedCloth, -1);
    EXPECT_EQ(cloth->dragMode, ClothView::kIdle);
    for (int i = 0; i < ClothView::kColorCount; ++i) {
        EXPECT_EQ(cloth->colorCloth[i]->position(), cloth->colorClothHome[i]) << i;
        EXPECT_EQ(cloth->colorCloth[i]->zOrder(), i < 8 ? 1 : 0) << i;
    }
    for (int i = 0; i < ClothView::kWhiteCount; ++i) {
        EXPECT_EQ(cloth->whiteCloth[i]->position(), cloth->whiteClothHome[i]) << i;
        EXPECT_EQ(cloth->whiteCloth[i]->zOrder(), i < 5 ? 0 : 1) << i;
    }
    EXPECT_EQ(cloth->colorClothHome[13], scenekit::Vec2(529, 173));
    EXPECT_EQ(cloth->whiteBasketSlot[14], scenekit::Vec2(924, 144));
    // The drop areas: three hit images wide, from the band over the rim down over the whole
    // basket picture; never shown.
    EXPECT_EQ(fronttest::boxText(cloth->colorBasketTouch), "59,44.5,269,239.5");
    EXPECT_EQ(fronttest::boxText(cloth->whiteBasketTouch), "782,44.5,992,239.5");
    EXPECT_FALSE(cloth->colorBasketTouch->isVisible());
    EXPECT_FALSE(cloth->whiteBasketTouch->isVisible());
    EXPECT_EQ(cloth->hintArrow->position(), scenekit::Vec2(10000, 10000));
    EXPECT_FALSE(cloth->clothParticle->isActive());
    EXPECT_FALSE(cloth->finishParticle->isActive());
    EXPECT_EQ(cloth->finishParticle->position(), scenekit::Vec2(512, 384));
    EXPECT_EQ(cloth->finishParticle->zOrder(), 15);
}

// The main path: pick, drag, and the drop happens mid-move the moment the boxes touch.
TEST_F(ClothViewTest, DraggedOntoItsBasketAClothFliesInAndLands) {
    game.takeEvents();
    game.run("down 395 180");  // coloured 6, alone at the heap's left edge
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect stop-all", kOrange, kButton));
    EXPECT_EQ(cloth->dragMode, ClothView::kDragColor);
    EXPECT_EQ(cloth->selectedCloth, 5);
    EXPECT_EQ(cloth->colorCloth[5]->zOrder(), 4);
    EXPECT_EQ(cloth->hintArrow->position(), scenekit::Vec2(152, 288));
    game.run("wait 0.3");
    EXPECT_NEAR(cloth->hintArrow->position().y, 278, 0.5);  // bobbing
    game.run("move 320 230");
    EXPECT_EQ(cloth->colorCloth[5]->position(), scenekit::Vec2(320, 230));
    EXPECT_EQ(cloth->dragMode, ClothView::kDragColor);
    game.run("move 300 230");  // box 262..338 reaches the drop area at 269
    EXPECT_EQ(cloth->dragMode, ClothView::kIdle);
    EXPECT_EQ(cloth->colorClothSorted[5], 1);
    EXPECT_EQ(cloth->colorPromptDone, 1);
    EXPECT_EQ(cloth->hintArrow->position(), scenekit::Vec2(10000, 10000));
    game.run("move 600 600\nup 600 600");  // the finger no longer matters
    game.run("wait 0.2");
    EXPECT_EQ(cloth->colorCloth[5]->zOrder(), 2);  // behind the basket's rim
    EXPECT_TRUE(cloth->clothParticle->isActive());
    EXPECT_EQ(cloth->clothParticle->position(), scenekit::Vec2(209, 123));
    game.run("wait 0.2");
    EXPECT_EQ(cloth->colorCloth[5]->position(), scenekit::Vec2(209, 123));
    EXPECT_FALSE(cloth->finishParticle->isActive());
    // A touch on the sorted cloth picks nothing and sends it to the sorted level.
    game.takeEvents();
    game.run("tap 209 123");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre());
    EXPECT_EQ(cloth->colorCloth[5]->zOrder(), 1);
    EXPECT_EQ(cloth->dragMode, ClothView::kIdle);
}

// Let go anywhere but its own basket, a cloth glides home in 0.3 s and stays drawn on top.
TEST_F(ClothViewTest, ReleasedElsewhereAClothGlidesHome) {
    struct Case {
        const char* pick;
        const char* over;  // where it is dragged and let go
        bool white;
        int index;
    };
    for (const Case& c :
         {Case{"395 180", "700 500", false, 5},
          Case{"395 180", "887 220", false, 5},  // over the white basket's rim
          Case{"395 180", "883 137", false, 5},  // in the white basket's middle
          Case{"600 165", "164 220", true, 7}, Case{"600 165", "158 133", true, 7}}) {
        game.run(std::string("down ") + c.pick + "\nmove " + c.over);
        LumImage* dragged = c.white ? cloth->whiteCloth[c.index] : cloth->colorCloth[c.index];
        const scenekit::Vec2 home =
            c.white ? cloth->whiteClothHome[c.index] : cloth->colorClothHome[c.index];
        EXPECT_EQ(cloth->dragMode, c.white ? 2 : 1) << c.over;
        game.run(std::string("up ") + c.over);
        EXPECT_EQ(cloth->dragMode, 0);
        EXPECT_EQ(cloth->hintArrow->position(), scenekit::Vec2(10000, 10000));
        game.run("wait 0.15");
        EXPECT_NE(dragged->position(), home);
        game.run("wait 0.2");
        EXPECT_EQ(dragged->position(), home) << c.over;
        EXPECT_EQ(dragged->zOrder(), 4);
        EXPECT_EQ(c.white ? cloth->whiteClothSorted[c.index] : cloth->colorClothSorted[c.index], 0);
    }
}

// Where clothes overlap, the finger takes the one drawn on top: the higher z, then the later
// arrival; a cloth let go on the heap stays on top (z 4) and is the one taken next time.
TEST_F(ClothViewTest, OverlappingClothesPickTheOneDrawnOnTop) {
    struct Case {
        const char* at;
        int mode, index;
    };
    for (const Case& c : {Case{"440 232", 2, 6},     // white 7 over coloured 7 and 1
                          Case{"480 207", 2, 12},    // white 13 over coloured 1 and white 2
                          Case{"550 250", 2, 8},     // white 9 over coloured 5 and white 5
                          Case{"500 200", 1, 0}}) {  // coloured 1 (z 1) over coloured 14 (z 0)
        game.run(std::string("down ") + c.at);
        EXPECT_EQ(cloth->dragMode, c.mode) << c.at;
        EXPECT_EQ(cloth->selectedCloth, c.index) << c.at;
        game.run(std::string("up ") + c.at + "\nwait 0.4");
    }
    // Coloured 7 picked where it shows, let go at home: now it lies over white 7.
    const auto seven = scenetest::pointOnTop(cloth->colorCloth[6], allClothes());
    ASSERT_TRUE(seven);
    game.run("down " + scenetest::pointText(*seven) + "\nup " + scenetest::pointText(*seven) +
             "\nwait 0.4\ndown 440 232");
    EXPECT_EQ(cloth->dragMode, ClothView::kDragColor);
    EXPECT_EQ(cloth->selectedCloth, 6);
}

// Every cloth, picked where it shows and dragged in a straight line to the middle of its
// basket's picture, lands there.
TEST_F(ClothViewTest, EveryClothDraggedToTheMiddleOfItsBasketLands) {
    for (int n = 0; n < ClothView::kColorCount + ClothView::kWhiteCount; ++n) {
        bool white = false;
        int index = -1;
        LumImage* top = topHeapCloth(white, index);
        ASSERT_NE(top, nullptr);
        const scenekit::Vec2 from = top->position();
        const std::string to = white ? "883 137" : "158 133";
        game.run("drag " + scenetest::pointText(from) + " " + to + "\nwait 0.45");
        EXPECT_EQ(white ? cloth->whiteClothSorted[index] : cloth->colorClothSorted[index], 1)
            << (white ? "white " : "coloured ") << index + 1;
    }
    EXPECT_TRUE(cloth->allSorted());
}

// The finger that picked the cloth drags it; a second one neither picks nor drags.
TEST_F(ClothViewTest, ASecondFingerPicksNothingAndDragsNothing) {
    game.run("down 395 180");
    game.takeEvents();
    game.run("down 600 165 1");  // white 8 shows there
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre());
    EXPECT_EQ(cloth->dragMode, ClothView::kDragColor);
    EXPECT_EQ(cloth->selectedCloth, 5);
    game.run("move 640 400 1");
    EXPECT_EQ(cloth->colorCloth[5]->position(), cloth->colorClothHome[5]);
    EXPECT_EQ(cloth->whiteCloth[7]->position(), cloth->whiteClothHome[7]);
    game.run("move 500 400");
    EXPECT_EQ(cloth->colorCloth[5]->position(), scenekit::Vec2(500, 400));
}

// A basket's voice prompt plays on each pick of its colour until the first drop into it.
TEST_F(ClothViewTest, VoicePromptUntilTheFirstDropButtonSoundAlways) {
    game.takeEvents();
    game.run("tap 395 180\nwait 0.4\ntap 600 165\nwait 0.4");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect stop-all", kOrange, kButton,
                                                    "effect stop-all", kBlue, kButton));
    sortAt(395, 180);
    game.takeEvents();
    game.run("wait 0.5\ntap 681 165\nwait 0.4\ntap 600 165");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton, "effect stop-all", kBlue, kButton));
}

// Two drops of one colour within the landing delay: both land behind the rim.
TEST_F(ClothViewTest, QuickDropsOfOneColourBothLand) {
    sortAt(395, 180);  // coloured 6
    sortAt(681, 165);  // coloured 12, four frames later
    EXPECT_EQ(cloth->colorCloth[11]->zOrder(), 4);
    game.run("wait 0.3");
    EXPECT_EQ(cloth->colorCloth[5]->zOrder(), 2);
    EXPECT_EQ(cloth->colorCloth[11]->zOrder(), 2);
    EXPECT_EQ(cloth->clothParticle->position(), scenekit::Vec2(169, 185));
}

// Every cloth into its basket: the celebration bursts with the last landing, not before.
TEST_F(ClothViewTest, TheLastLandingStartsTheCelebration) {
    int drops = 0;
    for (int round = 0; round < 3 && !cloth->allSorted(); ++round) {
        for (int i = 0; i < ClothView::kWhiteCount; ++i) {
            for (bool white : {false, true}) {
                if (!white && i >= ClothView::kColorCount) continue;
                const scenekit::Vec2 home =
                    white ? cloth->whiteClothHome[i] : cloth->colorClothHome[i];
                const bool sorted =
                    white ? cloth->whiteClothSorted[i] == 1 : cloth->colorClothSorted[i] == 1;
                if (sorted) continue;
                sortAt(home.x, home.y);
                ++drops;
                game.run("wait 0.25");
                if (!cloth->allSorted()) {
                    EXPECT_FALSE(cloth->finishParticle->isActive());
                }
            }
        }
    }
    ASSERT_TRUE(cloth->allSorted());
    EXPECT_EQ(drops, ClothView::kColorCount + ClothView::kWhiteCount);
    EXPECT_TRUE(cloth->finishParticle->isActive());
    EXPECT_EQ(game.runningLayer<ClothView>(), cloth);  // it stays until the child leaves
    game.run("wait 5");
    EXPECT_EQ(game.runningLayer<ClothView>(), cloth);
}

// Under a banner squeeze the cloth is picked where it shows and follows the finger.
TEST_F(ClothViewTest, SqueezedLayerPicksAndDragsWhereTheClothShows) {
    game.run("banner 49\nwait 0.6");
    game.run("down 395 90");  // coloured 6, shown at half height
    EXPECT_EQ(cloth->dragMode, ClothView::kDragColor);
    EXPECT_EQ(cloth->selectedCloth, 5);
    game.run("move 400 150");
    EXPECT_EQ(cloth->colorCloth[5]->position(), scenekit::Vec2(400, 300));
}

// A report of -1 squeezes the layer flat: no cloth shows, so none is picked where it used to lie;
// back at full height the heap works again.
TEST_F(ClothViewTest, AFlatLayerPicksNothing) {
    game.run("banner -1\nwait 0.6");
    ASSERT_EQ(cloth->scaleY(), 0);
    game.run("down 395 180\nup 395 180");
    EXPECT_EQ(cloth->dragMode, ClothView::kIdle);
    game.run("banner 99\nwait 0.6\ndown 395 180");
    EXPECT_EQ(cloth->dragMode, ClothView::kDragColor);
}

TEST_F(ClothViewTest, NextButtonOpensTheWashingMachine) {
    game.run("tap 946 630\nwait 0.55");
    EXPECT_NE(game.runningLayer<MachineView>(), nullptr);
}

}  // namespace
