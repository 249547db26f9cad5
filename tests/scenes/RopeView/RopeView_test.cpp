// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "Classes/ClothTables.h"
#include "Classes/GameState.h"
#include "Classes/RopeView.h"
#include "tests/scenes/top_point.h"
#include "tests/support/front_run.h"
#include "tests/support/pack_images.h"

namespace {

using fronttest::FrontRun;
using shelltest::activityCall;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The clothesline's images at the asset pack's sizes: every cloth at the size of its kind.
void writeRopeAssets(const testing_assets::AssetFolder& assets) {
    testing_assets::writePackImages(
        assets, {"Rope_baground-ipad.png", "rope_falawer_penal_sedow.png", "rope_falawer_penal.png",
                 "rope.png", "hand_plastic-water-basket1.png", "hand_plastic-water-basket2.png",
                 "Clothes-Pegs-1.png", "Clothes-Pegs-2.png", "ClothTouch.png", "BasketTouch.png",
                 "down_arrow 3.png", "waterdrop.png", "next_Arrow.png", "rope_colorsCloth%d.png",
                 "rope_whiteCloth%d.png"});
    fronttest::writeBurstParticles(assets,
                                   {"Washing_RopeClothFinish.plist", "PressView_Finish1Par.plist"});
}

class RopeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeRopeAssets(game.assets());
        game.start();
        game.frames(1);
        writeClothTables(gameState());
        gameState().SelectedPair = 2;
        game.takeEvents();
        rope = game.enter<RopeView>();
        ASSERT_NE(rope, nullptr);
    }

    // A point of the layer's own space as a script's design point.
    std::string at(scenekit::Vec2 local) {
        const scenekit::Vec2 gl = rope->convertToWorldSpace(local);
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f", static_cast<double>(gl.x),
                      static_cast<double>(gl.y));
        return text;
    }
    // Somewhere inside this cloth's box where it shows: no cloth still in the basket covers it.
    std::string on(const LumImage* cloth) {
        std::vector<scenekit::Node*> lying;
        for (std::size_t c = 0; c < RopeView::kSlots; ++c) {
            if (!rope->isColorHung[c]) lying.push_back(rope->colorCloth[c]);
            if (!rope->isWhiteHung[c]) lying.push_back(rope->whiteCloth[c]);
        }
        const auto p = scenetest::pointOnTop(cloth, lying);
        EXPECT_TRUE(p) << "a cloth the child cannot see";
        return p ? at(*p) : at(cloth->position());
    }
    // The basket clothes lie on top of each other, and a small one can be out of sight under the
    // rest: laid side by side (70 apart, each one's left part showing), every one can be reached.
    void spreadOut() {
        for (std::size_t c = 0; c < RopeView::kSlots; ++c) {
            for (bool white : {false, true}) {
                LumImage* cloth = white ? rope->whiteCloth[c] : rope->colorCloth[c];
                const float x = 240 + 70 * static_cast<float>(c + (white ? RopeView::kSlots : 0));
                cloth->setPosition(x, cloth->position().y);
                (white ? rope->whiteHome : rope->colorHome)[c] = cloth->position();
            }
        }
    }
    // Where a held cloth's hit area meets only peg k's.
    std::string overPeg(int k) {
        const scenekit::Vec2 p = rope->pegPosition[static_cast<std::size_t>(k)];
        return at({p.x, p.y - 10});
    }

    FrontRun game;
    RopeView* rope = nullptr;
};

TEST_F(RopeViewTest, EntryPicksSixDifferentPositionsOfTheSetForTheIroning) {
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre(activityCall("mainScreenFalse"), "effect stop-all",
                            "effect play Pin the cloths now.m4a loop=0", "scene RopeView"));
    const auto& list = kClothPairTables[1];
    const GameState& state = gameState();
    std::set<int> positions(rope->clothIndex.begin(), rope->clothIndex.end());
    EXPECT_EQ(positions.size(), std::size_t{RopeView::kPegs});
    EXPECT_GE(*positions.begin(), 0);
    EXPECT_LE(*positions.rbegin(), 9);
    EXPECT_EQ(rope->clothCounter, RopeView::kPegs);
    for (std::size_t c = 0; c < RopeView::kSlots; ++c) {
        const int colour = list[static_cast<std::size_t>(rope->clothIndex[c])];
        const int white = list[static_cast<std::size_t>(rope->clothIndex[RopeView::kSlots + c])];
        EXPECT_EQ(state.IronColorCloth[c], colour);
        EXPECT_EQ(state.IronWhiteCloth[c], white);
        // Numbers below 9 (coloured) or 10 (white) lie narrowed in the basket.
        const LumImage* colorCloth = rope->colorCloth[c];
        EXPECT_FLOAT_EQ(colorCloth->scaleX(), colour < 9 ? 0.7f : 1.0f) << "coloured " << colour;
        EXPECT_EQ(rope->colorNarrowSlot[c], colour < 9 ? static_cast<int>(c) : -1);
        EXPECT_FLOAT_EQ(rope->whiteCloth[c]->scaleX(), white < 10 ? 0.7f : 1.0f)
            << "white " << white;
        EXPECT_FLOAT_EQ(colorCloth->position().x, 415);
        EXPECT_GE(colorCloth->position().y, 320);
        EXPECT_LT(colorCloth->position().y, 360);
        EXPECT_FLOAT_EQ(rope->whiteCloth[c]->position().x, 430);
        EXPECT_EQ(rope->colorHome[c], colorCloth->position());
    }
    // The anchors come from the table of the cloth's kind, whatever list position it came from.
    EXPECT_FLOAT_EQ(rope->colorAnchorX[1], 0.75f);
    EXPECT_FLOAT_EQ(rope->whiteAnchorY[15], 0.94f);
    const int firstWhite = state.IronWhiteCloth[0];
    EXPECT_FLOAT_EQ(rope->whiteCloth[0]->anchorPoint().y,
                    rope->whiteAnchorY[static_cast<std::size_t>(firstWhite)]);
    EXPECT_TRUE(rope->isTouchEnabled());
}

// Entered without a cloth set (no mode selection before it), the first set stands in.
TEST_F(RopeViewTest, WithoutAClothSetTheFirstOneStandsIn) {
    gameState().SelectedPair = 0;
    rope = game.enter<RopeView>();
    ASSERT_NE(rope, nullptr);
    for (std::size_t c = 0; c < RopeView::kSlots; ++c) {
        EXPECT_EQ(gameState().IronColorCloth[c],
                  kClothPairTables[0][static_cast<std::size_t>(rope->clothIndex[c])]);
        EXPECT_EQ(
            gameState().IronWhiteCloth[c],
            kClothPairTables[0][static_cast<std::size_t>(rope->clothIndex[RopeView::kSlots + c])]);
    }
}

// The rejection draw must never repeat a position, whatever the random source gives.
TEST_F(RopeViewTest, EveryBuildDrawsSixDistinctPositions) {
    for (int build = 0; build < 40; ++build) {
        scenekit::RefPtr<RopeView> again(RopeView::create());
        ASSERT_NE(again.get(), nullptr);
        std::set<int> positions(again->clothIndex.begin(), again->clothIndex.end());
        EXPECT_EQ(positions.size(), 6u) << "build " << build;
    }
}

// A cloth let go over the grass, then another of its kind hung within the 0.3 s of its flight:
// the one that flew back settles behind the basket front, the hung one stays on the line in
// front of its drop.
TEST_F(RopeViewTest, EachReturningClothSettlesByItsOwnSlot) {
    spreadOut();
    LumImage* back = rope->colorCloth[0];
    LumImage* hung = rope->colorCloth[1];
    game.run("down " + on(back) + "\nmove 700 450\nup 700 450");
    game.run("down " + on(hung) + "\nmove 300 450\nmove " + overPeg(1) + "\nup " + overPeg(1));
    ASSERT_EQ(rope->isColorHung[1], 1);
    game.run("wait 0.6");
    EXPECT_EQ(back->zOrder(), 1);
    EXPECT_EQ(hung->zOrder(), 10);
}

TEST_F(RopeViewTest, AClothTouchingAFreePegHangsThereDuringTheDrag) {
    spreadOut();
    LumImage* cloth = rope->colorCloth[0];
    game.takeEvents();
    game.run("down " + on(cloth));
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect play Button.mp3 loop=0"));
    EXPECT_EQ(rope->dragState, RopeView::kColorHeld);
    EXPECT_EQ(rope->selectedCloth, 0);
    EXPECT_EQ(cloth->zOrder(), 20);
    EXPECT_FLOAT_EQ(cloth->scaleX(), 1);                 // full width while held
    EXPECT_FLOAT_EQ(rope->hintArrow->position().x, 66);  // over the first free peg
    game.run("move 300 450");
    EXPECT_EQ(cloth->position(), scenekit::Vec2(300, 450));
    EXPECT_EQ(rope->dragState, RopeView::kColorHeld);  // no peg yet

    scenekit::Texture2D* open = rope->peg[2]->texture();
    game.run("move " + overPeg(2));
    EXPECT_EQ(rope->dragState, RopeView::kNothingHeld);  // hung without lifting the finger
    EXPECT_EQ(rope->isColorHung[0], 1);
    EXPECT_EQ(rope->hungCount, 1);
    EXPECT_EQ(cloth->position(), scenekit::Vec2(366, 597));
    EXPECT_NE(rope->peg[2]->texture(), open);  // the peg shut
    EXPECT_EQ(rope->peg[3]->texture(), open);
    EXPECT_EQ(cloth->zOrder(), 10);
    EXPECT_EQ(rope->peg[2]->zOrder(), 11);
    EXPECT_EQ(rope->pegTouch[2]->position(), scenekit::Vec2(10000, 10000));
    EXPECT_EQ(rope->clothTouch->position(), scenekit::Vec2(10000, 10000));
    EXPECT_EQ(rope->hangParticle->position(), cloth->position());
    EXPECT_TRUE(rope->hangParticle->isActive());
    EXPECT_FALSE(rope->finishParticle->isActive());
    EXPECT_EQ(rope->colorDrop[0]->position(), cloth->position());
    EXPECT_FLOAT_EQ(rope->hintArrow->position().x, 10000);

    game.run("up " + overPeg(2) + "\nwait 2.95");  // a coloured cloth sways over 3 s each way
    EXPECT_NEAR(cloth->rotation(), 3, 0.1);
    game.run("wait 3");  // and on to the other side of upright
    EXPECT_NEAR(cloth->rotation(), -3, 0.1);
    EXPECT_EQ(cloth->position(), scenekit::Vec2(366, 597));  // lifting left it on the line
    // The drop has left the cloth and falls towards the ground.
    EXPECT_LT(rope->colorDrop[0]->position().y, 597);
    EXPECT_GT(rope->colorDrop[0]->scaleX(), 0);

    // A hung cloth cannot be picked again; the next coloured one is.
    game.run("down " + at(cloth->position()));
    EXPECT_EQ(rope->dragState, RopeView::kNothingHeld);
    game.run("move 300 450\nup 300 450");
    EXPECT_EQ(cloth->position(), scenekit::Vec2(366, 597));
    // Picking a basket cloth leaves the hung one on the line in front of its drop; the arrow
    // now points at the first peg, still free.
    game.run("wait 0.4\ndown " + on(rope->whiteCloth[0]));
    ASSERT_EQ(rope->dragState, RopeView::kWhiteHeld);
    EXPECT_EQ(cloth->zOrder(), 10);
    EXPECT_GT(cloth->zOrder(), rope->colorDrop[0]->zOrder());
    EXPECT_FLOAT_EQ(rope->hintArrow->position().x, 66);
}

// A white cloth has its own sway: 2 s each way between the absolute angles +3 and -3.
TEST_F(RopeViewTest, AWhiteClothSwaysEitherSideOfUpright) {
    spreadOut();
    LumImage* cloth = rope->whiteCloth[1];
    game.run("down " + on(cloth) + "\nmove " + overPeg(4) + "\nup " + overPeg(4));
    ASSERT_EQ(rope->isWhiteHung[1], 1);
    game.run("wait 1.97");
    EXPECT_NEAR(cloth->rotation(), 3, 0.1);
    game.run("wait 2");
    EXPECT_NEAR(cloth->rotation(), -3, 0.1);
    game.run("wait 2");
    EXPECT_NEAR(cloth->rotation(), 3, 0.1);
}

// Where the basket clothes overlap, the finger takes the one drawn on top.
TEST_F(RopeViewTest, ThePickIsTheClothDrawnOnTop) {
    // All six lie at x 415 or 430, y 320..360: the last white made lies over the rest.
    const scenekit::Vec2 p = rope->whiteCloth[2]->position();
    game.run("down " + at({p.x, p.y - 20}));
    EXPECT_EQ(rope->dragState, RopeView::kWhiteHeld);
    EXPECT_EQ(rope->selectedCloth, 2);
}

// A hit area wide enough for pegs 0 and 1 takes the lower-numbered peg.
TEST_F(RopeViewTest, TwoFreePegsAtOnceTakeTheLeftOne) {
    spreadOut();
    game.run("down " + on(rope->colorCloth[0]) + "\nmove " + at({133, 600}));
    EXPECT_EQ(rope->isColorHung[0], 1);
    EXPECT_EQ(rope->colorCloth[0]->position(), scenekit::Vec2(66, 607));
    EXPECT_EQ(rope->pegTouch[0]->position(), scenekit::Vec2(10000, 10000));
    EXPECT_NE(rope->pegTouch[1]->position(), scenekit::Vec2(10000, 10000));
}

struct ReleaseCase {
    const char* name;
    bool white;
};

class ReleaseTest : public RopeViewTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Over no peg the cloth arcs over the rim back home in 0.6 s, narrowed again if it was, and after
// 0.3 s it sits behind the basket front once more.
TEST_P(ReleaseTest, AClothLetGoOverNoPegFliesBackIntoTheBasket) {
    spreadOut();
    const bool white = GetParam().white;
    if (white) {
        // Whites lie under the coloured ones: hang those first so the white can be reached.
        for (int c = 0; c < RopeView::kSlots; ++c)
            game.run("down " + on(rope->colorCloth[static_cast<std::size_t>(c)]) + "\nmove " +
                     overPeg(c) + "\nup " + overPeg(c));
        ASSERT_EQ(rope->hungCount, 3);
    }
    LumImage* cloth = white ? rope->whiteCloth[0] : rope->colorCloth[0];
    const float narrowX =
        (white ? rope->whiteNarrowSlot[0] : rope->colorNarrowSlot[0]) == 0 ? 0.7f : 1.0f;
    const scenekit::Vec2 home = white ? rope->whiteHome[0] : rope->colorHome[0];
    game.run("down " + on(cloth));
    ASSERT_EQ(rope->dragState, white ? RopeView::kWhiteHeld : RopeView::kColorHeld);
    game.run("move 700 450\nup 700 450");
    EXPECT_EQ(rope->dragState, RopeView::kNothingHeld);
    EXPECT_FLOAT_EQ(cloth->scaleX(), narrowX);
    EXPECT_EQ(cloth->zOrder(), 20);
    game.run("wait 0.25");
    EXPECT_EQ(cloth->zOrder(), 20);
    game.run("frames 3");                      // 0.3 s after the release
    EXPECT_NEAR(cloth->position().x, 426, 3);  // over the rim, just turning home
    EXPECT_NEAR(cloth->position().y, 380, 3);
    EXPECT_EQ(cloth->zOrder(), 1);
    EXPECT_EQ(rope->basketFront->zOrder(), 2);
    game.run("wait 0.3");
    EXPECT_EQ(cloth->position(), home);
    EXPECT_EQ(white ? rope->isWhiteHung[0] : rope->isColorHung[0], 0);
    // It can be picked again.
    game.run("down " + on(cloth));
    EXPECT_EQ(rope->dragState, white ? RopeView::kWhiteHeld : RopeView::kColorHeld);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReleaseTest,
                         ::testing::Values(ReleaseCase{"Coloured", false},
                                           ReleaseCase{"White", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The reorder call-back settles the cloth that was let go, not whichever was picked last: a cloth
// picked meanwhile stays drawn on top in the finger.
TEST_F(RopeViewTest, APickWithinPointThreeSecondsOfAReleaseKeepsTheHeldClothOnTop) {
    spreadOut();
    LumImage* first = rope->whiteCloth[2];  // on top of the basket
    LumImage* second = rope->whiteCloth[1];
    const std::string secondSpot = on(second);  // where the first does not cover it
    game.run("down " + on(first) + "\nmove 415 560\nup 415 560\nframes 4");
    game.run("down " + secondSpot);
    ASSERT_EQ(rope->dragState, RopeView::kWhiteHeld);
    ASSERT_EQ(rope->selectedCloth, 1);
    EXPECT_EQ(second->zOrder(), 20);
    game.run("wait 0.25");
    EXPECT_EQ(second->zOrder(), 20);
    EXPECT_EQ(first->zOrder(), 1);
}

TEST_F(RopeViewTest, TheSixthClothSetsOffTheFinishingBurst) {
    spreadOut();
    int pegIndex = 0;
    for (auto* kind : {&rope->colorCloth, &rope->whiteCloth}) {
        for (LumImage* cloth : *kind) {
            EXPECT_FALSE(rope->finishParticle->isActive());
            game.run("down " + on(cloth) + "\nmove " + overPeg(pegIndex) + "\nup " +
                     overPeg(pegIndex));
            ++pegIndex;
        }
    }
    EXPECT_EQ(rope->hungCount, RopeView::kPegs);
    EXPECT_TRUE(rope->finishParticle->isActive());
    EXPECT_EQ(rope->finishParticle->position(), scenekit::Vec2(512, 384));
    EXPECT_FLOAT_EQ(rope->whiteCloth[2]->position().x, 882);
    // The scene stays until the arrow or the back key.
    game.run("wait 3");
    EXPECT_EQ(game.runningLayer<RopeView>(), rope);
}

struct ExitCase {
    const char* name;
    const char* script;
    const char* before;  // still the clothesline until here (null: it leaves at once)
    const char* after;
    const char* scene;
};

class ExitTest : public RopeViewTest, public ::testing::WithParamInterface<ExitCase> {};

// Neither way out needs a cloth on the line; the ironing shows the clothes chosen here.
TEST_P(ExitTest, LeavesWithoutAnyClothHung) {
    const ExitCase& c = GetParam();
    const auto colours = gameState().IronColorCloth;
    const auto whites = gameState().IronWhiteCloth;
    game.takeEvents();
    game.run(c.script);
    if (c.before) {
        game.run(c.before);
        EXPECT_EQ(game.runningLayer<RopeView>(), rope);
    }
    game.run(c.after);
    EXPECT_THAT(game.takeEvents(), Contains(std::string("scene ") + c.scene));
    EXPECT_EQ(gameState().IronColorCloth, colours);
    EXPECT_EQ(gameState().IronWhiteCloth, whites);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ExitTest,
    ::testing::Values(ExitCase{"NextArrow", "down 919 191", "frames 22", "frames 3", "PressView"},
                      ExitCase{"BackKey", "back", nullptr, "frames 1", "LevelScreen"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RopeViewTest, TheArrowPulsesAndShrinksWhenPressed) {
    game.run("wait 0.5");
    EXPECT_NEAR(rope->nextArrow->scaleX(), 1.1f, 0.01f);
    game.run("wait 0.5");
    EXPECT_NEAR(rope->nextArrow->scaleX(), 1.0f, 0.01f);
    game.takeEvents();
    game.run("down 919 191");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre("effect play Button.mp3 loop=0"));
    game.run("wait 0.2");
    EXPECT_NEAR(rope->nextArrow->scaleX(), 0.9f, 0.01f);
}

}  // namespace
