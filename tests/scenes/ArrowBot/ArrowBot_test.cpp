// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Classes/ClothView.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView.h"
#include "Classes/HandWashView2.h"
#include "Classes/MachineView.h"
#include "Classes/PressView.h"
#include "Classes/RopeView.h"
#include "tests/scenes/top_point.h"
#include "tests/support/front_run.h"
#include "tests/support/pack_images.h"

// The arrow bot: it picks up the next cloth the child sees on top and rubs a tool it holds over
// the cloth it works on (the only things it chooses itself), and otherwise puts its finger only
// where a hint arrow points, just beyond the tip: it presses there, and when what it pressed
// follows the finger it drags it to where the arrow then points. Where an arrow shows while
// nothing is held, it first taps the arrow's own picture, which must not leave the scene. A
// step where no arrow points anywhere while something is still to do fails.
namespace {

using fronttest::FrontRun;
using scenekit::Vec2;
using scenetest::pointText;
using scenetest::waitText;

constexpr float kUnderTip = 60;  // how far under an arrow's tip the finger goes

bool shown(const LumImage* node) {
    return node->isVisible() && node->position().x < 5000;
}

// Just beyond the tip of an arrow, whichever way it is turned (its picture points down, and
// turns clockwise); none while it is parked or hidden.
std::optional<Vec2> underTip(const LumImage* arrow) {
    if (!shown(arrow)) return std::nullopt;
    const scenekit::Rect box = arrow->boundingBox();
    const float r = arrow->rotation() * 3.14159265f / 180;
    const Vec2 way{-std::sin(r), -std::cos(r)};
    const float reach =
        std::abs(way.x) * box.size.width / 2 + std::abs(way.y) * box.size.height / 2 + kUnderTip;
    return Vec2{box.midX() + way.x * reach, box.midY() + way.y * reach};
}

// The one of `clothes` (all children of one layer) drawn last, that is on top of the others.
template <class Loose>
int lastDrawn(const scenekit::Node& layer, const std::vector<LumImage*>& clothes, Loose loose) {
    int top = -1;
    for (const scenekit::Node* node : layer.children())
        for (std::size_t i = 0; i < clothes.size(); ++i)
            if (node == clothes[i] && loose(static_cast<int>(i))) top = static_cast<int>(i);
    return top;
}

class ArrowBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_assets::writePackImages(
            game.assets(),
            {// sorting
             "color_dirty_cloth%d.png", "white_dirty_cloth%d.png", "ClothView_Background.png",
             "colorsBottle.png", "whiteBottle.png", "basket_colors%d.png", "basket_white%d.png",
             "down_arrow 3.png", "ClothView_BasketTouch.png",
             // soaking
             "hand_Background-ipad_1.png", "hand_POWDER-BTN.png", "water cock1.png",
             "water cock2.png", "HandWash_TapTouch.png", "hand_plastic-water-basket1.png",
             "hand_plastic-water-basket2.png", "basket_water.png", "HandWash_TubTouch.png",
             "waterdrop.png", "round.png", "BAsket_arrow.png", "hand_color_dirty_cloth%d.png",
             "hand_white_dirty_cloth%d.png", "powder_ANI%d.png", "WaterDrop_Animation%d.png",
             "WaterAnimation%d.png",
             // the clothesline
             "Rope_baground-ipad.png", "rope_falawer_penal_sedow.png", "rope_falawer_penal.png",
             "rope.png", "Clothes-Pegs-1.png", "Clothes-Pegs-2.png", "ClothTouch.png",
             "BasketTouch.png", "next_Arrow.png", "rope_colorsCloth%d.png", "rope_whiteCloth%d.png",
             // the washing machine
             "washing_pape.png", "washing_machine_inar view.png",
             "washing_machine_inar view_hiddenTouch.png", "Machine_plug.png", "washing_machine.png",
             "washing_colors_clothe.png", "washing_whaite_clothe.png", "cleane-clothesColor.png",
             "cleane-clothesWhite.png", "washing_door close.png", "washing_door opan.png",
             "washing_door close_Touch.png", "washing_button1.png", "washing_boxclose.png",
             "washing_boxopen.png", "washing_off.png", "washing_on.png", "colors_Clean_cloth%d.png",
             "white_clean_cloth%d.png", "colors_ani%d.png", "white_ani%d.png", "BasketTouch.png",
             // scrubbing
             "powder_bod.png", "hand_brush.png", "hand_hit-animatrinp-button.png",
             "hit_animatrinp_animtion%d.png", "water-pipe_button.png", "water-pipe.png",
             "handWash_color_dirty_cloth%d.png", "handWash_white_dirty_cloth%d.png",
             "handWashDirt_color_dirty_cloth%d.png", "handWashDirt_white_dirty_cloth%d.png",
             "down_arrow.png", "soap_bubble.png", "playarea_indicate 2.png", "hand_shope.png",
             // ironing
             "iron_baground-ipad.png", "iron.png", "iron_Touch.png", "indcator.png",
             "Spray_button.png", "Spray_Move.png", "Iron_bubble.png", "Press_ColorCloth%d_%d.png",
             "Press_WhiteCloth%d_%d.png", "Press_ColorCloth%d_curv.png",
             "Press_WhiteCloth%d_curv.png", "Touch_Press_ColorCloth%d_1.png",
             "Touch_Press_WhiteCloth%d_1.png"});
        fronttest::writeBurstParticles(
            game.assets(), {"ClothView_ParticleCloth.plist", "PressView_Finish1Par.plist",
                            "MachineView_clothFinish1.plist", "PressView_ClothfinishPar.plist",
                            "Washing_RopeClothFinish.plist", "Iron_Particle5.plist",
                            "PressView_SprayParticle.plist", "particle_betParticle.plist",
                            "spongeBubbles_cont.plist", "HandWash_WaterParticle6.plist",
                            "HandWash_ActionFinish.plist"});
        game.toModeSelection();
        game.run("wait 3.5");
    }

    // Presses just under the arrow's tip; what follows the finger goes where the arrow it
    // brings up points. `held` says whether the press picked something up; `then` is the arrow
    // that takes over while it is held.
    template <class Held>
    void pressUnder(Vec2 at, Held held, const LumImage* then) {
        game.run("down " + pointText(at));
        if (!held()) {
            game.run("up " + pointText(at));
            return;
        }
        const std::optional<Vec2> to = then ? underTip(then) : std::nullopt;
        ASSERT_TRUE(to) << "something is held and no arrow says where it goes";
        game.run("stroke " + pointText(at) + " " + pointText(*to) + " 8\nup " + pointText(*to));
    }

    // A child taps the arrow's own picture: whatever that does, the scene stays.
    template <class S>
    void tapTheArrow(const LumImage* arrow) {
        if (!shown(arrow)) return;
        const scenekit::Rect box = arrow->boundingBox();
        game.run("tap " + pointText({box.midX(), box.midY()}) + "\nwait 0.1");
        ASSERT_NE(game.runningLayer<S>(), nullptr) << "a tap on the arrow left the scene";
    }

    // Rubs back and forth across a thing's box, row by row (the box read again at each stroke:
    // it may still be moving in), until `done`.
    template <class Box, class Done>
    void rubAcross(Box boxOf, Vec2 from, Done done) {
        Vec2 at = from;
        for (int i = 0; i < 200 && !done(); ++i) {
            const scenekit::Rect box = boxOf();
            const float x = i % 2 == 0 ? box.maxX() - 10 : box.minX() + 10;
            const float y =
                box.minY() + box.size.height * (static_cast<float>(i / 2 % 5) + 0.5f) / 5;
            const Vec2 to{std::clamp(x, 10.0f, 1014.0f), std::clamp(y, 10.0f, 758.0f)};
            game.run("stroke " + pointText(at) + " " + pointText(to) + " 8");
            at = to;
        }
        game.run("up " + pointText(at));
    }

    FrontRun game;
};

TEST_F(ArrowBotTest, SortsTheWholeHeap) {
    game.run("tap 300 343\nwait 1");
    ClothView* sort = game.runningLayer<ClothView>();
    ASSERT_NE(sort, nullptr);
    std::vector<LumImage*> clothes(sort->colorCloth.begin(), sort->colorCloth.end());
    clothes.insert(clothes.end(), sort->whiteCloth.begin(), sort->whiteCloth.end());
    auto sorted = [&](int i) {
        return i < ClothView::kColorCount ? sort->colorClothSorted[i] == 1
                                          : sort->whiteClothSorted[i - ClothView::kColorCount] == 1;
    };
    for (int step = 0; step < 40 && !sort->allSorted(); ++step) {
        EXPECT_FALSE(underTip(sort->hintArrow)) << "the arrow shows while nothing is held";
        const int next = lastDrawn(*sort, clothes, [&](int i) { return !sorted(i); });
        ASSERT_GE(next, 0);
        const Vec2 on = clothes[static_cast<std::size_t>(next)]->position();
        game.run("down " + pointText(on));
        ASSERT_NE(sort->dragMode, ClothView::kIdle) << "the cloth on top was not taken";
        const std::optional<Vec2> to = underTip(sort->hintArrow);
        ASSERT_TRUE(to) << "a cloth is held and the arrow points nowhere";
        game.run("stroke " + pointText(on) + " " + pointText(*to) + " 8\nup " + pointText(*to) +
                 "\nwait 0.45");
        EXPECT_TRUE(sorted(next)) << "cloth " << next << " did not land where the arrow points";
    }
    EXPECT_TRUE(sort->allSorted());
}

TEST_F(ArrowBotTest, SoaksTheClothesFromTubToFinish) {
    game.run("tap 750 343\nwait 1");
    HandWashView* soak = game.runningLayer<HandWashView>();
    ASSERT_NE(soak, nullptr);
    std::vector<LumImage*> clothes(soak->colorCloth.begin(), soak->colorCloth.end());
    clothes.insert(clothes.end(), soak->whiteCloth.begin(), soak->whiteCloth.end());
    auto inTub = [&](int i) {
        return i < 5 ? soak->colorInTub[static_cast<std::size_t>(i)] == 1
                     : soak->whiteInTub[static_cast<std::size_t>(i - 5)] == 1;
    };
    // Held is what follows the finger: a cloth, or the box while it shows (pouring hides it).
    auto holding = [&] {
        return soak->dragState == HandWashView::kColourCloth ||
               soak->dragState == HandWashView::kWhiteCloth ||
               (soak->dragState == HandWashView::kPowderBox && soak->powderBox->isVisible());
    };
    int idle = 0;  // waits in a row with no arrow shown
    for (int step = 0; step < 200 && soak->finishDone == 0; ++step) {
        tapTheArrow<HandWashView>(soak->hintArrow);
        const std::optional<Vec2> pointed = underTip(soak->hintArrow);
        if (soak->washStep == 1) {
            // The arrow points at the pile: the next cloth on top, to where the arrow goes next.
            ASSERT_TRUE(pointed) << "clothes left on the mat and no arrow";
            const int next = lastDrawn(*soak, clothes, [&](int i) { return !inTub(i); });
            ASSERT_GE(next, 0);
            const int before = soak->tubCount;
            pressUnder(clothes[static_cast<std::size_t>(next)]->position(), holding,
                       soak->hintArrow);
            game.run("wait 0.45");
            EXPECT_EQ(soak->tubCount, before + 1) << "a cloth missed the tub";
            idle = 0;
        } else if (pointed) {
            EXPECT_FALSE(shown(soak->stirHint)) << "two hints at once";
            // Whatever lies under the tip: the box follows the finger to the rocking tub arrow;
            // the box on the tub and the tap are pressed.
            pressUnder(*pointed, holding, soak->tubArrow);
            game.run("wait 0.3");
            idle = 0;
        } else if (shown(soak->stirHint)) {
            // The round arrows on the water: rub there, then lift.
            const Vec2 c = soak->stirHint->position();
            game.run("down " + pointText(c) + "\nstroke " + pointText(c) + " " +
                     pointText(c + Vec2(30, 10)) + " 8\nup " + pointText(c + Vec2(30, 10)));
            idle = 0;
        } else {
            ASSERT_LT(++idle, 20) << "no arrow for 10 s at wash step " << soak->washStep;
            game.run("wait 0.5");  // pouring, or the water rising
        }
    }
    EXPECT_EQ(soak->tubCount, 10);
    EXPECT_TRUE(soak->tubReady);
    EXPECT_EQ(soak->finishDone, 1);
}

TEST_F(ArrowBotTest, HangsEveryClothOnTheLine) {
    game.run("tap 750 343\nwait 1");
    RopeView* rope = game.enter<RopeView>();
    ASSERT_NE(rope, nullptr);
    std::vector<LumImage*> clothes(rope->colorCloth.begin(), rope->colorCloth.end());
    clothes.insert(clothes.end(), rope->whiteCloth.begin(), rope->whiteCloth.end());
    auto hung = [&](int i) {
        return i < 3 ? rope->isColorHung[static_cast<std::size_t>(i)] == 1
                     : rope->isWhiteHung[static_cast<std::size_t>(i - 3)] == 1;
    };
    for (int step = 0; step < 12 && rope->hungCount < 6; ++step) {
        EXPECT_FALSE(underTip(rope->hintArrow)) << "the arrow shows while nothing is held";
        const int next = lastDrawn(*rope, clothes, [&](int i) { return !hung(i); });
        ASSERT_GE(next, 0);
        const scenekit::Rect box = clothes[static_cast<std::size_t>(next)]->boundingBox();
        pressUnder(
            Vec2{box.midX(), box.midY()}, [&] { return rope->dragState != RopeView::kNothingHeld; },
            rope->hintArrow);
        game.run("wait 0.7");
        EXPECT_TRUE(hung(next)) << "cloth " << next << " was not hung where the arrow points";
    }
    EXPECT_EQ(rope->hungCount, 6);
}

TEST_F(ArrowBotTest, WashesBothLoadsInTheMachine) {
    game.run("tap 300 343\nwait 1");
    MachineView* machine = game.enter<MachineView>();
    ASSERT_NE(machine, nullptr);
    game.run(waitText(MachineView::kClothesShowSeconds + 0.7f));
    auto holding = [&] {
        return machine->dragMode != MachineView::kIdle ||
               machine->plugState == MachineView::kPlugHeld;
    };
    // The clothes a finger may take now: what the arrow on a basket or the drum points at.
    std::vector<LumImage*> clothes(machine->colorCloth.begin(), machine->colorCloth.end());
    clothes.insert(clothes.end(), machine->whiteCloth.begin(), machine->whiteCloth.end());
    auto loose = [&](int i) {
        const bool white = i >= MachineView::kColorCount;
        const int state =
            white ? machine->whiteClothState[static_cast<std::size_t>(i - MachineView::kColorCount)]
                  : machine->colorClothState[static_cast<std::size_t>(i)];
        const int which = white ? MachineView::kWhiteLoad : MachineView::kColorLoad;
        if (machine->loadKind != MachineView::kNoLoad && machine->loadKind != which) return false;
        return state == MachineView::kDirtyInBasket || state == MachineView::kCleanInDrum;
    };
    int idle = 0;
    for (int step = 0; step < 600 && machine->doorLock != 1; ++step) {
        tapTheArrow<MachineView>(machine->hintArrow);
        const std::optional<Vec2> pointed = underTip(machine->hintArrow);
        if (!pointed || machine->isMachineOn == 1) {
            ASSERT_LT(++idle, 80) << "no arrow for 40 s";
            game.run("wait 0.5");  // pouring, or a run
            continue;
        }
        idle = 0;
        game.run("down " + pointText(*pointed));
        if (!holding() && machine->isDoorOpen == 1) {
            // The arrow on a basket or the drum: the cloth on top there.
            game.run("up " + pointText(*pointed));
            const int next = lastDrawn(*machine, clothes, loose);
            if (next < 0) continue;
            const Vec2 on = clothes[static_cast<std::size_t>(next)]->position();
            pressUnder(on, holding, machine->hintArrow);
        } else if (holding()) {
            const std::optional<Vec2> to = underTip(machine->hintArrow);
            ASSERT_TRUE(to) << "something is held and no arrow says where it goes";
            game.run("stroke " + pointText(*pointed) + " " + pointText(*to) + " 8\nup " +
                     pointText(*to));
        } else {
            game.run("up " + pointText(*pointed));
        }
        game.run("wait 0.3");
    }
    EXPECT_EQ(machine->doorLock, 1) << "both loads washed";
    EXPECT_TRUE(machine->allInState(MachineView::kColorLoad, MachineView::kCleanInBasket));
    EXPECT_TRUE(machine->allInState(MachineView::kWhiteLoad, MachineView::kCleanInBasket));
}

TEST_F(ArrowBotTest, ScrubsAllTenClothes) {
    game.run("tap 750 343\nwait 1");
    HandWashView2* scrub = game.enter<HandWashView2>();
    ASSERT_NE(scrub, nullptr);
    game.run("wait 1");
    std::vector<LumImage*> pile(scrub->colorCloth.begin(), scrub->colorCloth.end());
    pile.insert(pile.end(), scrub->whiteCloth.begin(), scrub->whiteCloth.end());
    auto onPile = [&](int i) { return shown(pile[static_cast<std::size_t>(i)]); };
    auto boardBox = [&] { return scrub->boardCloth()->boundingBox(); };
    int idle = 0;
    for (int step = 0; step < 300 && scrub->cleanedCount <= 2 * HandWashView2::kClothsPerColour;
         ++step) {
        tapTheArrow<HandWashView2>(scrub->hintArrow);
        std::optional<Vec2> pointed = underTip(scrub->hintArrow);
        if (!pointed) {
            ASSERT_LT(++idle, 20) << "no arrow for 10 s at cloth " << scrub->cleanedCount;
            game.run("wait 0.5");  // the clean cloth sliding off
            continue;
        }
        idle = 0;
        if (scrub->washPhase == HandWashView2::kPick) {
            // The arrow on the pile: the cloth on top there, onto the mark on the board.
            const int next = lastDrawn(*scrub, pile, onPile);
            ASSERT_GE(next, 0);
            pointed = pile[static_cast<std::size_t>(next)]->position();
        }
        game.run("down " + pointText(*pointed));
        const int held = scrub->dragState;
        const int phase = scrub->washPhase;
        if (held == HandWashView2::kColourCloth || held == HandWashView2::kWhiteCloth) {
            ASSERT_TRUE(shown(scrub->playAreaMark)) << "a cloth is held and no mark on the board";
            const Vec2 to = scrub->playAreaMark->position();
            game.run("stroke " + pointText(*pointed) + " " + pointText(to) + " 8\nup " +
                     pointText(to));
        } else if (held == HandWashView2::kHose) {
            // The water falls below and to the left of the nozzle under the finger: the finger
            // goes up and right of the cloth for the water to fall on it.
            const Vec2 jet{-187, -278};
            auto under = [&] {
                scenekit::Rect box = boardBox();
                box.origin = box.origin - jet;
                return box;
            };
            rubAcross(under, *pointed, [&] { return scrub->rinseDone == 1; });
        } else if (held != HandWashView2::kIdle) {
            rubAcross(boardBox, *pointed, [&] {
                return scrub->washPhase != phase || scrub->dragState == HandWashView2::kIdle;
            });
        } else {
            game.run("up " + pointText(*pointed));  // a button, or a beat
        }
        game.run("wait 0.3");
    }
    EXPECT_GT(scrub->cleanedCount, 2 * HandWashView2::kClothsPerColour);
}

TEST_F(ArrowBotTest, IronsAndFoldsAllSixClothes) {
    gameState().IronColorCloth = {1, 5, 9};
    gameState().IronWhiteCloth = {3, 6, 10};
    PressView* press = game.enter<PressView>();
    ASSERT_NE(press, nullptr);
    game.run("wait 1");
    // The cloth on the board now: what the spray and the iron are rubbed over.
    auto onBoard = [&] {
        const auto slot = static_cast<std::size_t>(press->selectedCloth);
        return (press->clothKind == PressView::kWhiteCloth ? press->whiteCloth[slot]
                                                           : press->colorCloth[slot])
            ->boundingBox();
    };
    int idle = 0;
    for (int step = 0; step < 200 && press->finishedCount <= PressView::kLastCloth; ++step) {
        tapTheArrow<PressView>(press->indicator);
        const std::optional<Vec2> pointed = underTip(press->indicator);
        if (!pointed) {
            ASSERT_LT(++idle, 20) << "no arrow for 10 s at cloth " << press->finishedCount;
            game.run("wait 0.5");  // the next cloth sliding on
            continue;
        }
        idle = 0;
        game.run("down " + pointText(*pointed));
        if (press->heldTool == PressView::kSprayHeld) {
            rubAcross(onBoard, *pointed,
                      [&] { return press->sprayCount >= PressView::kSprayEnough; });
            EXPECT_EQ(press->pressPhase, PressView::kIronStep) << "enough spray and no iron";
        } else if (press->heldTool == PressView::kIronHeld) {
            rubAcross(onBoard, *pointed, [&] { return press->isClothSmooth; });
            EXPECT_TRUE(press->isClothSmooth);
        } else {
            game.run("up " + pointText(*pointed));  // a fold
        }
        game.run("wait 0.3");
    }
    EXPECT_GT(press->finishedCount, PressView::kLastCloth);
}

}  // namespace
