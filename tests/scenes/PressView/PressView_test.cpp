// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Classes/ClothView.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView.h"
#include "Classes/LevelScreen.h"
#include "Classes/PressView.h"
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

constexpr const char* kButton = "effect play Button.mp3 loop=0";
constexpr const char* kSprayLoop = "effect play Single Spray.mp3 loop=1";
constexpr const char* kIronHiss = "effect play iron .mp3 loop=0";
constexpr const char* kStopAll = "effect stop-all";

using Numbers = std::array<int, PressView::kSlots>;

constexpr int kClothes = 2 * PressView::kSlots;
constexpr int kSprayHits = PressView::kSprayEnough;
// Iron moves until the crease overlay, opaque at first, is smooth: each takes kOverlayStep off
// until kOverlaySmooth or less is left, and the next smooths it.
constexpr int kIronMoves = (255 - PressView::kOverlaySmooth) / PressView::kOverlayStep + 1;

class PressViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_assets::writePackImages(
            game.assets(), {"iron_baground-ipad.png", "iron.png", "iron_Touch.png", "indcator.png",
                            "Spray_button.png", "Spray_Move.png", "Iron_bubble.png",
                            "Press_ColorCloth%d_%d.png", "Press_WhiteCloth%d_%d.png",
                            "Press_ColorCloth%d_curv.png", "Press_WhiteCloth%d_curv.png",
                            "Touch_Press_ColorCloth%d_1.png", "Touch_Press_WhiteCloth%d_1.png"});
        fronttest::writeBurstParticles(
            game.assets(), {"PressView_Finish1Par.plist", "MachineView_clothFinish1.plist",
                            "Iron_Particle5.plist", "PressView_SprayParticle.plist"});
        game.start();
        game.frames(1);
    }

    PressView* enter(Numbers colour = {1, 5, 9}, Numbers white = {3, 6, 10}) {
        gameState().IronColorCloth = colour;
        gameState().IronWhiteCloth = white;
        game.takeEvents();
        view = game.enter<PressView>();
        return view;
    }

    // A point of the layer's own space as a script's design point (they differ under the
    // banner squeeze).
    std::string at(Vec2 local) const {
        const Vec2 gl = view->convertToWorldSpace(local);
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f", static_cast<double>(gl.x),
                      static_cast<double>(gl.y));
        return text;
    }
    std::string stroke(Vec2 from, Vec2 to, int moves) const {
        return "stroke " + at(from) + " " + at(to) + " " + std::to_string(moves);
    }

    // The spray bottle picked up and moved `hits` times with its mist over the board.
    void sprayHeld(int hits) {
        game.run("down " + at({347, 600}));
        if (hits > 0) game.run(stroke({520, 175}, {630, 175}, hits));
    }
    void spray(int hits) {
        sprayHeld(hits);
        game.run("up " + at({630, 175}));
    }
    // The iron picked up and drawn `moves` times over the board.
    void ironHeld(int moves) {
        game.run("down " + at({700, 650}));
        if (moves > 0) game.run(stroke({540, 250}, {620, 250}, moves));
    }
    void iron(int moves) {
        ironHeld(moves);
        game.run("up " + at({620, 250}));
    }
    void tapCloth() { game.run("tap " + at({575, 250})); }
    LumImage* onBoard() const {
        const auto slot = static_cast<std::size_t>(view->selectedCloth);
        return view->clothKind == PressView::kColourCloth ? view->colorCloth[slot]
                                                          : view->whiteCloth[slot];
    }
    int onBoardNumber() const { return view->clothNumber(view->clothKind, view->selectedCloth); }

    // Where the indicator jiggles (10 either side of its place) and which way it points.
    void expectIndicator(Vec2 place, float rotation) const {
        EXPECT_NEAR(view->indicator->position().x, place.x, 10.01);
        EXPECT_EQ(view->indicator->position().y, place.y);
        EXPECT_FLOAT_EQ(view->indicator->rotation(), rotation);
    }

    // Sprays, irons and folds the cloth on the board, then waits for the next to arrive.
    void pressOnBoard(bool thenNext = true) {
        spray(kSprayHits);
        ASSERT_EQ(view->pressPhase, PressView::kIronStep);
        iron(kIronMoves);
        ASSERT_TRUE(view->isClothSmooth);
        const int taps = PressView::foldTaps(view->clothKind, onBoardNumber());
        const int finished = view->finishedCount;
        for (int t = 0; t < taps; ++t) {
            EXPECT_EQ(view->finishedCount, finished) << "tap " << t;
            tapCloth();
        }
        ASSERT_EQ(view->finishedCount, finished + 1);
        if (thenNext) game.run("wait 1.2");
    }

    FrontRun game;
    PressView* view = nullptr;
};

TEST_F(PressViewTest, BuildStepLaysOutTheBoardToolsAndChrome) {
    ASSERT_NE(enter({1, 5, 9}, {3, 6, 10}), nullptr);
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(activityCall("mainScreenFalse"), kStopAll,
                                                    "log 1", "log 5", "log 9", "scene PressView"));
    EXPECT_EQ(view->pressPhase, PressView::kSprayStep);
    EXPECT_EQ(view->foldStage, 2);
    EXPECT_EQ(view->heldTool, PressView::kNoTool);
    EXPECT_EQ(view->clothKind, PressView::kColourCloth);
    EXPECT_EQ(view->selectedCloth, 0);
    EXPECT_EQ(view->colorBroughtCount, 1);
    EXPECT_EQ(view->whiteBroughtCount, 0);
    EXPECT_THAT(view->isColorOnBoard, ElementsAre(1, 0, 0));
    EXPECT_THAT(view->isWhiteOnBoard, ElementsAre(0, 0, 0));
    EXPECT_TRUE(view->isTouchEnabled());

    EXPECT_EQ(view->iron->position(), Vec2(630, 610));
    EXPECT_EQ(view->iron->anchorPoint(), Vec2(0.17f, 0.12f));
    EXPECT_FALSE(view->ironTouch->isVisible());
    // The iron's hit area is its drawn sole.
    EXPECT_EQ(fronttest::boxText(view->iron), "597.7,594.4,787.7,724.4");
    EXPECT_EQ(fronttest::boxText(view->ironTouch), "603.7,604.4,779.7,618.4");
    for (std::size_t c = 0; c < PressView::kSlots; ++c) {
        for (LumImage* cloth : {view->colorCloth[c], view->whiteCloth[c]}) {
            EXPECT_EQ(cloth->position(), Vec2(-500, 260)) << c;
            EXPECT_EQ(cloth->zOrder(), 1);
        }
        for (LumImage* touch : {view->colorClothTouch[c], view->whiteClothTouch[c]}) {
            EXPECT_FALSE(touch->isVisible());
            EXPECT_EQ(touch->zOrder(), 0);
        }
        // The creases lie over their cloth, at its centre.
        LumImage* curve = view->whiteCurve[c];
        EXPECT_EQ(curve->parent(), view->whiteCloth[c]);
        EXPECT_EQ(curve->position(), Vec2(view->whiteCloth[c]->contentSize().width / 2,
                                          view->whiteCloth[c]->contentSize().height / 2));
        EXPECT_EQ(curve->zOrder(), 1);
        EXPECT_EQ(curve->opacity(), 255);
    }
    // Only the cloth being brought is drawn; the others wait off screen, hidden.
    EXPECT_TRUE(view->colorCloth[0]->isVisible());
    EXPECT_FALSE(view->colorCloth[2]->isVisible());
    EXPECT_FALSE(view->whiteCloth[0]->isVisible());
    EXPECT_EQ(view->colorCloth[1]->fileName(), "Press_ColorCloth5_1.png");
    EXPECT_EQ(view->colorClothTouch[2]->fileName(), "Touch_Press_ColorCloth9_1.png");
    EXPECT_EQ(view->whiteCurve[2]->fileName(), "Press_WhiteCloth10_curv.png");
    EXPECT_EQ(view->whiteCloth[0]->fileName(), "Press_WhiteCloth3_1.png");

    struct Burst {
        const char* name;
        LumParticle* particle;
        Vec2 at;
        int z;
    };
    for (const Burst& b : {Burst{"smoothParticle", view->smoothParticle, {575, 250}, 20},
                           Burst{"finishParticle", view->finishParticle, {512, 384}, 20},
                           Burst{"clothDoneParticle", view->clothDoneParticle, {575, 250}, 20},
                           Burst{"ironParticle", view->ironParticle, {10000, 10000}, 9},
                           Burst{"sprayParticle", view->sprayParticle, {348, 675}, 20}}) {
        EXPECT_FALSE(b.particle->isActive()) << b.name;
        EXPECT_EQ(b.particle->position(), b.at) << b.name;
        EXPECT_EQ(b.particle->zOrder(), b.z) << b.name;
    }

    // Gear, menu, sound and previous; no next, no ambient bubbles.
    EXPECT_NE(view->btnSetting, nullptr);
    EXPECT_NE(view->btnPre, nullptr);
    EXPECT_EQ(view->btnNext, nullptr);
    EXPECT_THAT(view->screenBubbles, Contains(nullptr).Times(SceneLayer::kBubbleCount));

    expectIndicator({200, 607}, -90);
    EXPECT_TRUE(view->sprayButton->isVisible());
    EXPECT_FALSE(view->sprayMove->isVisible());
    EXPECT_EQ(view->sprayMove->zOrder(), 5);
    for (LumImage* bubble : view->foamBubble) {
        EXPECT_FLOAT_EQ(bubble->scale(), 0);
        EXPECT_EQ(bubble->zOrder(), 8);
        EXPECT_GE(bubble->position().x, 516);
        EXPECT_LT(bubble->position().x, 654);
        EXPECT_GE(bubble->position().y, 188);
        EXPECT_LT(bubble->position().y, 306);
    }

    // The first coloured cloth slides onto the board after 0.1 s, in 1 s; the indicator jiggles.
    game.run("wait 0.2");
    EXPECT_NEAR(view->indicator->position().x, 190, 1);
    EXPECT_LT(view->colorCloth[0]->position().x, 575);
    game.run("wait 0.95");
    EXPECT_EQ(view->colorCloth[0]->position(), Vec2(575, 250));
    EXPECT_EQ(view->colorClothTouch[0]->position(), Vec2(575, 250));
    EXPECT_EQ(view->colorCloth[1]->position(), Vec2(-500, 260));
}

// Hits count while the mist is over the cloth; foam after 100, the sparkle at the 150th; only a
// release after at least 151 moves on to the iron, and a lifted spray counts on where it stopped.
TEST_F(PressViewTest, SprayingCountsHitsAcrossLiftsUntilOneMoreThan150) {
    ASSERT_NE(enter(), nullptr);
    game.run("wait 1.2");
    game.takeEvents();
    sprayHeld(0);
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton, kSprayLoop));
    EXPECT_EQ(view->heldTool, PressView::kSprayHeld);
    EXPECT_FALSE(view->sprayButton->isVisible());
    EXPECT_TRUE(view->sprayMove->isVisible());
    EXPECT_EQ(view->sprayMove->zOrder(), 10);
    EXPECT_EQ(view->indicator->position(), Vec2(10000, 10000));
    // A second finger on the bottle starts no second loop, and lifting it puts nothing down.
    game.run("down 347 600 1\nmove 100 100 1\nup 100 100 1");
    EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
    EXPECT_EQ(view->heldTool, PressView::kSprayHeld);
    EXPECT_EQ(view->sprayMove->position(), Vec2(347, 600));

    game.run(stroke({520, 175}, {630, 175}, 100));
    EXPECT_EQ(view->sprayCount, 100);
    EXPECT_EQ(view->sprayMove->position(), Vec2(630, 175));
    EXPECT_EQ(view->sprayParticle->position(), Vec2(630, 250));
    EXPECT_EQ(view->isFoamShown, 0);
    EXPECT_EQ(view->foamBubble[0]->runningActionCount(), 0u);
    game.run(stroke({630, 175}, {600, 175}, 1));
    EXPECT_EQ(view->isFoamShown, 1);
    EXPECT_EQ(view->foamBubble[9]->runningActionCount(), 1u);
    game.run(stroke({600, 175}, {520, 175}, 48));
    EXPECT_FALSE(view->smoothParticle->isActive());
    game.run(stroke({520, 175}, {530, 175}, 1));  // the 150th hit
    EXPECT_TRUE(view->smoothParticle->isActive());
    EXPECT_EQ(view->isSprayBurstDone, 1);

    // Moves with the mist beside the cloth count nothing.
    game.run("move " + at({300, 500}));
    game.run(stroke({300, 500}, {150, 300}, 5));
    EXPECT_EQ(view->sprayCount, 150);
    game.run("up " + at({150, 300}));
    EXPECT_EQ(view->pressPhase, PressView::kSprayStep);
    EXPECT_EQ(view->sprayCount, 150);
    EXPECT_EQ(view->heldTool, PressView::kNoTool);
    EXPECT_THAT(game.takeQuietEvents(), Contains(kStopAll));
    EXPECT_FALSE(view->sprayParticle->isActive());
    expectIndicator({200, 607}, -90);
    game.run("wait 0.35");
    EXPECT_FALSE(view->sprayParticle->isActive());  // no more puffs once put down
    EXPECT_EQ(view->sprayMove->position(), Vec2(347, 600));
    EXPECT_FALSE(view->sprayMove->isVisible());
    EXPECT_TRUE(view->sprayButton->isVisible());

    // One more hit: the sparkle does not burst again, and the release moves on to the iron.
    spray(1);
    EXPECT_FALSE(view->smoothParticle->isActive());
    EXPECT_EQ(view->pressPhase, PressView::kIronStep);
    EXPECT_EQ(view->sprayCount, 0);
    EXPECT_EQ(view->isSprayBurstDone, 0);
    expectIndicator({857, 650}, 90);
}

// The iron in the spray step, the spray in the iron step and the cloth before it is smooth take
// no touch.
TEST_F(PressViewTest, ToolsAndTapsOutsideTheirStepDoNothing) {
    ASSERT_NE(enter(), nullptr);
    game.run("wait 1.2");
    game.takeEvents();
    game.run("tap 700 650\nwait 0.1");
    tapCloth();
    EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
    EXPECT_EQ(view->heldTool, PressView::kNoTool);
    EXPECT_EQ(view->iron->position(), Vec2(630, 610));

    spray(kSprayHits);
    game.takeEvents();
    game.run("tap 347 600");
    tapCloth();
    EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
    EXPECT_EQ(view->heldTool, PressView::kNoTool);
    EXPECT_EQ(view->colorCloth[0]->fileName(), "Press_ColorCloth1_1.png");

    // Half ironed: still no fold.
    iron(60);
    game.takeEvents();
    tapCloth();
    EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
    EXPECT_EQ(view->foldStage, 2);
}

// Each move over the cloth fades the creases by 2; off the cloth the hiss and the steam stop,
// back on they start again, also after the iron was put down and picked up once more.
TEST_F(PressViewTest, IroningFadesTheCreasesAndTheHissFollowsTheCloth) {
    ASSERT_NE(enter(), nullptr);
    game.run("wait 1.2");
    spray(kSprayHits);
    game.takeEvents();
    ironHeld(0);
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton));
    EXPECT_EQ(view->heldTool, PressView::kIronHeld);
    EXPECT_EQ(view->iron->zOrder(), 10);
    EXPECT_EQ(view->indicator->position(), Vec2(10000, 10000));
    EXPECT_TRUE(view->ironParticle->isActive());
    EXPECT_EQ(view->ironParticle->position(), Vec2(10000, 10000));

    LumImage* curve = view->colorCurve[0];
    game.run("move " + at({600, 250}));
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kIronHiss));
    EXPECT_EQ(view->iron->position(), Vec2(600, 250));
    EXPECT_EQ(fronttest::boxText(view->ironTouch), "573.7,244.4,749.7,258.4");
    EXPECT_EQ(view->ironParticle->position(), Vec2(580, 250));
    EXPECT_TRUE(view->ironParticle->isVisible());
    EXPECT_EQ(curve->opacity(), 253);
    EXPECT_EQ(view->isFoamCleared, 1);
    EXPECT_EQ(view->foamBubble[0]->runningActionCount(), 1u);  // shrinking away
    game.run("move " + at({610, 250}));
    EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
    EXPECT_EQ(curve->opacity(), 251);

    game.run("move " + at({900, 500}));
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kStopAll));
    EXPECT_EQ(view->ironParticle->position(), Vec2(10000, 10000));
    EXPECT_FALSE(view->ironParticle->isVisible());
    EXPECT_EQ(curve->opacity(), 251);
    game.run("move " + at({600, 250}));
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kIronHiss));
    EXPECT_TRUE(view->ironParticle->isVisible());
    EXPECT_EQ(curve->opacity(), 249);

    // Put down over the cloth and picked up again: the next stroke hisses again.
    game.run("up " + at({600, 250}));
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kStopAll));
    expectIndicator({857, 650}, 90);
    EXPECT_FALSE(view->ironParticle->isActive());
    game.run("wait 0.5");
    EXPECT_EQ(view->iron->position(), Vec2(630, 610));
    EXPECT_EQ(fronttest::boxText(view->ironTouch), "603.7,604.4,779.7,618.4");
    ironHeld(1);
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton, kIronHiss));
    EXPECT_EQ(curve->opacity(), 247);

    // 126 overlapping moves in all: 121 more leave 5, the next smooths the cloth.
    game.run(stroke({540, 250}, {620, 250}, 121));
    EXPECT_EQ(curve->opacity(), 5);
    EXPECT_FALSE(view->isClothSmooth);
    EXPECT_FALSE(view->smoothParticle->isActive());
    game.run(stroke({620, 250}, {600, 250}, 1));
    EXPECT_TRUE(view->isClothSmooth);
    EXPECT_FALSE(curve->isVisible());
    EXPECT_EQ(curve->position(), Vec2(100000, 100000));
    EXPECT_TRUE(view->smoothParticle->isActive());
    EXPECT_EQ(view->pressPhase, PressView::kIronStep);
    game.run("up " + at({600, 250}));
    EXPECT_EQ(view->pressPhase, PressView::kNoStep);
    expectIndicator({575, 445}, 0);
}

// The iron irons only where its sole is drawn over the cloth: not while its nose is still short
// of the cloth, nor while it hovers above it, but as soon as the sole's far end reaches over.
TEST_F(PressViewTest, IronIronsOnlyWhereItsSoleIsDrawnOverTheCloth) {
    ASSERT_NE(enter(), nullptr);
    game.run("wait 1.2");
    spray(kSprayHits);
    const scenekit::Rect cloth = view->colorClothTouch[0]->boundingBox();
    // Where the finger holds the iron within its drawn picture (its box at rest).
    const scenekit::Rect rest = view->iron->boundingBox();
    const Vec2 grip = view->iron->position() - rest.origin;
    const float wide = rest.size.width;
    struct Case {
        const char* where;
        Vec2 pictureCorner;  // the iron's drawn box, bottom left
        bool irons;
    };
    const float midY = cloth.midY() - grip.y;
    const Case cases[] = {
        {"in the middle", {cloth.midX() - wide / 2, midY}, true},
        {"nose 20 inside the right edge", {cloth.maxX() - 20, midY}, true},
        {"nose 5 short of the right edge", {cloth.maxX() + 5, midY}, false},
        {"nose 70 short", {cloth.maxX() + 70, midY}, false},
        {"nose 140 short", {cloth.maxX() + 140, midY}, false},
        {"tail 40 inside the left edge", {cloth.minX() + 40 - wide, midY}, true},
        {"tail 10 short of the left edge", {cloth.minX() - 10 - wide, midY}, false},
        {"bottom 20 below the top edge", {cloth.midX(), cloth.maxY() - 20}, true},
        {"bottom 10 above the top edge", {cloth.midX(), cloth.maxY() + 10}, false},
    };
    LumImage* curve = view->colorCurve[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ironHeld(0);
        game.takeEvents();
        const int opacity = curve->opacity();
        game.run("move " + at(c.pictureCorner + grip));
        EXPECT_NEAR(view->iron->boundingBox().minX(), c.pictureCorner.x, 0.02);
        EXPECT_NEAR(view->iron->boundingBox().minY(), c.pictureCorner.y, 0.02);
        if (c.irons) {
            EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kIronHiss));
            EXPECT_TRUE(view->ironParticle->isVisible());
            EXPECT_EQ(curve->opacity(), opacity - PressView::kOverlayStep);
        } else {
            EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
            EXPECT_FALSE(view->ironParticle->isVisible());
            EXPECT_EQ(curve->opacity(), opacity);
        }
        game.run("up " + at(c.pictureCorner + grip) + "\nwait 0.5");
    }
}

// The taps before the last show the folding stages; the last sends the cloth off the board and
// brings the next; a cloth of one tap finishes at once in its own picture.
TEST_F(PressViewTest, FoldingTapsShowTheStagesAndTheLastFinishesTheCloth) {
    struct Case {
        int number;
        std::vector<const char*> pictures;  // shown by the taps before the last
    };
    for (const Case& c :
         {Case{1, {"Press_ColorCloth1_2.png", "Press_ColorCloth1_3.png"}},
          Case{5,
               {"Press_ColorCloth5_2.png", "Press_ColorCloth5_3.png", "Press_ColorCloth5_4.png"}},
          Case{12, {"Press_ColorCloth12_2.png"}}, Case{10, {}}}) {
        SCOPED_TRACE(c.number);
        ASSERT_NE(enter({c.number, 2, 3}), nullptr);
        game.run("wait 1.2");
        spray(kSprayHits);
        iron(kIronMoves);
        LumImage* cloth = view->colorCloth[0];
        for (const char* picture : c.pictures) {
            game.takeEvents();
            tapCloth();
            EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton));
            EXPECT_EQ(cloth->fileName(), picture);
            EXPECT_EQ(view->finishedCount, 0);
        }
        const Vec2 size = {cloth->contentSize().width, cloth->contentSize().height};
        game.takeEvents();
        tapCloth();
        EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton));
        EXPECT_EQ(view->foldStage, 2);  // the next cloth's
        EXPECT_EQ(view->finishedCount, 1);
        EXPECT_EQ(view->pressPhase, PressView::kSprayStep);
        EXPECT_FALSE(view->isClothSmooth);
        EXPECT_EQ(view->isFoamShown + view->isFoamCleared + view->isSmoothBurstDone, 0);
        EXPECT_TRUE(view->clothDoneParticle->isActive());
        expectIndicator({200, 607}, -90);
        EXPECT_EQ(cloth->fileName(),
                  c.pictures.empty() ? "Press_ColorCloth10_1.png" : c.pictures.back());
        EXPECT_EQ(Vec2(cloth->contentSize().width, cloth->contentSize().height), size);
        EXPECT_EQ(view->colorBroughtCount + view->whiteBroughtCount, 2);
        game.run("wait 3");
        EXPECT_EQ(cloth->position(), Vec2(10000, 250));
        EXPECT_FALSE(cloth->isVisible());
        EXPECT_TRUE(onBoard()->isVisible());
        EXPECT_EQ(view->colorClothTouch[0]->position(), Vec2(10000, 250));
        EXPECT_EQ(onBoard()->position(), Vec2(575, 250));
    }
}

// Clothes numbered for one tap (coloured 9..11, white 10..12) each finish at the first tap,
// whichever kind comes.
TEST_F(PressViewTest, OneTapClothesOfBothKindsFinishAtTheFirstTap) {
    ASSERT_NE(enter({10, 9, 11}, {11, 10, 12}), nullptr);
    game.run("wait 1.2");
    bool sawWhite = false;
    for (int k = 0; k < kClothes; ++k) {
        sawWhite = sawWhite || view->clothKind == PressView::kWhiteCloth;
        LumImage* cloth = onBoard();
        const std::string flat = cloth->fileName();
        spray(kSprayHits);
        iron(kIronMoves);
        tapCloth();
        EXPECT_EQ(view->finishedCount, k + 1);
        EXPECT_EQ(cloth->fileName(), flat);
        game.run("wait 1.2");
    }
    EXPECT_TRUE(sawWhite);
}

// All six: coloured slot 0 first, then both kinds in random order, each in slot order; after the
// last the celebration, nothing reacts, and mode selection 1 s later.
TEST_F(PressViewTest, SixClothesInTurnThenTheCelebrationAndModeSelection) {
    ASSERT_NE(enter({1, 5, 9}, {3, 6, 10}), nullptr);
    game.run("wait 1.2");
    std::vector<std::pair<int, int>> order;
    for (int k = 0; k < kClothes; ++k) {
        order.emplace_back(view->clothKind, view->selectedCloth);
        EXPECT_EQ(onBoard()->position(), Vec2(575, 250)) << k;
        pressOnBoard(k + 1 < kClothes);
        if (k + 1 < kClothes) {
            EXPECT_EQ(view->pressPhase, PressView::kSprayStep);
            EXPECT_FALSE(view->finishParticle->isActive());
        }
    }
    ASSERT_EQ(order.size(), std::size_t{kClothes});
    EXPECT_EQ(order[0], std::make_pair(PressView::kColourCloth, 0));
    for (int kind : {PressView::kColourCloth, PressView::kWhiteCloth}) {
        std::vector<int> slotsInTurn;
        for (auto [k, slot] : order)
            if (k == kind) slotsInTurn.push_back(slot);
        EXPECT_THAT(slotsInTurn, ElementsAre(0, 1, 2)) << kind;
    }
    EXPECT_EQ(view->finishedCount, kClothes);
    EXPECT_EQ(view->pressPhase, PressView::kNoStep);
    EXPECT_EQ(view->indicator->position(), Vec2(10000, 10000));
    EXPECT_EQ(view->finishParticle->position(), Vec2(512, 384));
}

TEST_F(PressViewTest, TheSixthClothBurstsAtTheCentreAndReturnsToModeSelectionASecondLater) {
    ASSERT_NE(enter({10, 9, 11}, {11, 10, 12}), nullptr);
    game.run("wait 1.2");
    for (int k = 0; k + 1 < kClothes; ++k) {
        spray(kSprayHits);
        iron(kIronMoves);
        tapCloth();
        game.run("wait 1.2");
    }
    spray(kSprayHits);
    iron(kIronMoves);
    game.run("down " + at({575, 250}));
    EXPECT_TRUE(view->finishParticle->isActive());
    EXPECT_EQ(view->pressPhase, PressView::kNoStep);
    EXPECT_EQ(view->indicator->position(), Vec2(10000, 10000));
    game.run("up " + at({575, 250}));
    // Nothing reacts any more: neither the spray nor the iron.
    game.takeEvents();
    game.run("tap 347 600\ntap 700 650");
    EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
    game.run("wait 0.85");  // 0.93 s after the last tap
    EXPECT_EQ(game.runningLayer<PressView>(), view);
    game.run("wait 0.1");
    EXPECT_NE(game.runningLayer<LevelScreen>(), nullptr);
}

// Numbers the board has no pictures for (no clothesline before, or a number outside 1..14)
// show the first cloth set's cloth of that slot, and the log says so.
TEST_F(PressViewTest, UnknownClothNumbersShowTheFirstSetsClothInstead) {
    ASSERT_NE(enter({0, 15, 7}, {0, -2, 14}), nullptr);
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre(activityCall("mainScreenFalse"), kStopAll, "log 0", "log 15", "log 7",
                            "log no coloured cloth 0 to iron: cloth 1 instead",
                            "log no coloured cloth 15 to iron: cloth 5 instead",
                            "log no white cloth 0 to iron: cloth 3 instead",
                            "log no white cloth -2 to iron: cloth 6 instead", "scene PressView"));
    EXPECT_THAT(view->colorNumber, ElementsAre(1, 5, 7));
    EXPECT_THAT(view->whiteNumber, ElementsAre(3, 6, 14));
    // Only the cloth being brought is drawn; the others wait off screen, hidden.
    EXPECT_TRUE(view->colorCloth[0]->isVisible());
    EXPECT_FALSE(view->colorCloth[2]->isVisible());
    EXPECT_FALSE(view->whiteCloth[0]->isVisible());
    EXPECT_EQ(view->colorCloth[1]->fileName(), "Press_ColorCloth5_1.png");
    EXPECT_EQ(view->colorCurve[0]->fileName(), "Press_ColorCloth1_curv.png");
    EXPECT_EQ(view->whiteClothTouch[1]->fileName(), "Touch_Press_WhiteCloth6_1.png");
    EXPECT_GT(view->whiteClothTouch[1]->contentSize().width, 0);
    // The stand-in folds as its own number does.
    game.run("wait 1.2");
    spray(kSprayHits);
    iron(kIronMoves);
    tapCloth();
    EXPECT_EQ(view->colorCloth[0]->fileName(), "Press_ColorCloth1_2.png");
}

// Under the banner squeeze every tool and tap works where the child sees things.
TEST_F(PressViewTest, SqueezedLayerSpraysIronsAndFoldsWhereThingsShow) {
    ASSERT_NE(enter(), nullptr);
    game.run("banner 49\nwait 1.2");
    ASSERT_LT(view->scaleY(), 0.6f);
    spray(kSprayHits);
    EXPECT_EQ(view->pressPhase, PressView::kIronStep);
    ironHeld(kIronMoves);
    EXPECT_EQ(view->iron->position(), Vec2(620, 250));
    EXPECT_TRUE(view->isClothSmooth);
    game.run("up " + at({620, 250}));
    tapCloth();
    EXPECT_EQ(view->colorCloth[0]->fileName(), "Press_ColorCloth1_2.png");
}

// Left with the spray loop playing (second finger on the chrome, or the back key), the next
// scene starts in silence; the previous button follows the chosen path.
TEST_F(PressViewTest, LeavingMidSprayLeavesNoLoopAndPreviousFollowsThePath) {
    struct Case {
        const char* leave;
        int sourceView;
        const char* scene;
    };
    // The chrome is pressed with a second finger while the first still sprays.
    for (const Case& c :
         {Case{"back", 1, "scene LevelScreen"},
          Case{"down 920 100 1\nup 920 100 1\nwait 0.6", 1, "scene ClothView"},
          Case{"down 920 100 1\nup 920 100 1\nwait 0.6", 2, "scene HandWashView"},
          Case{"down 70 630 1\nup 70 630 1\nwait 1\ndown 70 520 1\nup 70 520 1\nwait 0.6", 1,
               "scene LevelScreen"}}) {
        SCOPED_TRACE(c.leave);
        gameState().SourceView = c.sourceView;
        ASSERT_NE(enter(), nullptr);
        game.run("wait 1.2");
        sprayHeld(10);
        game.takeEvents();
        game.run(c.leave);
        const std::vector<std::string> events = game.takeQuietEvents();
        const auto scene = std::find(events.begin(), events.end(), std::string(c.scene));
        ASSERT_NE(scene, events.end());
        EXPECT_THAT(std::vector<std::string>(events.begin(), scene), Contains(kStopAll));
        EXPECT_THAT(std::vector<std::string>(scene, events.end()), Not(Contains(kSprayLoop)));
    }
    // Without a chosen path the previous button stays.
    gameState().SourceView = 0;
    ASSERT_NE(enter(), nullptr);
    game.run("tap 920 100\nwait 0.6");
    EXPECT_EQ(game.runningLayer<PressView>(), view);
}

}  // namespace
