// SPDX-License-Identifier: MIT
#include "PressView.h"

#include <string>

#include "Carry.h"
#include "ClothTables.h"
#include "GameState.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LevelScreen.h"
#include "LumActions.h"
#include "LumNavigation.h"
#include "LumRandom.h"
#include "LumSound.h"
#include "LumTimer.h"
#include "Numbered.h"
#include "Rub.h"
#include "TouchPick.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"

namespace {

using scenekit::Vec2;

constexpr Vec2 kBoard{575, 250};     // where the cloth being pressed lies
constexpr Vec2 kWaiting{-500, 260};  // clothes not yet brought, left of the screen
constexpr Vec2 kIronHome{630, 610};  // on its rest plate
constexpr Vec2 kIronAnchor{0.17f, 0.12f};
// iron.png is 190 x 130 and its silver sole lies at x 6..182, 10..24 up from its bottom edge;
// iron_Touch.png is the sole's size, so the iron irons only where its sole is drawn.
constexpr scenekit::Size kIronPicture{190, 130};
constexpr Vec2 kSoleMiddleInPicture{94, 17};
// Where an anchor lies in a picture of this size.
constexpr Vec2 anchorIn(scenekit::Size picture, Vec2 anchor) {
    return {picture.width * anchor.x, picture.height * anchor.y};
}
// The sole's middle from the finger holding the iron (the iron's anchor).
constexpr Vec2 kSoleFromFinger = kSoleMiddleInPicture - anchorIn(kIronPicture, kIronAnchor);
constexpr Vec2 kIronTouchHome = kIronHome + kSoleFromFinger;
constexpr Vec2 kSprayHome{347, 600};  // on the shelf
constexpr Vec2 kOverlayGone{100000, 100000};
constexpr float kArriveDelay = 0.1f;
constexpr float kArriveSeconds = 1;
constexpr float kLeaveSeconds = 3;
constexpr float kSprayHomeSeconds = 0.3f;
constexpr float kSprayPuffEvery = 0.3f;
constexpr float kReturnDelay = 1;
constexpr float kNozzleAbove = 75;  // the mist leaves the bottle this far above the finger
constexpr float kSteamAhead = 20;

// Spray hits: foam shows after 100, the smoothing sparkle at the 150th (a release after
// kSprayEnough moves on to the iron).
constexpr int kFoamAfter = 100;
constexpr int kSparkleAfter = 149;

// The foam lies in this box on the board: x in [516, 654), y in [188, 306).
constexpr float kFoamX0 = 516, kFoamX1 = 654, kFoamY0 = 188, kFoamY1 = 306;
constexpr float kFoamShrinkSeconds = 0.5f;

// The indicator jiggles sideways where it points, for each step.
constexpr hint_arrow::Bob kJiggle{{-10, 0}, {10, 0}, 0.2f};
constexpr hint_arrow::Pose kAtSpray{{200, 607}, -90, kJiggle};
constexpr hint_arrow::Pose kAtIron{{857, 650}, 90, kJiggle};      // at the iron's body
constexpr hint_arrow::Pose kAtFold{{kBoard.x, 445}, 0, kJiggle};  // down onto the cloth

// How many taps fold a cloth, by number: the taps before the last show stages 2, 3, ...
struct FoldRow {
    int firstColour, lastColour;
    int firstWhite, lastWhite;
    int taps;
};
// Both ends of a range are included, and the ranges differ by kind: number 9 takes 1 tap when
// coloured but 4 when white.
constexpr std::array<FoldRow, 4> kFolding{{
    {1, 4, 1, 4, 3},
    {5, 8, 5, 9, 4},
    {9, 11, 10, 12, 1},
    {12, 14, 13, 15, 2},
}};

using P = PressView;
using L = layout::Rows<PressView>;
using layout::kCentre;
using layout::kParked;
using layout::kStretch;
using layout::Start;

// clang-format off
constexpr std::array kLayout{
//  member                    file                               design point     anchor       z   scale     start
    L::image(nullptr,        "iron_baground-ipad.png",           {512, 384},      kCentre,     0,  kStretch),
    L::image(&P::iron,       "iron.png",                         kIronHome,       kIronAnchor, 0,  kStretch),
    L::image(&P::ironTouch,  "iron_Touch.png",                   kIronTouchHome,  kCentre,     0,  kStretch, Start::Hidden),
    L::step(&P::fun_CreateColorCloth),
    L::step(&P::fun_CreateWhiteCloth),
    L::particle(&P::smoothParticle,    "PressView_ClothfinishPar.plist", kBoard,     20, kStretch),
    L::particle(&P::finishParticle,    "PressView_Finish1Par.plist",     {512, 384}, 20, kStretch),
    L::particle(&P::clothDoneParticle, "MachineView_clothFinish1.plist", kBoard,     20, kStretch),
    L::particle(&P::ironParticle,      "Iron_Particle5.plist",           kParked,    9,  kStretch),
    L::chrome(),
    L::image(&P::indicator,  "indcator.png",                     kAtSpray.at,     kCentre,     0,  kStretch),
    L::image(&P::sprayButton,"Spray_button.png",                 kSprayHome,      kCentre,     0,  kStretch),
    L::image(&P::sprayMove,  "Spray_Move.png",                   kSprayHome,      kCentre,     5,  kStretch, Start::Hidden),
    L::particle(&P::sprayParticle,     "PressView_SprayParticle.plist",  {348, 675}, 20, kStretch),
    L::step(&P::fun_Create_ClothBubble),
};
// clang-format on

// The two tools the finger carries over the cloth: the iron back to its rest plate in 0.5 s, the
// bottle back to the shelf in 0.3 s (where it then hides behind the one standing there).
// clang-format off
constexpr std::array<carry::Row<PressView>, 2> kTools{{
//   carried as           thing              held z  target   lands  home        flight home
    {PressView::kIronHeld,  &PressView::iron,      10,     nullptr, {},    kIronHome,  {0.5f}},
    {PressView::kSprayHeld, &PressView::sprayMove, 10,     nullptr, {},    kSprayHome, {kSprayHomeSeconds}},
}};
// clang-format on
const carry::Row<PressView>& kIronRow = kTools[0];
const carry::Row<PressView>& kSprayRow = kTools[1];

}  // namespace

// Picture, hit area, crease overlay and folding stage of each kind, by cloth number.
struct PressView::ClothFiles {
    const char* picture;
    const char* touch;
    const char* curve;
    const char* stage;
    const char* kindName;  // for the log
};

namespace {
constexpr PressView::ClothFiles kColourFiles{
    "Press_ColorCloth%d_1.png", "Touch_Press_ColorCloth%d_1.png", "Press_ColorCloth%d_curv.png",
    "Press_ColorCloth%d_%d.png", "coloured"};
constexpr PressView::ClothFiles kWhiteFiles{
    "Press_WhiteCloth%d_1.png", "Touch_Press_WhiteCloth%d_1.png", "Press_WhiteCloth%d_curv.png",
    "Press_WhiteCloth%d_%d.png", "white"};
}  // namespace

std::vector<hint_arrow::Pose> PressView::arrowPoses() {
    return {kAtSpray, kAtIron, kAtFold};
}

bool PressView::init() {
    if (!beginBuild()) return false;
    touchPoint = {};
    heldTool = kNoTool;
    selectedCloth = 0;
    clothKind = kColourCloth;
    isClothSmooth = false;
    foldStage = 2;
    colorBroughtCount = whiteBroughtCount = finishedCount = sprayCount = 0;
    pressPhase = kSprayStep;
    isFoamShown = isFoamCleared = isSprayBurstDone = isSmoothBurstDone = isIronSoundOn = 0;
    navigateId = 0;
    for (int number : gameState().IronColorCloth) scenekit::log("%d", number);

    buildLayout(kLayout);

    pointAt(Aim::Spray);
    return finishWithTouches("Press_View");
}

// Returns 0 for a slot out of range; picture numbers start at 1, so 0 cannot be mistaken for a
// cloth.
int PressView::clothNumber(int kind, int slot) const {
    const auto& numbers = kind == kColourCloth ? colorNumber : whiteNumber;
    return slot >= 0 && slot < kSlots ? numbers[static_cast<std::size_t>(slot)] : 0;
}

// Finds the row whose range for this kind contains the number. Coloured cloth 6 falls in 5 to 8
// and takes 4 taps: three change the picture and the fourth finishes it.
int PressView::foldTaps(int kind, int number) {
    for (const FoldRow& row : kFolding) {
        const int first = kind == kColourCloth ? row.firstColour : row.firstWhite;
        const int last = kind == kColourCloth ? row.lastColour : row.lastWhite;
        if (number >= first && number <= last) return row.taps;
    }
    return 1;  // no folding pictures: the first tap finishes it
}

// Bundles one kind's members so that the other methods need no colour branches. The counters and
// arrays are reached through the bundle, not copied: ++kind.brought in bring changes the view's
// own count even through a const Slots.
PressView::Slots PressView::slots(int kind) {
    if (kind == kColourCloth)
        return {{ClothKind::kColour, colorCloth, {}, {}, isColorOnBoard},
                colorClothTouch,
                colorCurve,
                colorNumber,
                colorBroughtCount,
                kColourFiles};
    return {{ClothKind::kWhite, whiteCloth, {}, {}, isWhiteOnBoard},
            whiteClothTouch,
            whiteCurve,
            whiteNumber,
            whiteBroughtCount,
            kWhiteFiles};
}

void PressView::createCloths(int kind) {
    const Slots k = slots(kind);
    const auto& chosen =
        kind == kColourCloth ? gameState().IronColorCloth : gameState().IronWhiteCloth;
    for (int c = 0; c < kSlots; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Reached without the clothesline's choice (or with a number the board has no picture
        // for), the slot shows the first cloth set's cloth instead, so all six can be pressed.
        const int number = clothToIron(gameState(), kind == kWhiteCloth, c);
        if (number != chosen[i])
            scenekit::log("no %s cloth %d to iron: cloth %d instead", k.files.kindName, chosen[i],
                          number);
        k.number[i] = number;
        LumImage* cloth = addImage(numbered(k.files.picture, number), kWaiting, 1, kStretch);
        cloth->setVisible(false);  // off screen until brought: nothing to draw
        LumImage* touch = addImage(numbered(k.files.touch, number), kWaiting, 0, kStretch);
        touch->setVisible(false);
        LumImage* curve = LumImage::imageAdd(numbered(k.files.curve, number));
        const scenekit::Size size = cloth->contentSize();
        curve->setPosition(size.width / 2, size.height / 2);
        cloth->addChild(curve, 1);
        k.clothes.cloth[i] = cloth;
        k.touch[i] = touch;
        k.curve[i] = curve;
        k.clothes.stateOf(c) = 0;
    }
}

// Brings slot 0 straight away, so the scene opens with a coloured cloth. The white clothes are
// created off screen and wait for fun_ClothSelection.
void PressView::fun_CreateColorCloth() {
    createCloths(kColourCloth);
    clothKind = kColourCloth;
    bring(slots(kColourCloth), 0);
}

void PressView::fun_CreateWhiteCloth() {
    createCloths(kWhiteCloth);
}

// Slides a waiting cloth onto the board and makes it the selected one. The caller sets clothKind
// to the same kind beforehand, because ironAt uses it to find the cloth.
void PressView::bring(const Slots& kind, int slot) {
    const Vec2 board = design_.point(kBoard.x, kBoard.y);
    kind.clothes.at(slot)->setVisible(true);
    // The hidden hit area gets the same delay and move as the picture; otherwise spray and iron
    // would be tested against the place off screen.
    for (LumImage* node : {kind.clothes.at(slot), kind.touch[static_cast<std::size_t>(slot)]})
        node->applyAction(
            LumSequence::applySequence(LumDelayTime::applyDelayTime(kArriveDelay),
                                       LumMoveTo::applyMove(kArriveSeconds, board.x, board.y)));
    kind.clothes.stateOf(slot) = 1;
    // Stage 1 is the picture the cloth arrives with, so the first folding tap shows stage 2.
    foldStage = 2;
    selectedCloth = slot;
    ++kind.brought;
}

// Tosses for a kind, then takes its lowest waiting slot. When one kind has run out the toss is
// overruled, so a kind with nothing left is not chosen while the other still has clothes.
void PressView::fun_ClothSelection() {
    if (colorBroughtCount >= kSlots && whiteBroughtCount >= kSlots) return;  // all six came
    clothKind = (scenekit::random32() & 1u) ? kWhiteCloth : kColourCloth;
    if (colorBroughtCount >= kSlots)
        clothKind = kWhiteCloth;
    else if (whiteBroughtCount >= kSlots)
        clothKind = kColourCloth;
    const Slots kind = slots(clothKind);
    for (int c = 0; c < kSlots; ++c) {
        if (kind.clothes.stateOf(c) != 0) continue;
        bring(kind, c);
        return;
    }
}

// The bubbles are made at scale 0, which keeps them unseen until the spraying starts their action.
// They are reused for later cloths, so they are created just once per scene.
void PressView::fun_Create_ClothBubble() {
    for (LumImage*& bubble : foamBubble) {
        const float x = LumRandom::uniformOpen(kFoamX0, kFoamX1);
        const float y = LumRandom::uniformOpen(kFoamY0, kFoamY1);
        bubble = addImage("Iron_bubble.png", {x, y}, 8, layout::uniform(0));
    }
}

void PressView::fun_ClothBubbleAction() {
    for (LumImage* bubble : foamBubble) {
        // Drawn once: each bubble swells and shrinks at its own spot and pace for ever.
        // One draw at a time: the order of two in one argument list is the compiler's.
        const float y = LumRandom::uniformOpen(kFoamY0, kFoamY1);
        const float x = LumRandom::uniformOpen(kFoamX0, kFoamX1);
        const Vec2 at = design_.point(x, y);
        const float d1 = LumRandom::uniformClosed(1, 1.5f);
        const float d2 = LumRandom::uniformClosed(1, 1.5f);
        const float sx1 = LumRandom::uniformClosed(0.8f, 1.5f);
        const float sy1 = LumRandom::uniformClosed(0.8f, 1.8f);
        const float sx2 = LumRandom::uniformClosed(0.8f, 2.0f);
        const float sy2 = LumRandom::uniformClosed(0.8f, 1.5f);
        bubble->stopAllActions();
        bubble->setOpacity(255);
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumMoveTo::applyMove(0, at.x, at.y),
            LumScaleTo::applyScale(d1, sx1 * design_.sx, sy1 * design_.sy),
            LumScaleTo::applyScale(d2, sx2 * design_.sx, sy2 * design_.sy))));
    }
}

// Stops the endless swelling first, as it would fight the shrink. The bubbles stay as children at
// scale 0, ready for the next cloth.
void PressView::clearFoam() {
    for (LumImage* bubble : foamBubble) {
        bubble->stopAllActions();
        bubble->applyAction(LumScaleTo::applyScale(kFoamShrinkSeconds, 0));
    }
}

void PressView::fun_ArrowAction() {
    hint_arrow::bob(indicator, kJiggle, design_);
}

void PressView::pointAt(Aim aim) {
    hint_arrow::show(indicator,
                     aim == Aim::Spray  ? kAtSpray
                     : aim == Aim::Iron ? kAtIron
                                        : kAtFold,
                     design_);
}

// Restarts the emitter on a 0.3 s timer while the bottle is held, so the mist comes in repeated
// puffs.
void PressView::ResetSprayParticle(float /*dt*/) {
    sprayParticle->resetSystem();
}

void PressView::fun_ReDirect(float /*dt*/) {
    LumNavigation::presentView(LevelScreen::scene());
}

void PressView::pickIron() {
    LumSound::playEffect("Button.mp3");
    heldTool = kIronHeld;
    iron->stopAllActions();
    reorderChild(iron, kIronRow.heldZ);
    hint_arrow::park(indicator, design_);
    ironParticle->resetSystem();  // still parked: it shows once the iron is on the cloth
}

void PressView::pickSpray() {
    LumSound::playEffect("Button.mp3");
    LumSound::playEffect("Single Spray.mp3", true);
    hint_arrow::park(indicator, design_);
    heldTool = kSprayHeld;
    sprayButton->stopAllActions();
    sprayButton->setVisible(false);
    sprayMove->stopAllActions();
    sprayMove->setVisible(true);
    reorderChild(sprayMove, kSprayRow.heldZ);
    LumTimer::LumSchedule(this, &PressView::ResetSprayParticle, kSprayPuffEvery);
}

void PressView::onTouchBegan(Vec2 at) {
    // Each test sees what the one before it left: the iron picked up makes no fold.
    if (pressPhase == kIronStep && touch_pick::hits(iron, at)) pickIron();
    if (heldTool == kNoTool && isClothSmooth) {
        const auto slot = static_cast<std::size_t>(selectedCloth);
        if (touch_pick::hits(colorCloth[slot], at))
            fold(slots(kColourCloth));
        else if (touch_pick::hits(whiteCloth[slot], at))
            fold(slots(kWhiteCloth));
    }
    if (heldTool == kNoTool && pressPhase == kSprayStep && touch_pick::hits(sprayButton, at))
        pickSpray();
}

void PressView::fold(const Slots& kind) {
    LumSound::playEffect("Button.mp3");
    const int number = kind.number[static_cast<std::size_t>(selectedCloth)];
    const int taps =
        foldTaps(kind.clothes.id == ClothKind::kColour ? kColourCloth : kWhiteCloth, number);
    // foldStage counts from 2, so this is the tap's own number, 1 for the first.
    const bool last = foldStage - 1 >= taps;
    if (!last)
        kind.clothes.at(selectedCloth)->imageChange(numbered(kind.files.stage, number, foldStage));
    ++foldStage;
    if (last) finishCloth(kind);
}

void PressView::finishCloth(const Slots& kind) {
    pressPhase = kSprayStep;
    isFoamCleared = isFoamShown = isSmoothBurstDone = 0;
    clothDoneParticle->resetSystem();
    const auto slot = static_cast<std::size_t>(selectedCloth);
    for (LumImage* node : {kind.clothes.at(selectedCloth), kind.touch[slot]}) {
        node->stopAllActions();
        // Hidden once gone, like the clothes still waiting.
        node->applyAction(LumSequence::applySequence(
            LumMoveTo::applyMove(kLeaveSeconds, kParked.x * design_.sx, node->position().y),
            LumHide::create()));
    }
    isClothSmooth = false;
    fun_ClothSelection();
    ++finishedCount;
    if (finishedCount > kLastCloth) {
        LumTimer::LumScheduleOnce(this, &PressView::fun_ReDirect, kReturnDelay);
        finishParticle->resetSystem();
        hint_arrow::park(indicator, design_);
        pressPhase = kNoStep;
    } else {
        pointAt(Aim::Spray);
    }
}

void PressView::sprayAt(Vec2 inLayer) {
    sprayMove->setPosition(inLayer);
    sprayParticle->setPosition(inLayer.x, inLayer.y + kNozzleAbove * design_.sy);
    const Vec2 mist = sprayParticle->position();
    const auto slot = static_cast<std::size_t>(selectedCloth);
    if (colorClothTouch[slot]->boundingBox().containsPoint(mist) ||
        whiteClothTouch[slot]->boundingBox().containsPoint(mist))
        ++sprayCount;
    if (sprayCount > kFoamAfter && once(isFoamShown)) fun_ClothBubbleAction();
    if (sprayCount > kSparkleAfter && once(isSprayBurstDone)) smoothParticle->resetSystem();
}

void PressView::ironAt(Vec2 inLayer) {
    iron->setPosition(inLayer);
    ironTouch->setPosition(inLayer.x + kSoleFromFinger.x * design_.sx,
                           inLayer.y + kSoleFromFinger.y * design_.sy);
    if (clothKind != kColourCloth && clothKind != kWhiteCloth) return;
    const Slots kind = slots(clothKind);
    const auto slot = static_cast<std::size_t>(selectedCloth);
    // The hiss plays once as the iron comes onto the cloth; off it, every effect stops.
    const LoopSound hiss{isIronSoundOn, "iron .mp3", false};
    if (!kind.touch[slot]->boundingBox().intersectsRect(ironTouch->boundingBox())) {
        park(ironParticle);
        ironParticle->setVisible(false);
        hiss.stop();
        return;
    }
    hiss.start();
    ironParticle->setPosition(inLayer.x - kSteamAhead * design_.sx, inLayer.y);
    ironParticle->setVisible(true);
    LumImage* curve = kind.curve[slot];
    const int opacity = curve->opacity();
    if (opacity > kOverlaySmooth) {
        curve->setOpacity(static_cast<std::uint8_t>(opacity - kOverlayStep));
        if (once(isFoamCleared)) clearFoam();
        return;
    }
    if (once(isSmoothBurstDone)) smoothParticle->resetSystem();
    curve->setVisible(false);
    curve->setPosition(kOverlayGone);
    isClothSmooth = true;
}

void PressView::onTouchMoved(Vec2 at) {
    if (heldTool == kSprayHeld)
        sprayAt(at);
    else if (heldTool == kIronHeld)
        ironAt(at);
}

void PressView::releaseIron() {
    LumSound::stopAllEffects();
    isIronSoundOn = 0;  // so the next stroke over the cloth sounds again
    park(ironParticle);
    ironParticle->stopSystem();
    ironParticle->setVisible(false);
    carry::flyHome(iron, design_.point(kIronRow.home), kIronRow.flight);
    carry::flyHome(ironTouch, design_.point(kIronTouchHome), kIronRow.flight);
    heldTool = kNoTool;
    if (isClothSmooth) {
        pressPhase = kNoStep;
        pointAt(Aim::Fold);
    } else if (finishedCount <= kLastCloth && pressPhase == kIronStep) {
        pointAt(Aim::Iron);
    }
}

void PressView::releaseSpray() {
    heldTool = kNoTool;
    LumSound::stopAllEffects();
    const Vec2 home = design_.point(kSprayHome.x, kSprayHome.y);
    sprayMove->stopAllActions();
    sprayMove->applyAction(LumSequence::applySequence(
        LumMoveTo::applyMove(kSprayRow.flight.seconds, home.x, home.y), LumHide::create()));
    sprayButton->stopAllActions();
    sprayButton->applyAction(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(kSprayHomeSeconds), LumShow::create()));
    LumTimer::LumUnschedule(this, &PressView::ResetSprayParticle);
    sprayParticle->stopSystem();
    if (sprayCount < kSprayEnough) {
        pointAt(Aim::Spray);  // the count goes on with the next spray
        return;
    }
    isSprayBurstDone = 0;
    sprayCount = 0;
    pressPhase = kIronStep;
    pointAt(Aim::Iron);
}

void PressView::onRelease() {
    if (heldTool == kIronHeld)
        releaseIron();
    else if (heldTool == kSprayHeld)
        releaseSpray();
}
