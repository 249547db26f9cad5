// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/ClothTables.h"
#include "Classes/DesignSpace.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView2.h"
#include "Classes/TouchPick.h"
#include "tests/scenes/top_point.h"
#include "tests/support/front_run.h"
#include "tests/support/pack_images.h"

namespace {

using fronttest::FrontRun;
using scenekit::Vec2;
using scenetest::pointText;
using scenetest::waitText;
using shelltest::activityCall;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using H = HandWashView2;

// These are whole log entries and are compared as exact text. The ones ending in loop=1 keep
// sounding until something stops them, which is why many tests look for kStopAll as well.
constexpr const char* kButton = "effect play Button.mp3 loop=0";
constexpr const char* kSoapLoop = "effect play Soap 2.mp3 loop=1";
constexpr const char* kBrushLoop = "effect play Brush.m4a loop=1";
constexpr const char* kShowerLoop = "effect play Shower.mp3 loop=1";
constexpr const char* kBeat = "effect play Dhoko.m4a loop=0";
constexpr const char* kStopAll = "effect stop-all";

constexpr Vec2 kBoard{556, 340};
constexpr Vec2 kSoap{215, 620};
constexpr Vec2 kBrush{459, 634};
constexpr Vec2 kBeaterButton{809, 643};
constexpr Vec2 kBeater{596, 269};
constexpr Vec2 kHoseButton{957, 492};
constexpr int kHalfRinse = H::kRinseMoves / 2;
constexpr Vec2 kParked = DesignSpace::kParked;

// Within two points: the arrow bobs and nudges from the frame it is placed.
MATCHER_P(Near, p, "") {
    return std::abs(arg.x - p.x) <= 2 && std::abs(arg.y - p.y) <= 2;
}

// Counts exact matches, so a test can tell one stop of a loop from several, which a plain search
// for the entry could not.
long count(const std::vector<std::string>& events, const std::string& event) {
    return std::count(events.begin(), events.end(), event);
}

// The defaults give a full pack and the second cloth set. SelectedPair counts from 1, so 2 reads
// kClothPairTables[1].
struct Options {
    bool tools = true;  // the soap's picture and the particle files are in the pack
    int selectedPair = 2;
};

class ScrubFixture {
public:
    // The order matters: pictures go into the pack before the game starts, and the cloth tables
    // and the chosen pair are in the game state before the scene is entered, because its build
    // step picks the pile's pictures from them.
    explicit ScrubFixture(const Options& options = {}, const FrontRun::Setup& setup = {})
        : game(setup) {
        // The soap's picture is left out of this list on purpose. It is added further down when
        // tools is true, so a pack without it can be tested.
        testing_assets::writePackImages(
            game.assets(),
            {"hand_Background-ipad_1.png", "powder_bod.png", "hand_brush.png",
             "hand_hit-animatrinp-button.png", "hit_animatrinp_animtion%d.png",
             "water-pipe_button.png", "water-pipe.png", "hand_color_dirty_cloth%d.png",
             "hand_white_dirty_cloth%d.png", "handWash_color_dirty_cloth%d.png",
             "handWash_white_dirty_cloth%d.png", "handWashDirt_color_dirty_cloth%d.png",
             "handWashDirt_white_dirty_cloth%d.png", "down_arrow.png", "soap_bubble.png",
             "indcator.png", "playarea_indicate 2.png"});
        if (options.tools) {
            testing_assets::writePackImages(game.assets(), {"hand_shope.png"});
            fronttest::writeBurstParticles(
                game.assets(), {"particle_betParticle.plist", "spongeBubbles_cont.plist",
                                "HandWash_WaterParticle6.plist", "HandWash_ActionFinish.plist",
                                "PressView_Finish1Par.plist"});
        }
        game.start();
        writeClothTables(gameState());
        gameState().SelectedPair = options.selectedPair;
        // Drops the start-up entries, so the log a test first sees holds just what entering the
        // scene produced.
        game.takeEvents();
        view = game.enter<H>();
    }

    // Puts a finger on the first cloth left on the pile and carries it onto the board.
    void layCloth() {
        const Vec2 home = nextPileCloth();
        game.run("down " + pointText(home) + "\nmove " + pointText(kBoard) + "\nup " +
                 pointText(kBoard));
    }
    Vec2 nextPileCloth() const {
        for (int i = 0; i < H::kClothsPerColour; ++i)
            if (!view->colorTaken[i]) return view->colorCloth[i]->position();
        for (int i = 0; i < H::kClothsPerColour; ++i)
            if (!view->whiteTaken[i]) return view->whiteCloth[i]->position();
        return {0, 0};
    }
    // The tool at `tool` picked, `moves` moves over the board cloth, lifted there.
    void rub(Vec2 tool, int moves) {
        game.run("down " + pointText(tool) + "\nstroke 540 330 580 350 " + std::to_string(moves) +
                 "\nup 580 350");
    }
    void tap(Vec2 p) { game.run("tap " + pointText(p)); }
    void beatEveryTime() {
        tap(kBeaterButton);
        for (int i = 0; i < H::kBeats; ++i) tap(kBeater);
        game.run("wait 0.25");
    }
    // The hose swept `sweeps` times across the board and back, half the rinse moves each way.
    void rinse(int sweeps) {
        game.run("down " + pointText(kHoseButton));
        for (int i = 0; i < sweeps; ++i)
            game.run("stroke 300 560 1000 560 " + std::to_string(kHalfRinse) +
                     "\nstroke 1000 560 300 560 " + std::to_string(kHalfRinse));
        game.run("up 300 560");
    }
    void toRinsing() {
        layCloth();
        rub(kSoap, H::kSoapMoves);
        rub(kBrush, H::kBrushMoves);
        beatEveryTime();
        ASSERT_EQ(view->washPhase, H::kRinsing);
    }
    // A laid cloth sent straight to the rinse with everything but the hose done.
    void skipToRinse() {
        layCloth();
        view->washPhase = H::kRinsing;
        view->boardDirt()->applyAlpha(149);
        std::fill(view->brushBubbleGone.begin(), view->brushBubbleGone.end(), 1);
    }
    int alpha() const { return static_cast<int>(view->boardDirt()->fetchAlpha()); }

    FrontRun game;
    // Points at the scene entered last. A test that enters the scene again must store the new
    // pointer here before using any helper.
    H* view = nullptr;
};

class HandWashView2Test : public ::testing::Test, public ScrubFixture {};

TEST_F(HandWashView2Test, BuildStepSilencesSoakingAndLaysOutThePileOfTheChosenSet) {
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> events = game.takeQuietEvents();
    EXPECT_THAT(events,
                ElementsAre(activityCall("mainScreenFalse"), kStopAll, "scene HandWashView2"));
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(view->boardIndex, -1);
    EXPECT_EQ(view->cleanedCount, 1);
    const std::array<int, 10>& set = kClothPairTables[1];
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->colorCloth[i]->displayName(),
                  "hand_color_dirty_cloth" + std::to_string(set[i]) + ".png");
        EXPECT_EQ(view->whiteBoardCloth[i]->displayName(),
                  "handWash_white_dirty_cloth" + std::to_string(set[5 + i]) + ".png");
        EXPECT_EQ(view->whiteDirt[i]->displayName(),
                  "handWashDirt_white_dirty_cloth" + std::to_string(set[5 + i]) + ".png");
        for (Vec2 home : {view->colorHome[i], view->whiteHome[i]}) {
            EXPECT_GE(home.x, 70);
            EXPECT_LT(home.x, 250);
            EXPECT_GE(home.y, 100);
            EXPECT_LT(home.y, 220);
        }
        EXPECT_EQ(view->colorCloth[i]->position(), view->colorHome[i]);
        for (LumImage* hidden : {view->colorBoardCloth[i], view->colorDirt[i]}) {
            EXPECT_FALSE(hidden->isVisible());
            EXPECT_EQ(hidden->position(), kParked);
        }
        EXPECT_EQ(view->colorDirt[i]->zOrder(), 2);
        EXPECT_EQ(view->colorDirt[i]->fetchAlpha(), 255);
    }
    EXPECT_EQ(view->brushBubblePoints[0], Vec2(423, 467));
    EXPECT_EQ(view->brushBubblePoints[39], Vec2(529, 152));
    EXPECT_EQ(view->brushBubbles[7]->fetchAlpha(), 100);
    EXPECT_EQ(view->soapBubbles[69]->scale(), 0);
    EXPECT_EQ(view->soapBubbles[69]->zOrder(), 12);
    EXPECT_EQ(view->hose->anchorPoint(), Vec2(0.1f, 0.9f));
    EXPECT_TRUE(view->hose->isVisible());  // hanging at the hose button from the start
    EXPECT_FALSE(view->playTarget->isVisible());
    EXPECT_FALSE(view->beater->isVisible());
    EXPECT_THAT(view->hintArrow->position(), Near(Vec2(147, 345)));
    EXPECT_EQ(view->hintArrow->zOrder(), 100);
    EXPECT_TRUE(view->spongeParticle->isActive());  // running, but not drawn
    EXPECT_FALSE(view->spongeParticle->isVisible());
    for (LumParticle* p :
         {view->beatParticle, view->sprayParticle, view->stepParticle, view->finishParticle})
        EXPECT_FALSE(p->isActive());
}

// SelectedPair is only ever 1..4 after mode selection; anything else lays out the first set
// instead of reading past the four.
TEST(HandWashView2SetTest, ASelectedPairOutsideTheFourSetsLaysOutTheFirstSet) {
    // 0 and 5 sit right beside the valid range and catch an off-by-one check, while -3 and 1000
    // lie far outside it. Each value needs its own fixture because the pair is read while the
    // scene is built.
    for (int selected : {0, 5, -3, 1000}) {
        ScrubFixture scrub({true, selected});
        ASSERT_NE(scrub.view, nullptr);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(
                scrub.view->whiteCloth[i]->displayName(),
                "hand_white_dirty_cloth" + std::to_string(kClothPairTables[0][5 + i]) + ".png")
                << selected;
    }
}

TEST_F(HandWashView2Test, TheClothOnTopUnderTheFingerIsPicked) {
    const Vec2 p{150, 150};
    // Clears the pile away from the test point, since the homes lie close together and another
    // cloth could otherwise take the touch.
    for (LumImage* cloth : view->colorCloth) cloth->setPosition(100, 700);
    for (LumImage* cloth : view->whiteCloth) cloth->setPosition(100, 700);
    view->colorCloth[0]->setPosition(p);
    view->whiteCloth[4]->setPosition(p);  // added later: drawn over coloured 0
    game.run("down " + pointText(p));
    EXPECT_EQ(view->boardGroup, H::kWhiteGroup);
    EXPECT_EQ(view->boardIndex, 4);
    // The lift is off the board, so the cloth flies home. Half a second covers that 0.4 s flight
    // before the second half of the test.
    game.run("up " + pointText(p) + "\nwait 0.5");
    // Flown home and re-ordered, coloured 0 is now the later arrival.
    view->colorCloth[0]->stopAllActions();
    // With no flight left to move them, both cloths stay where the test puts them, one over the
    // other at the same point.
    view->whiteCloth[4]->stopAllActions();
    view->whiteCloth[4]->setPosition(p);
    // Moves coloured 0 behind white 4 in order of arrival, so it is drawn on top. The same touch
    // must now answer coloured 0 instead of white 4.
    view->reorderChild(view->colorCloth[0], 1);
    game.run("down " + pointText(p));
    EXPECT_EQ(view->boardGroup, H::kColourGroup);
    EXPECT_EQ(view->boardIndex, 0);
}

TEST_F(HandWashView2Test, ACarriedClothLandsOnTheBoardOrFliesBackTurning) {
    const Vec2 home = view->colorCloth[0]->position();
    // With the other nine cloths out of the way, a touch at this home can find coloured 0 alone.
    for (LumImage* cloth : view->whiteCloth) cloth->setPosition(100, 700);
    for (int i = 1; i < 5; ++i) view->colorCloth[i]->setPosition(100, 700);
    game.takeEvents();
    game.run("down " + pointText(home));
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton));
    EXPECT_EQ(view->dragState, H::kColourCloth);
    // The phase moves on as soon as the cloth is picked up, not when it lands. A drop off the
    // board therefore has to set it back to kPick, as checked below.
    EXPECT_EQ(view->washPhase, H::kSoaping);
    EXPECT_FALSE(view->colorCloth[0]->isVisible());
    EXPECT_EQ(view->colorCloth[0]->position(), kParked);
    // Picking up swaps pictures: the pile cloth is parked and its board version takes over at the
    // very same spot, so the child sees one cloth all along.
    EXPECT_TRUE(view->colorBoardCloth[0]->isVisible());
    EXPECT_EQ(view->colorBoardCloth[0]->position(), home);
    EXPECT_TRUE(view->playAreaMark->isVisible());
    EXPECT_EQ(view->playAreaMark->position(), kBoard);
    EXPECT_EQ(view->hintArrow->position(), kParked);

    // Let go off the board: back to the pile in 0.4 s, a half turn on the way.
    game.run("move 200 500\nup 200 500");
    EXPECT_EQ(view->dragState, H::kIdle);
    EXPECT_EQ(view->washPhase, H::kPick);
    EXPECT_EQ(view->colorBoardCloth[0]->position(), kParked);
    // The swap runs the other way here. The pile picture reappears where the finger let go and
    // flies home from there, instead of jumping back.
    EXPECT_EQ(view->colorCloth[0]->position(), Vec2(200, 500));
    EXPECT_FALSE(view->playAreaMark->isVisible());
    EXPECT_THAT(view->hintArrow->position(), Near(Vec2(147, 345)));
    game.run("wait 0.45");
    EXPECT_THAT(view->colorCloth[0]->position(), Near(home));
    EXPECT_FLOAT_EQ(view->colorCloth[0]->rotation(), 180);
    EXPECT_EQ(view->colorTaken[0], 0);

    // Carried onto the board it lands the moment the boxes meet, at its full size.
    game.run("down " + pointText(home) + "\nframes 5\nmove 400 300");
    // Idle before any lift: the landing itself ends the drag. The finger was at (400, 300), 156
    // points left of the board's centre, and the pictures still settle exactly on kBoard.
    EXPECT_EQ(view->dragState, H::kIdle);
    EXPECT_EQ(view->colorTaken[0], 1);
    for (LumImage* picture : {view->colorBoardCloth[0], view->colorDirt[0]}) {
        EXPECT_EQ(picture->position(), kBoard);
        EXPECT_FLOAT_EQ(picture->scaleX(), 1);
        EXPECT_EQ(picture->zOrder(), H::kClothZ);
    }
    // Cloth and dirt share one z-order, so the later arrival is drawn on top. If the dirt arrived
    // first, the cloth would cover it.
    EXPECT_GT(view->colorDirt[0]->orderOfArrival(), view->colorBoardCloth[0]->orderOfArrival());
    EXPECT_THAT(view->hintArrow->position(), Near(Vec2(221, 485)));
    EXPECT_FLOAT_EQ(view->hintArrow->rotation(), 180);
    EXPECT_EQ(view->playAreaMark->position(), kParked);
    // Lifting the finger now, or touching the board, changes nothing.
    game.run("move 200 500\nup 200 500");
    EXPECT_EQ(view->colorBoardCloth[0]->position(), kBoard);
}

// The board is the target the child sees: with the finger anywhere over it, even the smallest
// cloth (set 2's coloured sock) lands.
TEST(HandWashView2BoardTest, LetGoAnywhereOverTheDrawnBoardEvenASockLands) {
    for (Vec2 over : {Vec2(340, 140), Vec2(770, 140), Vec2(340, 555), Vec2(770, 555)}) {
        // A fresh scene for each corner, because a cloth that has landed is marked as taken and
        // cannot be picked again.
        ScrubFixture scrub;
        H* view = scrub.view;
        // Makes sure the smallest cloth really is the one being carried. If the tables changed,
        // the test would stop here instead of passing with an easier cloth.
        ASSERT_EQ(view->colorBoardCloth[2]->displayName(), "handWash_color_dirty_cloth10.png");
        for (LumImage* cloth : view->whiteCloth) cloth->setPosition(100, 700);
        for (LumImage* cloth : view->colorCloth) cloth->setPosition(100, 700);
        view->colorCloth[2]->setPosition(view->colorHome[2]);
        scrub.game.run("down " + pointText(view->colorHome[2]) + "\nmove " + pointText(over) +
                       "\nup " + pointText(over));
        EXPECT_EQ(view->colorTaken[2], 1) << over.x << "," << over.y;
        EXPECT_EQ(view->colorBoardCloth[2]->position(), kBoard);
    }
}

// The soap caught again on its way home stays drawn over the cloth: the put-back's pending
// reorder leaves a tool in hand alone.
TEST_F(HandWashView2Test, ATakenToolIsDrawnOverTheCloth) {
    layCloth();
    rub(kSoap, 10);
    game.run("wait 0.1");
    const Vec2 caught = view->soapBar->position();
    game.run("down " + pointText(caught));
    ASSERT_EQ(view->dragState, H::kSoap);
    game.run("wait 0.4\nmove 560 340");
    EXPECT_TRUE(touch_pick::drawnOver(view->soapBar, view->boardCloth()));
    EXPECT_TRUE(touch_pick::drawnOver(view->soapBar, view->boardDirt()));
    game.run("up 560 340\nwait 0.4");
    EXPECT_EQ(view->soapBar->zOrder(), 1);  // back under the rest once put down
}

// Each rubbing tool: its counted moves over the cloth; moves beside it count nothing and stop
// its loop; the dirt falls to the tool's floor; the step bursts once and the arrow moves on.
TEST_F(HandWashView2Test, SoapAndBrushEachNeedTwoHundredMovesOverTheCloth) {
    struct Tool {
        Vec2 at;
        const char* loop;
        int H::*count;
        int goal;  // moves over the cloth
        int phaseAfter;
        int dirtFloor;
        Vec2 arrow;      // at the tool while its step lasts
        Vec2 nextArrow;  // at the next tool
    };
    layCloth();
    for (const Tool& t : {Tool{kSoap,
                               kSoapLoop,
                               &H::soapCount,
                               H::kSoapMoves,
                               H::kBrushing,
                               231,
                               {221, 485},
                               {479, 488}},
                          Tool{kBrush,
                               kBrushLoop,
                               &H::brushCount,
                               H::kBrushMoves,
                               H::kBeating,
                               199,
                               {479, 488},
                               {765, 502}}}) {
        const int phase = view->washPhase;
        game.takeEvents();
        game.run("down " + pointText(t.at) + "\nstroke 540 330 560 340 150");
        game.run("move 700 700");  // off the cloth
        std::vector<std::string> events = game.takeQuietEvents();
        EXPECT_EQ(count(events, kButton), 1);
        EXPECT_EQ(count(events, t.loop), 1);
        EXPECT_EQ(count(events, kStopAll), 1) << t.loop;
        game.run("stroke 700 700 700 710 5");  // still beside: no count, no more stops
        EXPECT_EQ(view->*t.count, 150) << t.loop;
        EXPECT_EQ(count(game.takeQuietEvents(), kStopAll), 0);
        game.run("stroke 560 340 570 345 " + std::to_string(t.goal - 150 - 1) + "\nup 570 345");
        EXPECT_EQ(view->*t.count, t.goal - 1);
        EXPECT_EQ(view->washPhase, phase);  // one short
        EXPECT_THAT(view->hintArrow->position(), Near(t.arrow));
        game.run("wait 0.3");
        EXPECT_EQ(view->stepParticle->isActive(), false);
        game.run("down " + pointText(t.at) + "\nstroke 560 340 570 345 1");
        EXPECT_EQ(view->washPhase, t.phaseAfter);
        EXPECT_TRUE(view->stepParticle->isActive());
        game.run("wait 0.3\nstroke 560 340 570 345 5");
        EXPECT_FALSE(view->stepParticle->isActive());  // once per step
        EXPECT_EQ(alpha(), t.dirtFloor) << t.loop;
        game.run("up 570 345");
        EXPECT_EQ(view->*t.count, 0);
        EXPECT_THAT(view->hintArrow->position(), Near(t.nextArrow));
        game.run("wait 0.35");
        EXPECT_EQ(view->soapBar->position(), kSoap);
        EXPECT_EQ(view->brush->position(), kBrush);
    }
}

TEST_F(HandWashView2Test, TheLatherStartsOnTheFiftySecondBrushMove) {
    layCloth();
    rub(kSoap, H::kSoapMoves);
    game.run("down " + pointText(kBrush) + "\nstroke 540 330 560 340 51");
    EXPECT_EQ(view->brushBubblesOn, 0);
    EXPECT_EQ(view->brushBubbles[0]->runningActionCount(), 0u);
    game.run("stroke 560 340 561 341 1");
    EXPECT_EQ(view->brushBubblesOn, 1);
    EXPECT_EQ(view->brushCount, 52);
    EXPECT_EQ(view->brushBubbles[0]->runningActionCount(), 1u);
    EXPECT_TRUE(view->spongeParticle->isVisible());
    EXPECT_EQ(view->spongeParticle->position(), Vec2(561, 341));
    game.run("up 561 341");
    EXPECT_FALSE(view->spongeParticle->isVisible());
    EXPECT_EQ(view->spongeParticle->position(), kParked);
}

// A tool is taken only in its own step: earlier and later touches on it do nothing.
TEST_F(HandWashView2Test, ToolsWaitForTheirStep) {
    // Pairs a phase with a tool that does not belong to it. The soap has no entry for kSoaping,
    // nor the brush for kBrushing, since those would be accepted.
    struct Case {
        int phase;
        Vec2 tool;
    };
    layCloth();
    for (const Case& c : {Case{H::kSoaping, kBrush}, Case{H::kSoaping, kHoseButton},
                          Case{H::kBrushing, kSoap}, Case{H::kBrushing, kBeaterButton},
                          Case{H::kBeating, kBrush}, Case{H::kBeating, kHoseButton},
                          Case{H::kRinsing, kSoap}, Case{H::kRinsing, kBeaterButton}}) {
        // Setting the phase by hand tests the touch rule alone, without washing the cloth through
        // each step first.
        view->washPhase = c.phase;
        game.takeEvents();
        game.run("down " + pointText(c.tool) + "\nstroke 540 330 560 340 3\nup 560 340");
        // Not even the button sound may be heard, since a tool that is really taken plays it at
        // once.
        EXPECT_THAT(game.takeQuietEvents(), IsEmpty()) << c.phase;
        EXPECT_EQ(view->dragState, H::kIdle);
        EXPECT_TRUE(view->beaterButton->isVisible());
    }
}

TEST_F(HandWashView2Test, FiveBeatsFadeLatherAndDirtThenTheBeaterGivesWay) {
    struct Beat {
        int latherGone;  // bubbles 0..N-1
        int dirt;
    };
    layCloth();
    rub(kSoap, H::kSoapMoves);
    rub(kBrush, H::kBrushMoves);
    game.takeEvents();
    tap(kBeater);  // the beater is not out yet
    EXPECT_EQ(view->beatCount, 0);
    tap(kBeaterButton);
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton));
    EXPECT_FALSE(view->beaterButton->isVisible());
    EXPECT_EQ(view->beater->position(), kBeater);
    EXPECT_THAT(view->hintArrow->position(), Near(Vec2(790, 269)));
    EXPECT_FLOAT_EQ(view->hintArrow->rotation(), 90);
    int beat = 0;
    for (const Beat& b :
         {Beat{5, 189}, Beat{10, 179}, Beat{20, 169}, Beat{30, 159}, Beat{35, 149}}) {
        ++beat;
        tap(kBeater);
        EXPECT_EQ(view->beatCount, beat);
        EXPECT_EQ(alpha(), b.dirt);
        for (int i = 0; i < 40; ++i) EXPECT_EQ(view->brushBubbleGone[i], i < b.latherGone) << i;
        EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kBeat));
        if (beat < H::kBeats) game.run("wait 0.25");
    }
    EXPECT_THAT(view->hintArrow->position(), Near(Vec2(952, 342)));
    EXPECT_TRUE(view->stepParticle->isActive());
    tap(kBeater);  // one beat more does nothing
    EXPECT_EQ(view->beatCount, H::kBeats);
    EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
    EXPECT_EQ(view->washPhase, H::kBeating);
    game.run("wait 0.2");
    EXPECT_EQ(view->washPhase, H::kRinsing);
    EXPECT_FALSE(view->beater->isVisible());
    EXPECT_EQ(view->beater->position(), kParked);
    EXPECT_TRUE(view->beaterButton->isVisible());
    EXPECT_TRUE(view->beatParticle->isActive());
    EXPECT_EQ(view->beatParticle->position(), kBoard);
}

// Put down too early, the hose points the arrow back at itself and keeps what was counted; the
// cloth goes only when the hose is put down with everything done.
TEST_F(HandWashView2Test, TheHoseAcceptsTheClothOnlyWhenItIsPutDownWithEverythingDone) {
    struct Case {
        const char* what;
        int unwashedBubble;  // -1: all washed
        int unwashedLather;  // -1: 0..19 all gone
        int moves;
        int dirt;
        bool accepted;
    };
    constexpr int kRinse = H::kRinseMoves;
    constexpr int kClean = H::kCleanDirt;
    for (const Case& c : {Case{"all done", -1, -1, kRinse, kClean, true},
                          Case{"a foam bubble left", 69, -1, kRinse, 5, false},
                          Case{"lather 19 left", -1, 19, kRinse, 5, false},
                          Case{"lather 20 does not count", -1, 20, kRinse, 5, true},
                          Case{"a move short", -1, -1, kRinse - 1, 5, false},
                          Case{"dirt over clean", -1, -1, kRinse, kClean + 1, false}}) {
        skipToRinse();
        LumImage* cloth = view->boardCloth();
        const int cleaned = view->cleanedCount;
        game.takeEvents();
        game.run("down " + pointText(kHoseButton));
        EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kButton, kShowerLoop)) << c.what;
        view->bubbleWashed.fill(1);
        if (c.unwashedBubble >= 0) view->bubbleWashed[c.unwashedBubble] = 0;
        std::fill(view->brushBubbleGone.begin(), view->brushBubbleGone.end(), 1);
        if (c.unwashedLather >= 0) view->brushBubbleGone[c.unwashedLather] = 0;
        view->rinseCount = c.moves;
        view->boardDirt()->applyAlpha(static_cast<float>(c.dirt));
        game.run("up 900 600");
        EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kStopAll)) << c.what;
        EXPECT_EQ(view->dragState, H::kIdle);
        EXPECT_EQ(view->cleanedCount, cleaned + (c.accepted ? 1 : 0)) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(view->washPhase, H::kRinsing) << c.what;
            EXPECT_EQ(view->rinseCount, c.moves);
            EXPECT_THAT(view->hintArrow->position(), Near(Vec2(952, 342)));
            game.run("wait 0.35");
            EXPECT_TRUE(view->hoseButton->isVisible());  // and can be taken again
            game.run("down " + pointText(Vec2(936, 471)));
            EXPECT_EQ(view->dragState, H::kHose) << c.what;
            view->bubbleWashed.fill(1);
            std::fill(view->brushBubbleGone.begin(), view->brushBubbleGone.end(), 1);
            view->rinseCount = H::kRinseMoves;
            view->boardDirt()->applyAlpha(5);
            game.run("up 900 600");
            EXPECT_EQ(view->cleanedCount, cleaned + 1) << c.what;
        }
        EXPECT_EQ(view->washPhase, H::kPick);
        EXPECT_EQ(view->rinseCount, 0);
        EXPECT_EQ(view->beatCount, 0);
        EXPECT_THAT(view->hintArrow->position(), Near(Vec2(147, 345)));
        EXPECT_FLOAT_EQ(view->hintArrow->rotation(), 0);
        const float y = cloth->position().y;
        game.run(waitText(H::kSlideOffSeconds / 2));
        EXPECT_GT(cloth->position().x, 556);
        game.run(waitText(H::kSlideOffSeconds / 2 + 0.1f));
        EXPECT_EQ(cloth->position(), Vec2(10000, y));  // slid off to the right
        game.run("wait 0.35");
        EXPECT_EQ(view->hose->position(), kParked);
        EXPECT_FALSE(view->hose->isVisible());
    }
}

// The real hose: sweeping washes the foam away; the rinse burst comes once the foam, the lather
// and the rinse's moves are done, whatever the dirt, and only once per cloth.
TEST_F(HandWashView2Test, RinsingWashesTheFoamAwayAndBurstsOnce) {
    toRinsing();
    game.run("down " + pointText(kHoseButton) + "\nstroke 300 560 1000 560 " +
             std::to_string(kHalfRinse));
    EXPECT_EQ(view->rinseCount, kHalfRinse);
    EXPECT_GT(std::count(view->bubbleWashed.begin(), view->bubbleWashed.end(), 1), 0);
    EXPECT_EQ(view->hose->position(), Vec2(1000, 560));
    EXPECT_EQ(view->sprayParticle->position(), Vec2(963, 607));
    game.run("stroke 1000 700 1000 700 1");  // held high: the hose stays at its lowest height
    EXPECT_EQ(view->hose->position(), Vec2(1000, 560));
    game.run("stroke 1000 560 300 560 " + std::to_string(H::kRinseMoves - kHalfRinse));
    EXPECT_EQ(view->rinseDone, 1);
    EXPECT_TRUE(view->stepParticle->isActive());
    game.run("wait 0.3\nstroke 300 560 500 560 20");
    EXPECT_FALSE(view->stepParticle->isActive());
    EXPECT_EQ(alpha(), 5);
    game.run("up 500 560");
    EXPECT_EQ(view->cleanedCount, 2);
}

TEST_F(HandWashView2Test, AfterTheTenthClothTheFinishBurstsOnceAndThePileRests) {
    for (int cloth = 0; cloth < 2 * H::kClothsPerColour; ++cloth) {
        skipToRinse();
        game.run("down " + pointText(kHoseButton));
        view->bubbleWashed.fill(1);
        view->rinseCount = 300;
        view->boardDirt()->applyAlpha(5);
        game.run("up 900 600");
        EXPECT_EQ(view->finishParticle->isActive(), cloth == 9) << cloth;
        game.run("wait 0.35");
    }
    EXPECT_EQ(view->cleanedCount, 11);
    EXPECT_EQ(view->hintArrow->position(), kParked);
    game.run("wait 3.1");
    game.takeEvents();
    for (Vec2 home : view->colorHome) tap(home);
    for (Vec2 home : view->whiteHome) tap(home);
    EXPECT_THAT(game.takeQuietEvents(), IsEmpty());
    EXPECT_EQ(view->dragState, H::kIdle);
    EXPECT_FALSE(view->finishParticle->isActive());
}

// A second finger neither takes nor drops anything; a cancelled finger puts the tool back.
TEST_F(HandWashView2Test, OnlyTheFingerHoldingATool) {
    layCloth();
    // The last number is the finger's id. Finger 0 takes the soap and carries it onto the cloth,
    // which already counts as the first move.
    game.run("down " + pointText(kSoap) + " 0\nmove 550 340 0");
    EXPECT_EQ(view->dragState, H::kSoap);
    game.run("down 600 500 1\nmove 700 700 1\nup 700 700 1");
    EXPECT_EQ(view->dragState, H::kSoap);
    EXPECT_EQ(view->soapBar->position(), Vec2(550, 340));
    EXPECT_EQ(view->soapSoundOn, 1);
    game.run("move 551 341 0");
    // Two moves by finger 0 and none from finger 1, although that finger moved as well while the
    // soap was held.
    EXPECT_EQ(view->soapCount, 2);
    game.takeEvents();
    scenekit::Touch lifted(0, {551, 427}, {551, 341});
    // The cancel is handed straight to the scene with the id of the holding finger. It has to do
    // what a lift does: drop the tool, clear the sound flag and stop the loop.
    view->touchesCancelled({&lifted});
    EXPECT_EQ(view->dragState, H::kIdle);
    EXPECT_EQ(view->soapSoundOn, 0);
    EXPECT_THAT(game.takeEvents(), Contains(kStopAll));
    game.run("up 551 341 0");  // the engine's later lift is nothing new
    EXPECT_EQ(view->dragState, H::kIdle);
}

// Background and a lost GL context while the hose sprays: the loop pauses and comes back with
// the game, and the lift still puts everything away.
TEST_F(HandWashView2Test, LeavingTheAppMidRinseLeavesNothingStuck) {
    skipToRinse();
    game.run("down " + pointText(kHoseButton) + "\nstroke 300 560 500 560 5");
    game.takeEvents();
    game.run("background\nforeground\nsurface-recreated\nstroke 500 560 600 560 5");
    const std::vector<std::string> events = game.takeQuietEvents();
    EXPECT_THAT(events, Contains("effect pause-all"));
    EXPECT_THAT(events, Contains("effect resume-all"));
    // Five moves before the break and five after it, in the same drag. The count carries on and
    // the hose is still in hand, with no new touch needed.
    EXPECT_EQ(view->rinseCount, 10);
    game.run("up 600 560");
    EXPECT_THAT(game.takeQuietEvents(), ElementsAre(kStopAll));
    EXPECT_EQ(view->dragState, H::kIdle);
    EXPECT_EQ(view->showerSoundOn, 0);
}

// Leaving with a loop running: the next screen's build step ends it, whichever way out.
TEST_F(HandWashView2Test, NoLoopOutlivesTheScene) {
    struct Way {
        const char* input;
        const char* scene;
    };
    // The first two ways out press a button with finger 1, because finger 0 is still holding the
    // hose. The third is the back key.
    for (const Way& w : {Way{"down 946 90 1\nup 946 90 1\nwait 0.6", "scene RopeView"},
                         Way{"down 820 90 1\nup 820 90 1\nwait 0.6", "scene HandWashView"},
                         Way{"back", "scene LevelScreen"}}) {
        // The previous pass left the scene, so the old pointer must not be used again. The fresh
        // scene also brings back a full pile.
        view = game.enter<H>();
        skipToRinse();
        game.run("down " + pointText(kHoseButton) + " 0");
        game.takeEvents();
        game.run(w.input);
        std::vector<std::string> events = game.takeQuietEvents();
        const auto entered = std::find(events.begin(), events.end(), w.scene);
        ASSERT_NE(entered, events.end()) << w.input;
        // Searches just the entries before the new scene's own. Finding none returns entered, so a
        // stop that comes too late fails as well.
        EXPECT_NE(std::find(events.begin(), entered, kStopAll), entered) << w.input;
        // Finger 0 is lifted after its scene has gone. The new screen must cope with this stray
        // lift, and the finger is free for the next pass.
        game.run("up 600 560 0");
    }
}

// Squeezed under the banner, the pile, the board and the tools are where the child sees them.
TEST(HandWashView2BannerTest, UnderTheBannerSqueezeTouchesHitWhatIsDrawn) {
    ScrubFixture scrub;
    scrub.game.run("banner 49\nwait 0.6");  // the layer now draws at half height
    H* view = scrub.view;
    // Turns a point of the layer into where it shows on the squeezed screen. The soap at (215,
    // 620) is seen, and must be touched, at (215, 310).
    auto seen = [](Vec2 p) { return Vec2(p.x, p.y * 0.5f); };
    const Vec2 home = view->colorCloth[0]->position();
    for (LumImage* cloth : view->whiteCloth) cloth->setPosition(100, 700);
    for (int i = 1; i < 5; ++i) view->colorCloth[i]->setPosition(100, 700);
    scrub.game.run("down " + pointText(seen(home)) + "\nmove " + pointText(seen({556, 340})));
    EXPECT_EQ(view->colorTaken[0], 1);
    scrub.game.run("up " + pointText(seen({556, 340})) + "\ndown " + pointText(seen(kSoap)) +
                   "\nmove " + pointText(seen({556, 340})));
    EXPECT_EQ(view->dragState, H::kSoap);
    // The finger is at (556, 170) on the screen, yet the soap is at (556, 340) in the layer's own
    // points, so the touch was converted back before use.
    EXPECT_EQ(view->soapBar->position(), Vec2(556, 340));
    EXPECT_EQ(view->soapCount, 1);
}

// Without the soap's picture and the particle files the board still works; nothing is drawn
// for them and nothing breaks.
TEST(HandWashView2MissingTest, MissingArtShowsNothingAndPlayGoesOn) {
    ScrubFixture scrub({false, 2});
    ASSERT_NE(scrub.view, nullptr);
    scrub.layCloth();
    EXPECT_EQ(scrub.view->washPhase, H::kSoaping);
    scrub.rub(kSoap, 10);  // an empty picture takes no touch
    EXPECT_EQ(scrub.view->dragState, H::kIdle);
    EXPECT_EQ(scrub.view->soapCount, 0);
    scrub.view->washPhase = H::kBrushing;
    scrub.rub(kBrush, 200);
    EXPECT_EQ(scrub.view->washPhase, H::kBeating);
    scrub.beatEveryTime();
    EXPECT_EQ(scrub.view->washPhase, H::kRinsing);
}

}  // namespace
