// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Classes/ClothView.h"
#include "Classes/DesignSpace.h"
#include "Classes/LevelScreen.h"
#include "Classes/MachineView.h"
#include "Classes/RopeView.h"
#include "tests/scenes/top_point.h"
#include "tests/support/front_run.h"
#include "tests/support/pack_images.h"

namespace {

using fronttest::FrontRun;
using scenekit::Vec2;
using scenetest::pointText;
using scenetest::waitText;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using M = MachineView;

constexpr const char* kButton = "effect play Button.mp3 loop=0";
constexpr const char* kDoorSound = "effect play Washing Machine Door close.m4a loop=0";
constexpr Vec2 kParked = DesignSpace::kParked;
constexpr Vec2 kDrum{530, 280};
constexpr Vec2 kDoorShut{652, 274};
constexpr Vec2 kDoorOpen{392, 273};  // the opened door as drawn
constexpr Vec2 kCloseDoorArrow{285, 283};
constexpr Vec2 kBox{505, 484};
constexpr Vec2 kSwitch{404, 465};
constexpr Vec2 kSpot{568, 575};
constexpr Vec2 kKnob{341, 474};
constexpr float kTick = M::kWashTickSeconds;
constexpr float kRun = M::kRunTicks * kTick;  // one run of the drum
const std::string kAfterPour = waitText(M::kPourSeconds + 0.05f);
const std::string kAfterRun = waitText(kRun + 0.05f);
std::string label(int tick) {
    return "0:" + std::to_string(tick);
}

class MachineViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_assets::writePackImages(game.assets(), {"ClothView_Background.png",
                                                        "washing_pape.png",
                                                        "washing_machine_inar view.png",
                                                        "washing_machine_inar view_hiddenTouch.png",
                                                        "Machine_plug.png",
                                                        "washing_machine.png",
                                                        "washing_colors_clothe.png",
                                                        "washing_whaite_clothe.png",
                                                        "cleane-clothesColor.png",
                                                        "cleane-clothesWhite.png",
                                                        "washing_door close.png",
                                                        "washing_door opan.png",
                                                        "washing_door close_Touch.png",
                                                        "washing_button1.png",
                                                        "washing_boxclose.png",
                                                        "washing_boxopen.png",
                                                        "washing_off.png",
                                                        "washing_on.png",
                                                        "basket_colors%d.png",
                                                        "basket_white%d.png",
                                                        "color_dirty_cloth%d.png",
                                                        "white_dirty_cloth%d.png",
                                                        "colors_Clean_cloth%d.png",
                                                        "white_clean_cloth%d.png",
                                                        "colorsBottle.png",
                                                        "whiteBottle.png",
                                                        "colors_ani%d.png",
                                                        "white_ani%d.png",
                                                        "down_arrow 3.png",
                                                        "BasketTouch.png"});
        fronttest::writeBurstParticles(
            game.assets(), {"MachineView_clothFinish1.plist", "PressView_Finish1Par.plist"});
        game.start();
        game.takeEvents();
        machine = game.enter<MachineView>();
        ASSERT_NE(machine, nullptr);
    }

    void afterIntro() { game.run(waitText(M::kClothesShowSeconds + 0.7f)); }
    void plugIn() { game.run("drag 588 630 423 640 8"); }
    void tap(Vec2 p) { game.run("tap " + pointText(p)); }
    void drag(Vec2 from, Vec2 to, int moves = 4) {
        game.run("drag " + pointText(from) + " " + pointText(to) + " " + std::to_string(moves));
    }
    void readyToLoad() {
        afterIntro();
        plugIn();
        tap(kDoorShut);
    }
    // Every dirty cloth of the colour into the drum: each time the one on top where a dirty one
    // lies.
    void load(int which) { carry(which, M::kDirtyInBasket, kDrum); }
    // The coloured powder into the drawer: the box opened, the bottle over the drawer, a tap
    // pours it, and the pour runs out.
    void pourColourPowder() {
        tap(kBox);
        drag({870, 497}, kSpot);
        tap(kSpot);
        game.run(kAfterPour);
    }
    // A point where cloth k of the colour shows on top of every other cloth.
    Vec2 topPointOf(int which, int k) {
        if (std::optional<Vec2> p = uncoveredPoint(which, k)) return *p;
        ADD_FAILURE() << "cloth " << k << " is covered all over";
        return machine->kind(which).at(k)->position();
    }
    std::optional<Vec2> uncoveredPoint(int which, int k) {
        LumImage* cloth = machine->kind(which).at(k);
        const auto& drawn = machine->children();
        const auto order = std::find(drawn.begin(), drawn.end(), cloth);
        const scenekit::Rect box = cloth->boundingBox();
        for (float fy = 0.1f; fy < 1; fy += 0.1f)
            for (float fx = 0.1f; fx < 1; fx += 0.1f) {
                const Vec2 p{box.minX() + fx * box.size.width, box.minY() + fy * box.size.height};
                const bool covered = std::any_of(order + 1, drawn.end(), [&](scenekit::Node* n) {
                    return n->zOrder() == cloth->zOrder() && dynamic_cast<LumImage*>(n) &&
                           n->boundingBox().containsPoint(p) && n->isVisible() && n->scaleX() > 0 &&
                           isCloth(n);
                });
                if (!covered) return p;
            }
        return std::nullopt;
    }
    bool isCloth(scenekit::Node* n) {
        for (int which : {M::kColorLoad, M::kWhiteLoad}) {
            ClothKind clothes = machine->kind(which);
            for (int k = 0; k < clothes.count(); ++k)
                if (clothes.at(k) == n) return true;
        }
        return false;
    }
    // The first cloth of the colour still in `state`, or -1.
    int firstIn(int which, int state) {
        ClothKind clothes = machine->kind(which);
        for (int k = 0; k < clothes.count(); ++k)
            if (clothes.stateOf(k) == state) return k;
        return -1;
    }
    void carry(int which, int state, Vec2 to) {
        ClothKind clothes = machine->kind(which);
        for (int attempt = 0; attempt < 2 * clothes.count(); ++attempt) {
            const int k = firstIn(which, state);
            if (k < 0) return;
            drag(clothes.at(k)->position(), to);
            game.run("wait 0.7");
        }
        ADD_FAILURE() << "clothes left in state " << state;
    }
    // Door shut, box open, the bottle on the spot and tapped; the pouring is over.
    void powderIn(int which) {
        tap(kDoorOpen);
        tap(kBox);
        drag(which == M::kColorLoad ? Vec2(870, 497) : Vec2(974, 497), kSpot, 6);
        tap(kSpot);
        game.run(kAfterPour);
    }
    void run() {
        tap(kSwitch);
        game.run(kAfterRun);
    }
    void unload(int which) {
        tap(kDoorShut);
        carry(which, M::kCleanInDrum, {700, 500});
    }
    void washed(int which) {
        load(which);
        powderIn(which);
        run();
        run();
        unload(which);
    }

    std::vector<std::string> loops() {
        std::vector<std::string> files;
        for (const auto& e : game.runner().platform().audio().effects())
            if (e.loop) files.push_back(e.file);
        return files;
    }
    // The hint arrow stands at `at`, give or take its bob.
    bool arrowNear(Vec2 at) const {
        const Vec2 p = machine->hintArrow->position();
        return std::abs(p.x - at.x) <= 10.5f && std::abs(p.y - at.y) <= 10.5f;
    }
    static Vec2 design(Vec2 p) { return p; }  // design points are window points here
    static Vec2 rounded(Vec2 p) {
        return {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100};
    }

    FrontRun game;
    MachineView* machine = nullptr;
};

TEST_F(MachineViewTest, BuildStepAndIntroBringTheMachineBasketsAndBottlesIn) {
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(shelltest::activityCall("mainScreenFalse"),
                                                    "effect stop-all", "scene MachineView"));
    EXPECT_TRUE(machine->isTouchEnabled());
    EXPECT_EQ(machine->doorLock, -1);
    EXPECT_EQ(machine->loadKind, M::kNoLoad);
    EXPECT_EQ(machine->machineBody->position(), Vec2(506, -1000));
    EXPECT_EQ(machine->knob->rotation(), -85);
    EXPECT_EQ(machine->paperSign->rotation(), 15);
    EXPECT_EQ(machine->colorCloth[0]->scaleX(), 0);
    EXPECT_EQ(machine->colorCloth[0]->opacity(), 0);
    EXPECT_EQ(machine->colorCloth[3]->position(), Vec2(208, 150));
    EXPECT_EQ(machine->whiteDrumSlot[14], Vec2(539, 345));
    EXPECT_EQ(machine->timerLabel->scaleX(), 0);
    EXPECT_FALSE(machine->drumOpening->isVisible());
    EXPECT_EQ(machine->foamBubble[0]->parent(), machine->drumLoad);
    EXPECT_EQ(machine->drumLoad->position(), kParked);

    game.run("wait 1.45");  // slid up with the overshoot settled; the sign swinging
    EXPECT_EQ(rounded(machine->machineBody->position()), Vec2(506, 306));
    EXPECT_EQ(rounded(machine->knob->position()), Vec2(341, 474));
    EXPECT_EQ(machine->colorBasketFront->position(), Vec2(-500, 133));
    game.run("wait 1.6");  // 3.05 s: baskets in, clothes fading in, the plug on its way
    EXPECT_EQ(machine->paperSign->rotation(), 0);
    EXPECT_EQ(rounded(machine->colorBasketFront->position()), Vec2(158, 133));
    EXPECT_EQ(rounded(machine->whiteBasketBack1->position()), Vec2(881, 136));
    EXPECT_EQ(machine->colorCloth[0]->scaleX(), 1);
    EXPECT_TRUE(arrowNear({467, 631}));
    EXPECT_EQ(machine->hintArrow->rotation(), -90);
    EXPECT_LT(machine->colorBottle->scaleX(), 1);
    game.run("wait 0.9");
    EXPECT_EQ(machine->plug->position(), Vec2(588, 626));
    EXPECT_EQ(machine->colorBottle->scaleX(), 1);
    EXPECT_EQ(machine->whiteBottle->scaleX(), 1);
    EXPECT_EQ(machine->colorCloth[0]->opacity(), 255);
    EXPECT_EQ(machine->timerLabel->opacity(), 255);
}

// Before the plug is in the door does not react; a plug let go short hangs again; plugged in it
// frees the door and ignores further touches.
TEST_F(MachineViewTest, ThePlugFreesTheDoor) {
    afterIntro();
    tap(kDoorShut);
    EXPECT_EQ(machine->isDoorOpen, 0);
    for (const char* letGo : {"500 640", "423 600", "700 700"}) {
        game.run(std::string("drag 588 630 ") + letGo + " 6");
        EXPECT_EQ(machine->plugState, M::kPlugHanging) << letGo;
        EXPECT_TRUE(arrowNear({467, 631})) << letGo;
        game.run("wait 0.3");
        EXPECT_EQ(machine->plug->position(), Vec2(588, 626)) << letGo;
    }
    game.takeEvents();
    plugIn();
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton));
    EXPECT_EQ(machine->plugState, M::kPluggedIn);
    EXPECT_EQ(machine->plug->position(), Vec2(423, 638));
    EXPECT_EQ(machine->doorLock, 0);
    EXPECT_TRUE(arrowNear({646, 381}));
    game.run("drag 423 630 600 640 4");
    EXPECT_EQ(machine->plug->position(), Vec2(423, 638));
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre());
}

TEST_F(MachineViewTest, OpeningTheEmptyDoorPromptsAndPointsAtBothBaskets) {
    afterIntro();
    plugIn();
    drag(machine->colorCloth[0]->position(), kDrum);  // the door is still shut
    EXPECT_EQ(machine->colorClothState[0], M::kDirtyInBasket);
    EXPECT_EQ(machine->dragMode, M::kIdle);
    game.takeEvents();
    tap(kDoorShut);
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kDoorSound, "effect play dirty.m4a loop=0"));
    EXPECT_EQ(machine->isDoorOpen, 1);
    EXPECT_EQ(machine->doorTouch->position(), kDoorOpen);
    EXPECT_TRUE(arrowNear({160, 310}));
    EXPECT_NEAR(machine->hintArrow2->position().y, 315, 5.5);
    EXPECT_EQ(machine->hintArrow2->position().x, 895);
}

// The clothes fill the drum from the lowest free slot up, whatever order they come in; the
// door's tap area is away until the load is whole.
TEST_F(MachineViewTest, LoadingFillsTheDrumFromTheBottomAndLocksTheOtherColourOut) {
    readyToLoad();
    // Picked from the far end of the basket first: the order of the numbers does not matter.
    float lastY = 0;
    for (int n = 0; n < M::kColorCount; ++n) {
        int pick = -1;
        for (int k = M::kColorCount - 1; k >= 0 && pick < 0; --k)
            if (machine->colorClothState[k] == M::kDirtyInBasket) pick = k;
        drag(machine->colorCloth[pick]->position(), kDrum);
        const int k = machine->selectedCloth;
        ASSERT_EQ(machine->colorClothState[k], M::kDirtyInDrum) << n;
        EXPECT_GE(machine->colorDrumSlot[k].y, lastY) << k;
        lastY = machine->colorDrumSlot[k].y;
        EXPECT_EQ(machine->lastDrumY, lastY);
        EXPECT_EQ(machine->loadKind, M::kColorLoad);
        game.run("wait 0.25");
        EXPECT_EQ(machine->colorCloth[k]->position(), machine->colorDrumSlot[k]) << k;
        if (n + 1 < M::kColorCount) {
            EXPECT_EQ(machine->doorTouch->position(), kParked);
            EXPECT_TRUE(arrowNear({160, 310}));
            // A white cloth cannot be picked while coloured ones go in.
            drag(machine->whiteCloth[0]->position(), kDrum);
            EXPECT_EQ(machine->whiteClothState[0], M::kDirtyInBasket);
        }
    }
    EXPECT_EQ(lastY, 333);
    EXPECT_EQ(machine->colorWashState, M::kLoaded);
    EXPECT_EQ(machine->doorTouch->position(), kDoorOpen);
    EXPECT_TRUE(arrowNear(kCloseDoorArrow));
}

// Equal heights among the white slots: loaded lowest number first (of those a finger can reach),
// two white clothes come to rest on the same place.
TEST_F(MachineViewTest, WhiteSlotsOfEqualHeightCanShareAPlace) {
    readyToLoad();
    for (int n = 0; n < M::kWhiteCount; ++n) {
        std::optional<Vec2> at;
        for (int k = 0; k < M::kWhiteCount && !at; ++k)
            if (machine->whiteClothState[k] == M::kDirtyInBasket)
                at = uncoveredPoint(M::kWhiteLoad, k);
        ASSERT_TRUE(at);
        drag(*at, kDrum);
        game.run("wait 0.25");
    }
    ASSERT_TRUE(machine->allInState(M::kWhiteLoad, M::kDirtyInDrum));
    std::set<std::pair<float, float>> places;
    for (LumImage* cloth : machine->whiteCloth)
        places.insert({cloth->position().x, cloth->position().y});
    EXPECT_LT(places.size(), std::size_t{M::kWhiteCount});
}

// Let go outside the drum, a dirty cloth flies through its basket's drop point into its own slot
// and can be picked again; a tap without a move sends it back too, so nothing stays in hand.
TEST_F(MachineViewTest, ADirtyClothLetGoOutsideTheDrumFliesBackIntoItsSlot) {
    struct Case {
        Vec2 from, letGo;
        int which;
        Vec2 drop;
        float lastLeg;
    };
    readyToLoad();
    for (const Case& c : {Case{{124, 130}, {300, 500}, M::kColorLoad, {101, 219}, 0.2f},
                          Case{{876, 123}, {800, 450}, M::kWhiteLoad, {938, 230}, 0.3f},
                          Case{{208, 150}, {208, 150}, M::kColorLoad, {101, 219}, 0.2f}}) {
        game.run("down " + pointText(c.from));
        const int k = machine->selectedCloth;
        LumImage* cloth = machine->kind(c.which).at(k);
        const Vec2 slot = machine->kind(c.which).homeOf(k);
        if (c.letGo != c.from) game.run("move " + pointText(c.letGo));
        game.run("up " + pointText(c.letGo));
        EXPECT_EQ(machine->dragMode, M::kIdle);
        EXPECT_EQ(machine->lastDragMode, M::kIdle);
        game.run("wait 0.3");
        EXPECT_NEAR(cloth->position().x, c.drop.x, 0.5) << pointText(c.from);
        EXPECT_NEAR(cloth->position().y, c.drop.y, 0.5) << pointText(c.from);
        game.run("wait " + std::to_string(c.lastLeg));
        EXPECT_EQ(cloth->position(), design(slot)) << pointText(c.from);
        EXPECT_EQ(cloth->zOrder(), 1);
        EXPECT_EQ(machine->kind(c.which).stateOf(k), M::kDirtyInBasket);
        // Nothing stays in hand: a later finger elsewhere drags nothing.
        game.run("down 600 700\nmove 600 650\nup 600 650");
        EXPECT_EQ(cloth->position(), design(slot));
        // It can be picked again.
        game.run("down " + pointText(topPointOf(c.which, k)));
        EXPECT_EQ(machine->selectedCloth, k);
        EXPECT_EQ(machine->dragMode, c.which == M::kWhiteLoad ? M::kDragWhite : M::kDragColor);
        game.run("up 600 650\nwait 0.6");
    }
}

// One touch meets every item in turn: the door closes first, so the cloth under the same
// finger is not picked.
TEST_F(MachineViewTest, ClosingTheDoorComesBeforePickingInOneTouch) {
    readyToLoad();
    load(M::kColorLoad);
    drag(machine->colorCloth[0]->position(), {520, 300});  // loaded: nothing to pick
    tap(kDoorOpen);
    EXPECT_EQ(machine->isDoorOpen, 0);
    EXPECT_EQ(machine->door->zOrder(), 3);
    EXPECT_EQ(machine->doorTouch->position(), kParked);  // shut on its load
    EXPECT_EQ(machine->dragMode, M::kIdle);
    EXPECT_TRUE(arrowNear({512, 567}));
}

// The opened door closes where it is drawn, left of the drum window, and the arrow asking for it
// points at it; a tap on the clothes in the window leaves the door open.
TEST_F(MachineViewTest, TheOpenedDoorClosesWhereItIsDrawnAndTheArrowPointsAtIt) {
    readyToLoad();
    load(M::kColorLoad);
    ASSERT_EQ(machine->isDoorOpen, 1);
    tap({500, 273});  // the drum window, right of the door
    EXPECT_EQ(machine->isDoorOpen, 1);
    // Just beyond the tip of the arrow, which points right at the door's handle.
    machine->hintArrow->stopAllActions();
    const scenekit::Rect arrow = machine->hintArrow->boundingBox();
    EXPECT_FLOAT_EQ(machine->hintArrow->rotation(), -90);
    const Vec2 pointed{arrow.maxX() + 40, arrow.midY()};
    EXPECT_GT(pointed.x, 320);  // the opened door is drawn at x 320-465
    EXPECT_LT(pointed.x, 465);
    tap(pointed);
    EXPECT_EQ(machine->isDoorOpen, 0);
}

TEST_F(MachineViewTest, ABottleLetGoShortGoesHomeAndOnTheSpotItPours) {
    readyToLoad();
    load(M::kColorLoad);
    tap(kDoorOpen);
    game.takeEvents();
    tap(kBox);
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre(kButton, "effect play Add some colour.m4a loop=0"));
    EXPECT_TRUE(arrowNear({870, 390}));
    drag(machine->whiteBottle->position(), kSpot);  // not this load's bottle
    EXPECT_EQ(machine->whiteBottle->position(), Vec2(974, 497));
    drag({870, 497}, {700, 650});
    EXPECT_EQ(machine->colorWashState, M::kLoaded);
    game.run("wait 0.3");
    EXPECT_EQ(machine->colorBottle->position(), Vec2(870, 497));
    EXPECT_EQ(machine->colorBottle->zOrder(), 1);
    // Brought over the drawer the arrow points at, it stands on the spot.
    drag({870, 497}, kBox);
    EXPECT_EQ(machine->colorBottle->position(), kSpot);
    EXPECT_EQ(machine->colorPowderState, M::kBottleOnSpot);
    EXPECT_EQ(machine->colorWashState, M::kBottleReady);
    EXPECT_TRUE(arrowNear({664, 564}));
    EXPECT_EQ(machine->hintArrow->rotation(), 90);
    game.takeEvents();
    tap(kSpot);
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre(kButton, "effect play Powder Pouring.m4a loop=1"));
    EXPECT_EQ(machine->colorPowderState, M::kPouring);
    EXPECT_EQ(machine->colorPourAnim->position(), kSpot);
    EXPECT_EQ(machine->colorBottle->position(), kParked);
    EXPECT_EQ(machine->powderBox->zOrder(), 5);
}

// The end of pouring, for both colours: the coloured one bursts at the drawer, the white not.
TEST_F(MachineViewTest, PouringEndsWithABurstOnlyForTheColouredPowder) {
    struct Case {
        int which;
        bool burst;
        int bottleZ;
    };
    readyToLoad();
    for (const Case& c : {Case{M::kColorLoad, true, 1}, Case{M::kWhiteLoad, false, 3}}) {
        load(c.which);
        powderIn(c.which);
        EXPECT_EQ(machine->clothParticle->isActive() &&
                      machine->clothParticle->position() == machine->powderBox->position(),
                  c.burst)
            << c.which;
        EXPECT_THAT(loops(), IsEmpty());
        game.run("wait 0.5");
        LumImage* bottle = c.which == M::kColorLoad ? machine->colorBottle : machine->whiteBottle;
        EXPECT_EQ(bottle->position(), c.which == M::kColorLoad ? Vec2(870, 497) : Vec2(974, 497));
        EXPECT_EQ(bottle->zOrder(), c.bottleZ);
        EXPECT_EQ(c.which == M::kColorLoad ? machine->colorWashState : machine->whiteWashState,
                  M::kPowderIn);
        EXPECT_TRUE(arrowNear({512, 567}));
        game.takeEvents();
        tap(kBox);  // closed
        EXPECT_THAT(game.takeQuietEvents(),
                    ElementsAre(kButton, "effect play Switch on machine.m4a loop=0"));
        EXPECT_EQ(machine->isBoxOpen, 0);
        run();
        run();
        unload(c.which);
    }
}

// The switch starts a run only with the door shut, the powder in, the machine off and the
// door not locked for good.
TEST_F(MachineViewTest, TheSwitchStartsARunOnlyWhenEverythingIsReady) {
    readyToLoad();
    load(M::kColorLoad);
    tap(kSwitch);  // door open, no powder
    EXPECT_EQ(machine->isMachineOn, 0);
    pourColourPowder();
    tap(kSwitch);  // powder in, door still open
    EXPECT_EQ(machine->isMachineOn, 0);
    tap(kDoorOpen);
    game.takeEvents();
    tap(kSwitch);
    EXPECT_THAT(game.takeQuietEvents(),
                ElementsAre(kButton, "effect play Washing Machine Working.m4a loop=1"));
    EXPECT_EQ(machine->isMachineOn, 1);
    EXPECT_EQ(machine->isDrumTurning, 1);
    EXPECT_EQ(machine->drumLoad->position(), Vec2(515, 280));
    EXPECT_FALSE(machine->colorCloth[5]->isVisible());
    EXPECT_EQ(machine->colorClothState[5], M::kCleanInDrum);
    EXPECT_TRUE(arrowNear({343, 555}));
    game.run(waitText(2 * kTick));
    tap(kSwitch);  // during the run
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre());
    EXPECT_EQ(machine->washTick, 2);
}

// A run: its ticks up with shaking and foam, then a stop that asks for the second run; the door
// stays shut between the runs; the second run counts down and frees the door.
TEST_F(MachineViewTest, TwoRunsCountUpThenDownAndOnlyThenTheDoorOpens) {
    readyToLoad();
    load(M::kColorLoad);
    powderIn(M::kColorLoad);
    tap(kSwitch);
    game.run(waitText(kTick - 0.05f));
    EXPECT_EQ(machine->timerLabel->string(), label(0));
    game.run("wait 0.1");
    EXPECT_EQ(machine->timerLabel->string(), label(1));
    EXPECT_EQ(machine->foamToggled, 1);
    EXPECT_GT(machine->foamBubble[0]->runningActionCount(), 0u);
    const float bodyX = machine->machineBody->position().x;
    EXPECT_GE(bodyX, 506);
    EXPECT_LE(bodyX, 509);
    game.run(waitText(kRun - kTick));
    EXPECT_EQ(machine->timerLabel->string(), label(M::kRunTicks));
    EXPECT_EQ(machine->washPhase, 1);
    EXPECT_EQ(machine->isMachineOn, 0);
    EXPECT_EQ(machine->isDrumTurning, 0);
    EXPECT_EQ(machine->machineBody->position(), Vec2(506, 306));
    EXPECT_EQ(machine->machineBody->rotation(), 0);
    EXPECT_TRUE(arrowNear({402, 528}));
    EXPECT_THAT(loops(), IsEmpty());
    tap(kDoorShut);
    EXPECT_EQ(machine->isDoorOpen, 0);

    tap(kSwitch);
    game.run(waitText(kTick + 0.05f));
    EXPECT_EQ(machine->timerLabel->string(), label(M::kRunTicks - 1));
    EXPECT_EQ(machine->drumOpening->position(), kParked);
    game.run(waitText(kRun - kTick));
    EXPECT_EQ(machine->timerLabel->string(), label(0));
    EXPECT_EQ(machine->colorWashState, M::kWashed);
    EXPECT_EQ(machine->washPhase, 0);
    EXPECT_EQ(machine->drumLoad->position(), kParked);
    EXPECT_TRUE(machine->colorCloth[5]->isVisible());
    EXPECT_THAT(loops(), IsEmpty());
    tap(kDoorShut);
    EXPECT_EQ(machine->isDoorOpen, 1);
    EXPECT_TRUE(arrowNear({693, 273}));
}

TEST_F(MachineViewTest, AngleMapping) {
    struct Case {
        float in, out;
    };
    for (const Case& c : {Case{0, 0}, Case{180, 180}, Case{90, 90}, Case{-0.5f, 359.5f},
                          Case{-180, 180}, Case{-90, 270}, Case{200, 200}, Case{-200, -200}})
        EXPECT_EQ(M::changingAngleAccordingToCoordinateSystem1({}, {}, c.in), c.out) << c.in;
}

// The knob during a run: r = 110 minus the finger's angle around it. To the right it gives the
// fastest spin without turning; below it changes nothing; one ratchet loop for the whole run.
TEST_F(MachineViewTest, TheKnobSetsTheSpinByWhereTheFingerIs) {
    readyToLoad();
    load(M::kColorLoad);
    powderIn(M::kColorLoad);
    game.run("drag 341 500 360 474 3");  // before the run: nothing
    EXPECT_EQ(machine->knob->rotation(), -85);
    EXPECT_THAT(loops(), IsEmpty());
    tap(kSwitch);
    struct Case {
        Vec2 finger;
        float rotation;  // the knob's, after
        float seconds;   // per turn of the drum, after
    };
    for (const Case& c : {Case{{341, 510}, 20, 0.7f},     // above: a = 90
                          Case{{370, 474}, 20, 0.6f},     // right: a = 0, r = 110
                          Case{{312, 474}, -70, 1.0f},    // left: a = 180
                          Case{{360, 493}, 65, 0.6f},     // a = 45
                          Case{{341, 445}, 65, 0.6f}}) {  // below: r = -160, as it was
        game.run("down " + pointText(c.finger) + "\nmove " + pointText(c.finger));
        // The knob shakes by up to 3 points, which moves the angle a little.
        EXPECT_NEAR(machine->knob->rotation(), c.rotation, 6) << pointText(c.finger);
        EXPECT_EQ(machine->isKnobSoundOn, 1);
        const float before = machine->drumLoad->rotation();
        game.run("wait 0.3");
        EXPECT_NEAR(std::fmod(machine->drumLoad->rotation() - before + 720, 360),
                    0.3f * 360 / c.seconds, 11)
            << pointText(c.finger);
        game.run("up " + pointText(c.finger));
    }
    // One ratchet loop however many touches turned the knob.
    EXPECT_THAT(loops(), ElementsAre("Washing Machine Working.m4a", "turner.m4a"));
    game.run(waitText(kRun));
    EXPECT_THAT(loops(), IsEmpty());
    EXPECT_EQ(machine->knob->rotation(), -85);
}

TEST_F(MachineViewTest, SpeedBands) {
    struct Case {
        float r, seconds;
    };
    for (const Case& c :
         {Case{110, 0.6f}, Case{51.5f, 0.6f}, Case{51, 0.7f}, Case{17, 0.8f}, Case{0, 0.8f},
          Case{-17, 0.9f}, Case{-51, 1.0f}, Case{-84, 1.0f}, Case{-85, 0}, Case{-160, 0}})
        EXPECT_EQ(M::knobTurnSeconds(c.r), c.seconds) << c.r;
}

// Both colours through: the label reads 0:0 after the first, the second counts up from 0, the
// door shuts for good and the finish bursts once, with the last clean cloth home.
TEST_F(MachineViewTest, BothColoursWashedShutTheDoorAndBurstOnce) {
    readyToLoad();
    washed(M::kColorLoad);
    EXPECT_EQ(machine->loadKind, M::kNoLoad);
    EXPECT_EQ(machine->lastDrumY, 0);
    EXPECT_EQ(machine->drumOpening->position(), Vec2(594, 279));
    EXPECT_TRUE(arrowNear({896, 310}));
    EXPECT_EQ(machine->timerLabel->string(), label(0));
    EXPECT_FALSE(machine->finishParticle->isActive());
    EXPECT_EQ(machine->colorCloth[7]->position(), machine->colorBasketSlot[7]);

    load(M::kWhiteLoad);
    EXPECT_EQ(machine->colorWashState, M::kWashIdle);
    powderIn(M::kWhiteLoad);
    tap(kSwitch);
    game.run(waitText(kTick + 0.05f));
    EXPECT_EQ(machine->timerLabel->string(), label(1));
    game.run(waitText(kRun - kTick));
    run();
    tap(kDoorShut);
    for (int k = firstIn(M::kWhiteLoad, M::kCleanInDrum); k >= 0;
         k = firstIn(M::kWhiteLoad, M::kCleanInDrum)) {
        EXPECT_FALSE(machine->finishParticle->isActive()) << k;
        drag(machine->whiteCloth[k]->position(), {700, 500});
        if (machine->allInState(M::kWhiteLoad, M::kCleanInBasket)) break;
        game.run("wait 0.7");
    }
    EXPECT_TRUE(machine->finishParticle->isActive());
    EXPECT_EQ(machine->doorLock, 1);
    EXPECT_EQ(machine->hintArrow->position(), kParked);
    // Nothing reacts any more.
    const int boxOpen = machine->isBoxOpen;
    tap(kDoorShut);
    tap(kDoorOpen);
    tap(kSwitch);
    tap(kBox);
    EXPECT_EQ(machine->isMachineOn, 0);
    EXPECT_EQ(machine->isBoxOpen, boxOpen);
    game.run("tap 946 630\nwait 0.55");
    EXPECT_NE(game.runningLayer<RopeView>(), nullptr);
}

// Whichever way the child leaves mid-wash, no loop of this scene plays on in the next one.
TEST_F(MachineViewTest, LeavingMidWashLeavesNoLoopPlaying) {
    struct Case {
        const char* way;
        float settle;
        bool (*arrived)(FrontRun&);
    };
    const Case cases[] = {
        {"tap 820 630", 0.55f, [](FrontRun& g) { return g.runningLayer<ClothView>() != nullptr; }},
        {"tap 946 630", 0.55f, [](FrontRun& g) { return g.runningLayer<RopeView>() != nullptr; }},
        {"tap 70 630\nwait 0.5\ntap 70 520", 0.55f,
         [](FrontRun& g) { return g.runningLayer<LevelScreen>() != nullptr; }},
        {"back", 0.05f, [](FrontRun& g) { return g.runningLayer<LevelScreen>() != nullptr; }},
    };
    for (const Case& c : cases) {
        machine = game.enter<MachineView>();
        readyToLoad();
        load(M::kColorLoad);
        tap(kDoorOpen);
        tap(kBox);
        drag({870, 497}, kSpot);
        tap(kSpot);  // pouring
        EXPECT_THAT(loops(), ElementsAre("Powder Pouring.m4a")) << c.way;
        game.run(waitText(M::kPourSeconds + 0.1f));
        tap(kSwitch);
        game.run("drag 341 510 350 510 2");  // the knob's ratchet
        EXPECT_THAT(loops(), ElementsAre("Washing Machine Working.m4a", "turner.m4a")) << c.way;
        game.run(c.way);
        game.run("wait " + std::to_string(c.settle));
        EXPECT_TRUE(c.arrived(game)) << c.way;
        EXPECT_THAT(loops(), IsEmpty()) << c.way;
    }
}

// Away in the background the run stands still, sound and all, and goes on when the game is back.
TEST_F(MachineViewTest, TheRunPausesInTheBackground) {
    readyToLoad();
    load(M::kColorLoad);
    powderIn(M::kColorLoad);
    tap(kSwitch);
    game.run(waitText(3 * kTick + 0.05f));
    EXPECT_EQ(machine->washTick, 3);
    game.run("background\nwait 5");
    EXPECT_EQ(machine->washTick, 3);
    EXPECT_EQ(game.runner().platform().audio().effects().back().state,
              scenekit::RecordingAudioEngine::State::Paused);
    game.run("foreground\nsurface-recreated\n" + waitText(kTick));
    EXPECT_EQ(machine->washTick, 4);
    EXPECT_THAT(loops(), ElementsAre("Washing Machine Working.m4a"));
}

// Under the banner squeeze every touch lands where the thing shows: plug, door, clothes, bottle,
// knob.
TEST_F(MachineViewTest, SqueezedLayerStillPlugsLoadsPoursAndTurns) {
    game.run("banner 49\nwait 0.6");
    afterIntro();
    const float k = 0.49f;
    auto shown = [k](Vec2 p) { return Vec2(p.x, p.y * k); };
    game.run("drag " + pointText(shown({588, 630})) + " " + pointText(shown({423, 640})) + " 8");
    ASSERT_EQ(machine->plugState, M::kPluggedIn);
    tap(shown(kDoorShut));
    ASSERT_EQ(machine->isDoorOpen, 1);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < M::kColorCount; ++i)
            if (machine->colorClothState[i] == M::kDirtyInBasket) {
                drag(shown(machine->colorCloth[i]->position()), shown(kDrum));
                game.run("wait 0.25");
            }
    ASSERT_TRUE(machine->allInState(M::kColorLoad, M::kDirtyInDrum));
    tap(shown(kDoorOpen));
    tap(shown(kBox));
    drag(shown({870, 497}), shown(kBox));
    ASSERT_EQ(machine->colorPowderState, M::kBottleOnSpot);
    tap(shown(kSpot));
    game.run(kAfterPour);
    tap(shown(kSwitch));
    ASSERT_EQ(machine->isMachineOn, 1);
    game.run("down " + pointText(shown({341, 510})) + "\nmove " + pointText(shown({341, 510})));
    EXPECT_NEAR(machine->knob->rotation(), 20, 3);
}

// Powder poured with the door still open (the box does not wait for the door): the arrow points
// at what reacts next, the open door, and only once it is shut at the switch, with its prompt.
TEST_F(MachineViewTest, PouredBeforeTheDoorIsShutTheArrowAsksForTheDoorFirst) {
    readyToLoad();
    load(M::kColorLoad);
    pourColourPowder();
    ASSERT_EQ(machine->colorWashState, M::kPowderIn);
    ASSERT_EQ(machine->isDoorOpen, 1);
    game.takeEvents();
    tap(kBox);  // closed
    EXPECT_EQ(machine->isBoxOpen, 0);
    EXPECT_TRUE(arrowNear(kCloseDoorArrow));  // the door
    EXPECT_THAT(game.takeQuietEvents(), Not(Contains("effect play Switch on machine.m4a loop=0")));
    tap(kDoorOpen);  // shut
    EXPECT_EQ(machine->isDoorOpen, 0);
    EXPECT_TRUE(arrowNear({402, 528}));  // the switch
    EXPECT_THAT(game.takeQuietEvents(), Contains("effect play Switch on machine.m4a loop=0"));
}

// Shut first with the powder in and the box still open: the box is next, then the switch.
TEST_F(MachineViewTest, ShutWithTheBoxStillOpenTheArrowAsksForTheBox) {
    readyToLoad();
    load(M::kColorLoad);
    pourColourPowder();
    tap(kDoorOpen);                      // shut, the box still open
    EXPECT_TRUE(arrowNear({512, 567}));  // the box
    tap(kBox);
    EXPECT_TRUE(arrowNear({402, 528}));
}

// Two fingers: the second one starts nothing while the first holds a cloth, which the first then
// carries into the drum (the second finger's moves and lift: tests/scenes/Held).
TEST_F(MachineViewTest, ASecondFingerStartsNothingWhileSomethingIsHeld) {
    readyToLoad();
    game.run("down " + pointText(machine->colorCloth[0]->position()));
    ASSERT_EQ(machine->dragMode, M::kDragColor);
    const int held = machine->selectedCloth;
    game.run("down " + pointText(machine->whiteCloth[0]->position()) + " 1");
    EXPECT_EQ(machine->dragMode, M::kDragColor);
    EXPECT_EQ(machine->selectedCloth, held);
    game.run("move 300 450\nmove " + pointText(kDrum));
    EXPECT_EQ(machine->colorClothState[held], M::kDirtyInDrum);
    EXPECT_EQ(machine->whiteClothState[0], M::kDirtyInBasket);
    game.run("up 530 280\nup 880 150 1");
    EXPECT_EQ(machine->dragMode, M::kIdle);
}

// Without particle files and without the pouring frames the wash still goes through.
TEST(MachineViewAssets, MissingParticlesAndFramesDoNotStopTheWash) {
    FrontRun game;
    testing_assets::writePackImages(
        game.assets(), {"ClothView_Background.png", "washing_machine_inar view_hiddenTouch.png",
                        "Machine_plug.png", "washing_door close_Touch.png", "washing_button1.png",
                        "washing_boxclose.png", "washing_off.png", "color_dirty_cloth%d.png",
                        "white_dirty_cloth%d.png", "colorsBottle.png", "whiteBottle.png"});
    game.start();
    auto* machine = game.enter<MachineView>();
    ASSERT_NE(machine, nullptr);
    game.run(waitText(M::kClothesShowSeconds + 0.7f) + "\ndrag 588 630 423 640 8\ntap 652 274");
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < M::kColorCount; ++i)
            if (machine->colorClothState[i] == M::kDirtyInBasket)
                game.run("drag " + pointText(machine->colorCloth[i]->position()) +
                         " 530 280 4\nwait 0.25");
    ASSERT_TRUE(machine->allInState(M::kColorLoad, M::kDirtyInDrum));
    game.run("tap 392 273\ntap 505 484\ndrag 870 497 505 484 4\ntap 568 575\n" + kAfterPour);
    EXPECT_EQ(machine->colorWashState, M::kPowderIn);
    game.run("tap 404 465\n" + kAfterRun + "\ntap 404 465\n" + kAfterRun);
    EXPECT_EQ(machine->colorWashState, M::kWashed);
}

}  // namespace
