// SPDX-License-Identifier: MIT
#include "HandWashView.h"

#include <string>

#include "Carry.h"
#include "GameState.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumFrameAnimation.h"
#include "LumRandom.h"
#include "LumSound.h"
#include "LumString.h"
#include "LumTimer.h"
#include "Numbered.h"
#include "Rub.h"
#include "TouchPick.h"
#include "scenekit/actions/actions.h"

namespace {

// Runs the hand-wash scene through washStep: in 1 the clothes are dragged into the tub, in 2 the
// powder box is carried there and tapped to pour, in 3 the tap fills the tub and a finger rubs the
// water. A touch sets dragState, which selects the kCarries row that moves and lands the held
// thing; onRelease uses the same state to send home what did not land. Shutting the tap on nearly
// full water sets tubReady, without which rubbing shows no effects and cannot finish. One-off
// steps are guarded by flags such as powderPoured and clothesSunk.
constexpr scenekit::Vec2 kPowderHome{608, 505};
// Shared by the resting box and the pouring animation, so the animation appears exactly where the
// hidden box lay.
constexpr scenekit::Vec2 kPowderOnTub{807, 325};
constexpr scenekit::Vec2 kPuffPoint{792, 300};
constexpr scenekit::Vec2 kStreamPoint{820, 287};
// On the full water, where a rub counts: centred above it, a rub at its middle missed the water.
constexpr scenekit::Vec2 kStirHintPoint{774, 252};
constexpr scenekit::Vec2 kSplashPoints[HandWashView::kSplashCount] = {
    {695, 287}, {768, 303}, {762, 257}, {830, 284}};
// A share of the scale that openTap raises the water to, so it holds for any window height.
constexpr float kFullEnough = 0.9f;  // of the water's full height

// The hint arrow bobs down and up about where it points.
constexpr hint_arrow::Bob kArrowBob{{0, -10}, {0, 10}, 0.3f};
constexpr hint_arrow::Pose kArrowAtClothes{{230, 348}, 0, kArrowBob};
constexpr hint_arrow::Pose kArrowAtTub{{750, 417}, 0, kArrowBob};
constexpr hint_arrow::Pose kArrowAtPowder{{602, 652}, 0, kArrowBob};
// At the tap's handle from its left: above the tap it lay over the next button.
constexpr hint_arrow::Pose kArrowAtTap{{820, 470}, -90, {{-10, 0}, {0, 0}, 0.3f}};
// The box waits on the tub to be tapped.
constexpr hint_arrow::Pose kArrowAtPowderOnTub{{807, 430}, 0, kArrowBob};

using L = layout::Rows<HandWashView>;
using layout::axis;
using layout::kCentre;
using layout::kParked;
using layout::kStretch;
using layout::Start;
using H = HandWashView;
// Hit areas as big as the pictures the child sees, while their points stay where the flights and
// the arrows expect them: the tub's zone is the band over the rim (under the arrow) and the whole
// tub below it, the tap's covers handle and spout.
constexpr layout::Vec2 kTubZoneAnchor{0.57f, 0.87f};
constexpr layout::Vec2 kTapAreaAnchor{0.5f, 0.74f};

// clang-format off
constexpr std::array kLayout{
//  member                 file                               design point       anchor      z   scale             start
    L::step(&H::drawTubSlots),
    L::image(&H::background, "hand_Background-ipad_1.png",      {512, 384},        kCentre,    0,  kStretch),
    L::image(&H::powderBox,  "hand_POWDER-BTN.png",             kPowderHome,       kCentre,    1,  kStretch),
    L::image(&H::powderPour, "powder_ANI1.png",                 kParked,           kCentre,    10, kStretch),
    L::image(&H::tapSprite,  "water cock1.png",                 {898, 421},        kCentre,    5,  kStretch),
    L::image(&H::tapHitArea, "HandWash_TapTouch.png",           {898, 466},        kTapAreaAnchor, 6, axis(2, 2),    Start::Hidden),
    L::image(&H::tubBack,    "hand_plastic-water-basket1.png",  {771, 176},        kCentre,    1,  kStretch),
    L::image(&H::tubFront,   "hand_plastic-water-basket2.png",  {771, 176},        kCentre,    3,  kStretch),
    L::step(&H::fun_createColorCloth),
    L::step(&H::fun_createWhiteCloth),
    L::image(&H::tubTarget,  "HandWash_TubTouch.png",           {791, 340},        kTubZoneAnchor, 1, axis(3, 1),    Start::Hidden),
    L::image(&H::waterStream,"WaterDrop_Animation1.png",        kParked,           kCentre,    2,  kStretch),
    L::image(&H::waterLevel, "basket_water.png",                {770, 232},        {0.5f, 0},  2,  axis(0.95f, 0)),
    L::step(&H::fun_createBubble),
    L::image(&H::hintArrow,  "down_arrow 3.png",                kArrowAtClothes.at, kCentre,    11, kStretch),
    L::chrome(),
    L::step(&H::fun_createWaterDrops),
    L::image(&H::stirHint,   "round.png",                       kParked,           kCentre,    20, axis(0.7f, 0.7f)),
    L::image(&H::tubArrow,   "BAsket_arrow.png",                {862, 320},        kCentre,    11, axis(0.7f, 0.7f), Start::Hidden),
    L::step(&H::fun_CreateWaterAnimations),
    L::particle(&H::tubPuff,        "MachineView_clothFinish1.plist", kParked,     15, kStretch),
    L::particle(&H::sparkle,        "PressView_ClothfinishPar.plist", {760, 285},  15, kStretch),
    L::particle(&H::finishParticle, "PressView_Finish1Par.plist",     {512, 384},  15, kStretch),
    L::bubbles(),
};
// clang-format on

}  // namespace

// clang-format off
const std::array<carry::Row<HandWashView>, 3> HandWashView::kCarries{{
//   carried as       thing          held z  target          landing               home          flight home
    {HandWashView::kColourCloth, nullptr,       10,     &HandWashView::tubTarget,  &HandWashView::dropCloth,        {},           {0.3f}},
    {HandWashView::kWhiteCloth,  nullptr,       10,     &HandWashView::tubTarget,  &HandWashView::dropCloth,        {},           {0.3f}},
    {HandWashView::kPowderBox,   &HandWashView::powderBox, 10,     &HandWashView::tubTarget,  &HandWashView::placePowderBox,   kPowderHome,  {0.5f, 0, 0, false}},
}};
// clang-format on

std::vector<hint_arrow::Pose> HandWashView::arrowPoses() {
    // These are the poses that moveArrowTo is given in this scene; a new one belongs here too, or
    // the list no longer covers every place of the arrow.
    return {kArrowAtClothes, kArrowAtTub, kArrowAtPowder, kArrowAtTap, kArrowAtPowderOnTub};
}

bool HandWashView::init() {
    if (!beginBuild()) return false;
    navigateId = 0;
    washStep = 1;

    // Creates the nodes that the rest of init animates. Within the layout the order matters as
    // well, since its steps and images are built row by row.
    buildLayout(kLayout);

    // The stream's loop starts here and keeps running while the stream is parked; openTap and
    // closeTap only move it into and out of sight.
    waterStream->applyAction(LumRepeatForever::applyRepeatForever(
        LumFrameAnimation::applyFrame(0.05f, numberedFrames("WaterDrop_Animation%d.png", 1, 12))));
    fun_arrowAction();
    // Absolute angles: the rock stays centred on upright whatever it started from.
    tubArrow->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        scenekit::RotateTo::create(0.2f, -4), scenekit::RotateTo::create(0.2f, 4))));

    return finishWithTouches("HandWash_View");
}

// Ten random resting places in the tub. One pass of neighbour swaps, not a sort: the highest
// slot ends last, so the last cloth lands on top of the heap.
void HandWashView::drawTubSlots() {
    // The slots stay in design units; dropCloth converts them to window points when it uses one.
    for (scenekit::Vec2& slot : tubSlots) {
        slot.x = LumRandom::uniformOpen(750, 800);
        slot.y = LumRandom::uniformOpen(150, 310);
    }
    // Heights 300, 250, 200 become 250, 200, 300: the largest reaches the end, while the others
    // may stay out of order.
    for (std::size_t k = 0; k + 1 < tubSlots.size(); ++k)
        if (tubSlots[k].y > tubSlots[k + 1].y) std::swap(tubSlots[k], tubSlots[k + 1]);
}

// Takes kClothsPerColour entries of the set from firstEntry on, so firstEntry + kClothsPerColour
// must not exceed 10, the length of the set. Position and home are filled in under the same index,
// which pickedIndex later uses for both.
void HandWashView::createCloths(const char* format, int firstEntry,
                                std::array<LumImage*, 5>& cloths,
                                std::array<scenekit::Vec2, 5>& homes) {
    const std::array<int, 10>& pair = gameState().clothPairInPlay();
    for (int i = 0; i < kClothsPerColour; ++i) {
        const int picture = pair[static_cast<std::size_t>(firstEntry + i)];
        const float x = LumRandom::uniformOpen(220, 363);
        const float y = LumRandom::uniformOpen(100, 200);
        LumImage* cloth = addImage(numbered(format, picture), {x, y}, 1, layout::kStretch);
        cloths[static_cast<std::size_t>(i)] = cloth;
        // Read back from the node, so the home is already in window points and clothLetGo passes
        // it on without converting it.
        homes[static_cast<std::size_t>(i)] = cloth->position();
    }
}

void HandWashView::fun_arrowAction() {
    hintArrow->applyRotation(0);
    hint_arrow::bob(hintArrow, kArrowBob, design_);
}

void HandWashView::moveArrowTo(const hint_arrow::Pose& pose) {
    hint_arrow::show(hintArrow, pose, design_);
}

// Compares the current scale with nine tenths of the full one: with sy at 1 the limit is 0.9, with
// sy at 2 it is 1.8. It reads the height of the moment, so the answer can change while the water
// is rising.
bool HandWashView::waterNearlyFull() const {
    return waterLevel->scaleY() >= kFullEnough * design_.sy;
}

// Every dragState but kColourCloth selects the white array, so call this only while a cloth is
// held and before dragState is reset.
LumImage* HandWashView::pickedCloth() const {
    const auto i = static_cast<std::size_t>(pickedIndex);
    return dragState == kColourCloth ? colorCloth[i] : whiteCloth[i];
}

// Gives null when dragState has no row in kCarries, as with kInWater. The cloth rows have no fixed
// node, so for them the picked cloth is looked up.
LumImage* HandWashView::carriedThing() const {
    const carry::Row<HandWashView>* row = carry::carried(kCarries, dragState);
    if (!row) return nullptr;
    return row->node ? this->*row->node : pickedCloth();
}

// --- Clothes into the tub -----------------------------------------------------------------

void HandWashView::dropCloth() {
    // Index, colour and cloth are all read before dragState goes idle, because pickedCloth depends
    // on it. Going idle here also means that the later lift finds nothing to send home.
    const auto i = static_cast<std::size_t>(pickedIndex);
    const bool colour = dragState == kColourCloth;
    LumImage* cloth = pickedCloth();
    dragState = kIdle;
    (colour ? colorInTub : whiteInTub)[i] = 1;

    const scenekit::Vec2 rim = tubTarget->position();
    // The slots are handed out in order by tubCount, which must still be below kTubSlots here. The
    // in-tub flag set above keeps a cloth from being picked again, so each cloth uses up one slot.
    const scenekit::Vec2 slot = design_.point(tubSlots[static_cast<std::size_t>(tubCount)].x,
                                              tubSlots[static_cast<std::size_t>(tubCount)].y);
    // The first move takes as long as the timer set below, so the reorder callback is due when the
    // cloth reaches the rim, before it sinks to its slot.
    cloth->applyAction(LumSequence::applySequence(LumMoveTo::applyMove(0.2f, rim.x, rim.y),
                                                  LumMoveTo::applyMove(0.2f, slot.x, slot.y)));
    ++tubCount;
    if (colour)
        LumTimer::LumScheduleOnce(this, &HandWashView::fun_ColorReOrder, 0.2f);
    else
        LumTimer::LumScheduleOnce(this, &HandWashView::fun_WhiteReOrder, 0.2f);

    if (tubCount < kTubSlots) {
        moveArrowTo(kArrowAtClothes);
    } else {
        // From here on onTouchBegan picks no more clothes and touchPowderBox accepts the box.
        washStep = 2;
        moveArrowTo(kArrowAtPowder);
    }
}

// Puts the cloth at level 1 and the tub's front at 2, so that the front covers the cloth. The puff
// waits parked until now, so it is moved to the tub before it is restarted.
void HandWashView::reorderPicked(LumImage* cloth) {
    reorderChild(cloth, 1);
    reorderChild(tubFront, 2);
    tubPuff->setPosition(design_.point(kPuffPoint.x, kPuffPoint.y));
    tubPuff->resetSystem();
}

// --- Powder -------------------------------------------------------------------------------

void HandWashView::touchPowderBox(scenekit::Vec2 at) {
    // Serves two touches. The first finds powderPlaced at 0 and only picks the box up; a touch
    // after placePowderBox passes both tests below, since powderPoured is still 0, and starts the
    // pour.
    if (!touch_pick::hits(powderBox, at)) return;
    if (powderPoured == 0 && washStep == 2) {
        LumSound::playEffect("Button.mp3");
        dragState = kPowderBox;
        reorderChild(powderBox, 10);
        hint_arrow::park(hintArrow, design_);
        tubArrow->applyHidden(false);
    }
    // The same touch on the box lying on the tub picks it and pours.
    if (powderPlaced == 1 && powderPoured == 0) {
        LumSound::playEffect("Button.mp3");
        tubArrow->applyHidden(true);
        // Runs until fun_powderFinish stops all effects.
        LumSound::playEffect("Powder Pouring.m4a", true);
        powderBox->applyHidden(true);
        powderPour->setPosition(design_.point(kPowderOnTub.x, kPowderOnTub.y));
        powderPour->applyHidden(false);
        powderPour->applyAction(
            LumFrameAnimation::applyFrame(0.1f, numberedFrames("powder_ANI%d.png", 1, 18)));
        // Closes both branches above for good, so the box can be neither picked nor poured again.
        powderPoured = 1;
        // Removes a pending finish first, so that one timer at most is waiting.
        LumTimer::LumUnschedule(this, &HandWashView::fun_powderFinish);
        LumTimer::LumScheduleOnce(this, &HandWashView::fun_powderFinish, kPourSeconds);
    }
}

// The landing of the box's row in kCarries. Going idle ends the carry while the finger is still
// down, so the lift that follows does not fly the box home; powderPlaced makes the next touch on
// the box pour.
void HandWashView::placePowderBox() {
    dragState = kIdle;
    powderBox->setPosition(design_.point(kPowderOnTub.x, kPowderOnTub.y));
    powderPlaced = 1;
    tubArrow->applyHidden(true);
    // Lying on the tub it waits for a tap: the arrow says so rather than pointing nowhere.
    moveArrowTo(kArrowAtPowderOnTub);
}

void HandWashView::letGoPowderBox() {
    dragState = kIdle;
    // Index 2 is the powder box's row, so this must follow any change to the order of kCarries.
    carry::flyHome(powderBox, design_.point(kPowderHome), kCarries[2].flight);
    hintArrow->stopAllActions();
    // With powderPlaced at 1 the touch being released has already started the pour, so the arrows
    // are left as touchPowderBox set them.
    if (powderPlaced == 0) {
        moveArrowTo(kArrowAtPowder);
        tubArrow->applyHidden(true);
    }
}

void HandWashView::fun_powderFinish(float /*dt*/) {
    LumSound::stopAllEffects();
    // A finger may have stayed down through the pour; without this the box could go on following
    // it during the flight home.
    dragState = kIdle;
    reorderChild(powderPour, 1);
    powderPour->applyHidden(true);
    park(powderPour);
    powderBox->applyHidden(false);
    const scenekit::Vec2 home = design_.point(kPowderHome.x, kPowderHome.y);
    powderBox->applyAction(LumMoveTo::applyMove(0.5f, home.x, home.y));
    // Lets onTouchBegan react to the tap.
    washStep = 3;
    moveArrowTo(kArrowAtTap);
    tubPuff->setPosition(design_.point(kPuffPoint.x, kPuffPoint.y));
    tubPuff->resetSystem();
}

// --- Tap and water ------------------------------------------------------------------------

void HandWashView::touchTap() {
    LumSound::playEffect("Tap Openning.m4a");
    if (tapOpen == 0)
        openTap();
    else
        closeTap();
}

// Starts the stream and lets the water grow to full scale. The rise takes kRiseSeconds from any
// starting height, so water left half high climbs more slowly than from empty.
void HandWashView::openTap() {
    const float sx = design_.sx, sy = design_.sy;
    LumSound::playEffect("bucket fill.mp3", true);
    tapOpen = 1;
    tapSprite->imageChange("water cock2.png");
    waterStream->setPosition(design_.point(kStreamPoint.x, kStreamPoint.y));
    // Each opening rises from wherever the last closing left the water; once it is full the
    // arrow goes back to the tap, to shut it.
    waterLevel->applyAction(LumSequence::applySequence(
        LumScaleTo::applyScale(kRiseSeconds, sx, sy),
        scenekit::CallFunc::create(this, [this] { moveArrowTo(kArrowAtTap); })));
    hint_arrow::park(hintArrow, design_);
    // Reads the height before this rise has begun. On the first opening it is 0, so the overflow
    // starts only when the tap is opened again on water of at least nine tenths.
    if (waterNearlyFull()) {  // a full tub runs over
        fun_WaterDropsAction();
        fun_BubbleEffect();
    }
    // Happens on the first opening only; otherwise each reopening would push the clothes further
    // down.
    if (clothesSunk == 0) {
        clothesSunk = 1;
        const float surface = 240 * sy;
        auto sink = [&](LumImage* cloth) {
            // Only clothes above the design height of 240 move: with sy at 1, one at 300 sinks to
            // 250 and one at 230 stays.
            if (cloth->position().y <= surface) return;
            // Ends any earlier move, which would otherwise compete with the sinking for the
            // position.
            cloth->stopAllActions();
            cloth->applyAction(
                LumMoveTo::applyMove(1.0f, cloth->position().x, cloth->position().y - 50 * sy));
        };
        for (LumImage* cloth : colorCloth) sink(cloth);
        for (LumImage* cloth : whiteCloth) sink(cloth);
    }
}

void HandWashView::closeTap() {
    const float sx = design_.sx, sy = design_.sy;
    LumSound::stopAllEffects();
    for (LumImage* drop : overflowDrops) {
        drop->stopAllActions();
        // The end height of -10 lies below the -5 that fun_WaterDropsAction tests, so a drop that
        // has finished this fall starts anew at the next overflow.
        drop->applyAction(LumSequence::applySequence(
            LumMoveTo::applyMove(LumRandom::uniformClosed(1, 2), drop->position().x, -10 * sy),
            LumScaleTo::applyScale(0, sx, 0)));
    }
    tapOpen = 0;
    tapSprite->imageChange("water cock1.png");
    park(waterStream);
    // This also discards the callback that openTap queued after the rise, so a tap shut early does
    // not move the arrow later.
    waterLevel->stopAllActions();  // the water stays where it got to

    if (waterLevel->scaleY() > kFullEnough * sy) {
        // Stays set when the tap is opened again, and both onTouchMoved and onRelease ask for it:
        // full water under a tap that was never shut does not count as ready.
        tubReady = true;
        hint_arrow::park(hintArrow,
                         design_);  // shut on a full tub: the stir hint takes over from the arrow
        fun_StopBubble();
        // The hint and the sparkle come with the first full closing only; later ones just stop the
        // bubbles and park the arrow.
        if (readyCelebrated == 0) {
            stirHint->setPosition(design_.point(kStirHintPoint.x, kStirHintPoint.y));
            stirHint->applyAction(
                LumRepeatForever::applyRepeatForever(LumRotateBy::applyRotate(1.2f, 360)));
            sparkle->resetSystem();
            readyCelebrated = 1;
        }
    } else {
        moveArrowTo(kArrowAtTap);  // open it again
    }
}

// Prepares the overflow drops without showing them: at height scale 0 nothing is visible. The
// anchor at the top edge makes a drop grow downwards from the place where it hangs.
void HandWashView::fun_createWaterDrops() {
    for (int i = 0; i < kDropCount; ++i) {
        const float x = LumRandom::uniformOpen(673, 879);
        const float y = LumRandom::uniformOpen(250, 255);
        LumImage* drop = addImage("waterdrop.png", {x, y}, 15, layout::kStretch);
        drop->setScale(design_.sx, 0);
        drop->applyAnchorPoint(0.5f, 1);
        overflowDrops[static_cast<std::size_t>(i)] = drop;
        // Kept in window points, as startDrop hands it to Place unconverted.
        dropHome[static_cast<std::size_t>(i)] = drop->position();
    }
}

// The three times are drawn once per start, so a drop repeats its own rhythm while its neighbours
// differ. One round lasts from 1 + 1 + 2.1 + 0.5 = 4.6 s to 5 + 3 + 2.1 + 1.5 = 11.6 s, the 2.1 s
// being the fixed pause and stretches. It ends at height 0, so the jump back home is not seen.
void HandWashView::startDrop(int i) {
    const float sx = design_.sx, sy = design_.sy;
    LumImage* drop = overflowDrops[static_cast<std::size_t>(i)];
    drop->stopAllActions();
    const float hang = LumRandom::uniformClosed(1, 5);
    const float swell = LumRandom::uniformClosed(1, 3);
    const float fall = LumRandom::uniformClosed(0.5f, 1.5f);
    drop->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumShow::create(), scenekit::Place::create(dropHome[static_cast<std::size_t>(i)]),
        LumDelayTime::applyDelayTime(hang), LumScaleTo::applyScale(swell, sx, sy),
        LumDelayTime::applyDelayTime(0.1f), LumScaleTo::applyScale(1.0f, sx, 1.2f * sy),
        LumScaleTo::applyScale(0.5f, sx, sy), LumScaleTo::applyScale(0.5f, sx, 1.1f * sy),
        LumMoveTo::applyMove(fall, drop->position().x, -10 * sy),
        LumScaleTo::applyScale(0, sx, 0))));
}

void HandWashView::fun_WaterDropsAction() {
    // The first overflow starts every drop. Later ones restart only those below -5 in design
    // height and leave a drop that is hanging or still falling alone.
    for (int i = 0; i < kDropCount; ++i)
        if (dropsStarted == 0 ||
            overflowDrops[static_cast<std::size_t>(i)]->position().y < -5 * design_.sy)
            startDrop(i);
    dropsStarted = 1;
}

// --- Soap bubbles and splashes ------------------------------------------------------------

void HandWashView::fun_createBubble() {
    // The reference lets the loop store each new node in soakBubbles. Scale 0 keeps the bubbles
    // unseen until startBubble or fun_StopBubble gives them a size.
    for (LumImage*& bubble : soakBubbles) {
        bubble = addImage("Machine_bubble.png", {LumRandom::uniformOpen(661, 885), -5}, 4,
                          layout::kStretch);
        bubble->setScale(0);
    }
}

void HandWashView::startBubble(LumImage* bubble) {
    const float sy = design_.sy;
    startBubblePulse(bubble);
    // Drawn once outside the loop, like the start point, so each bubble repeats its own delay and
    // place.
    const float riseDelay = LumRandom::uniformClosed(0.5f, 5);
    // One draw at a time: the order of two in one argument list is the compiler's.
    const float y = LumRandom::uniformOpen(250, 330);
    const float x = LumRandom::uniformOpen(661, 885);
    const scenekit::Vec2 start = design_.point(x, y);
    // The target x is read now, before Place has run, so it is where the bubble stood before this
    // start; the bubble drifts sideways to it while sinking. Its end at -40 is below the -5 tested
    // in fun_BubbleEffect.
    bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(riseDelay), scenekit::Place::create(start),
        LumFadeIn::applyFadeIn(1), LumMoveBy::applyMove(0.5f, 0, 25 * sy),
        LumEaseBackIn::applyAction(LumMoveTo::applyMove(7, bubble->position().x, -40 * sy)),
        LumFadeOut::applyFadeOut(0.2f))));
}

void HandWashView::fun_BubbleEffect() {
    LoopSound{bubbleSoundOn, "bubbles6.m4a"}.start();
    // As with the drops, the first call starts all bubbles and later calls only those that have
    // sunk to -5 or lower, so one still in view keeps its course.
    for (LumImage* bubble : soakBubbles)
        if (bubblesStarted == 0 || bubble->position().y <= -5 * design_.sy) startBubble(bubble);
    bubblesStarted = 1;
}

void HandWashView::fun_StopBubble() {
    const float s = design_.s, sy = design_.sy;
    LoopSound{bubbleSoundOn, "bubbles6.m4a"}.stop();
    for (LumImage* bubble : soakBubbles) {
        bubble->stopAllActions();
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumRotateBy::applyRotate(2, 360)));
        bubble->applyAction(LumSequence::applySequence(
            LumFadeIn::applyFadeIn(0),
            LumMoveTo::applyMove(LumRandom::uniformClosed(0.1f, 7), bubble->position().x, -40 * sy),
            LumFadeOut::applyFadeOut(0.2f)));
        // Both sizes are drawn independently, so the second may be the larger one; with s at 1
        // each lies between 0.2 and 0.8.
        const float grow = s * LumRandom::uniformClosed(0.2f, 0.8f);
        const float shrink = s * LumRandom::uniformClosed(0.2f, 0.8f);
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumScaleTo::applyScale(1, grow), LumScaleTo::applyScale(1, shrink))));
    }
}

void HandWashView::fun_CreateWaterAnimations() {
    for (LumImage*& splash : splashes)
        splash = addImage("WaterAnimation1.png", layout::kParked, 15, layout::kStretch);
}

// Moves the splashes from their parked place onto the water, each to the point of the same index,
// so kSplashPoints needs one entry per splash.
void HandWashView::fun_WaterAnimationAction() {
    for (int i = 0; i < kSplashCount; ++i) {
        LumImage* splash = splashes[static_cast<std::size_t>(i)];
        splash->setPosition(design_.point(kSplashPoints[i].x, kSplashPoints[i].y));
        // Parking leaves the loop running; a new start replaces it rather than piling up loops.
        splash->stopAllActions();
        // Picture 1 comes last because the node already shows it when it is created.
        LumArray* frames = numberedFrames("WaterAnimation%d.png", {2, 3, 4, 5, 6, 7, 1});
        splash->applyAction(
            LumRepeatForever::applyRepeatForever(LumFrameAnimation::applyFrame(0.1f, frames)));
    }
}

// Clearing stirActive lets the next rub start the effects again. onRelease calls this after any
// touch on the water, even if no stirring had begun.
void HandWashView::stopStirring() {
    fun_StopBubble();
    stirActive = 0;
    for (LumImage* splash : splashes) park(splash);
}

// --- Touches ------------------------------------------------------------------------------

void HandWashView::onTouchBegan(scenekit::Vec2 at) {
    // The cloth the child sees under the finger, then all ten to one level in the stack they lie
    // in, so none jumps over another.
    std::vector<touch_pick::Candidate> loose;
    // Holds the clothes in the tub as well, since restacking covers all of them, while loose holds
    // just those that can still be picked.
    std::vector<scenekit::Node*> all;
    for (int i = 0; i < kClothsPerColour; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (colorInTub[k] == 0) loose.push_back({colorCloth[k], kColourCloth, i});
        if (whiteInTub[k] == 0) loose.push_back({whiteCloth[k], kWhiteCloth, i});
        all.push_back(colorCloth[k]);
        all.push_back(whiteCloth[k]);
    }
    // After step 1 no cloth can be picked, whatever lies under the finger.
    const auto hit = washStep == 1 ? touch_pick::topmostAt(loose, at) : std::nullopt;
    touch_pick::restack(*this, std::move(all), 1);
    if (hit) {
        dragState = hit->kind;
        LumSound::playEffect("Button.mp3");
        pickedIndex = hit->index;
        // Must come after restack, which would put the raised cloth back at level 1. The row is
        // used without a null check, so every kind put into loose needs one in kCarries.
        reorderChild(pickedCloth(), carry::carried(kCarries, dragState)->heldZ);
        moveArrowTo(kArrowAtTub);
    }
    // Both calls follow every touch and are kept apart by washStep: the box is picked in step 2,
    // the tap answers in step 3.
    touchPowderBox(at);
    if (washStep == 3 && touch_pick::inArea(tapHitArea, at)) touchTap();
}

void HandWashView::onTouchMoved(scenekit::Vec2 at) {
    // A finger that holds a cloth or the box carries it over the water, it does not rub it.
    const carry::Row<HandWashView>* row = carry::carried(kCarries, dragState);
    // Moves the held thing with the finger; once it meets the target, the row's landing method
    // runs at once, without waiting for the lift.
    if (row && carry::follow(carriedThing(), at, this->*row->target)) (this->*row->land)();

    // Water of no height yet is no water to rub.
    const bool onWater = touch_pick::hits(waterLevel, at);
    // The row was looked up before the landing, so the move that drops a thing is not also taken
    // for a rub, although dragState is idle by then.
    if (!row && onWater) {
        stirHint->stopAllActions();
        park(stirHint);
        // The effects start once per stir: stirActive stops the following moves from starting them
        // again. Rubbing water that is not ready skips them but still sets kInWater.
        if (stirActive == 0 && waterNearlyFull() && tubReady) {
            fun_BubbleEffect();
            stirActive = 1;
            fun_WaterAnimationAction();
        }
        dragState = kInWater;
    } else if (!row && stirActive == 1) {
        // The finger has left the water. dragState stays kInWater, so lifting it outside the tub
        // still counts as the end of the rub.
        stopStirring();
    }
}

void HandWashView::clothLetGo() {
    const auto i = static_cast<std::size_t>(pickedIndex);
    // Home and cloth both depend on dragState, so they are read before it is reset.
    const scenekit::Vec2 home = dragState == kColourCloth ? colorHome[i] : whiteHome[i];
    LumImage* cloth = pickedCloth();
    dragState = kIdle;
    // Row 0 serves both colours, as the two cloth rows have the same flight.
    carry::flyHome(cloth, home, kCarries[0].flight);
    moveArrowTo(kArrowAtClothes);
}

// Goes by what is still held at the lift. A cloth or box that landed during the drag has already
// set kIdle and falls through to the default.
void HandWashView::onRelease() {
    switch (dragState) {
        case kColourCloth:
        case kWhiteCloth:  // let go outside the tub: back to its place on the mat
            clothLetGo();
            break;
        case kPowderBox:
            letGoPowderBox();
            break;
        case kInWater:
            // Checked again here because kInWater is set by a rub on water of any height. The
            // finish burst plays once per scene, at the first lift after a rub on a ready tub.
            if (finishDone == 0 && waterNearlyFull() && tubReady) {
                finishParticle->resetSystem();
                finishDone = 1;
            }
            stopStirring();
            dragState = kIdle;
            break;
        default:
            break;
    }
}
