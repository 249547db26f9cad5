// SPDX-License-Identifier: MIT
#include "MachineView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BasketSlots.h"
#include "Carry.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumFrameAnimation.h"
#include "LumRandom.h"
#include "LumSound.h"
#include "LumString.h"
#include "LumTimer.h"
#include "Numbered.h"
#include "TouchPick.h"
#include "scenekit/actions/actions.h"
#include "scenekit/base/log.h"

namespace {

using scenekit::Vec2;
using M = MachineView;

// Rest positions (design points): where the sliding parts come to rest and the shaking returns.
constexpr Vec2 kBodyRest{506, 306};
constexpr Vec2 kDoorRest{518, 306};
constexpr Vec2 kKnobRest{341, 474};
constexpr Vec2 kBoxRest{505, 484};
constexpr Vec2 kSwitchRest{404, 465};
constexpr Vec2 kSignRest{179, 272};
constexpr Vec2 kTimerRest{658, 488};
constexpr Vec2 kDrumCentre{515, 280};
constexpr float kBelow = -1000;  // where the machine's parts start their slide up

constexpr Vec2 kColorBack1{157, 131};
constexpr Vec2 kColorBack2{158, 133};
constexpr Vec2 kWhiteBack1{881, 136};
constexpr Vec2 kWhiteBack2{883, 137};
// Both baskets start beyond the sides of the design screen, whose centre is x 512: the coloured
// one slides in from the left, the white one from the right.
constexpr float kColorBasketFrom = -500;
constexpr float kWhiteBasketFrom = 2500;

constexpr Vec2 kDrumDrop{594, 279};
// doorTouch is a single node moved between this place and kDoorTouchOpen. Where it stands decides
// which tap works the door, and parking it bars the door without touching isDoorOpen or doorLock.
constexpr Vec2 kDoorTouchShut{652, 274};
constexpr Vec2 kDoorTouchOpen{392, 273};  // on the opened door as it is drawn, to close it again
// The plug waits here at scale 0; fun_VisibleCloth then shows it and lifts it 79 units, from y 547
// to kPlugHome's 626.
constexpr Vec2 kPlugStart{588, 547};
constexpr Vec2 kPlugHome{588, 626};
constexpr Vec2 kPlugInSocket{423, 638};
constexpr Vec2 kPourSpot{568, 575};
constexpr Vec2 kScreenCentre{512, 384};

constexpr float kKnobRestAngle = -85;
constexpr float kSignTilt = 15;

// The plug follows the finger per axis inside these bands, and goes in inside the socket.
constexpr float kPlugMinX = 383, kPlugMaxX = 630, kPlugMinY = 628, kPlugMaxY = 718;
// Tested against the finger, not the plug. The socket band starts at y 621 but the plug's own band
// at 628, so a finger at (420, 625) plugs it in although the plug would not follow it down there.
constexpr float kSocketMinX = 398, kSocketMaxX = 446, kSocketMinY = 621, kSocketMaxY = 662;

// The sorting screen's basket slots, but for coloured clothes 1 and 4.
constexpr std::array<Vec2, M::kColorCount> kColorBasketSlots = [] {
    std::array<Vec2, M::kColorCount> slots = basket_slots::kColour;
    slots[0] = {124, 130};
    slots[3] = {208, 150};
    return slots;
}();
constexpr std::array<Vec2, M::kColorCount> kColorDrumSlots{{
    {488, 321},
    {561, 316},
    {495, 233},
    {571, 255},
    {539, 333},
    {541, 215},
    {512, 257},
    {574, 281},
    {525, 185},
    {453, 309},
    {586, 212},
    {451, 259},
    {591, 306},
    {525, 321},
}};
constexpr std::array<Vec2, M::kWhiteCount> kWhiteDrumSlots{{
    {519, 323},
    {500, 224},
    {568, 267},
    {487, 297},
    {522, 327},
    {552, 220},
    {563, 284},
    {511, 323},
    {483, 274},
    {554, 230},
    {522, 311},
    {516, 330},
    {491, 217},
    {472, 307},
    {539, 345},
}};

// The hint arrow's poses: where it stands, how it is turned, and its endless motion about
// there. The offsets are design units times the width factor on both axes (that is how the arrow
// bobs), except from below the drum, where y takes the height factor.
constexpr hint_arrow::Bob kBobUp{{0, 10}, {0, 0}, 0.3f, true};
constexpr hint_arrow::Pose bob(Vec2 at) {
    return {at, 0, kBobUp};
}
// pose() uses the enumerator of Pose as the index, so the rows must stand in the order of that
// enum. The name beside each row is the enumerator it belongs to.
constexpr std::array kPoses{
    hint_arrow::Pose{{467, 631}, -90, {{10, 0}, {-10, 0}, 0.3f, true}},   // Plug
    bob({423, 722}),                                                      // Socket
    hint_arrow::Pose{{646, 381}, 0, {{0, 10}, {0, -10}, 0.3f, true}},     // DoorAfterPlug
    bob({646, 381}),                                                      // Door
    hint_arrow::Pose{{160, 310}, 0, kBobUp, true},                        // Baskets
    hint_arrow::Pose{{650, 76}, 150, {{-5, 10}, {5, -10}, 0.3f, false}},  // DrumFromBelow
    hint_arrow::Pose{{693, 273}, 90, {{10, 0}, {0, 0}, 0.3f, true}},      // Drum
    // From the left at the opened door's handle.
    hint_arrow::Pose{{285, 283}, -90, {{10, 0}, {-10, 0}, 0.3f, true}},  // CloseDoor
    bob({512, 567}),                                                     // PowderBox
    // The bottles from below, pointing up: above them stand the previous and next buttons.
    hint_arrow::Pose{{870, 390}, 180, {{0, -10}, {0, 0}, 0.3f, true}},  // ColorBottle
    hint_arrow::Pose{{974, 390}, 180, {{0, -10}, {0, 0}, 0.3f, true}},  // WhiteBottle
    bob({520, 550}),                                                    // PourSpot
    hint_arrow::Pose{{664, 564}, 90, {{-10, 0}, {10, 0}, 0.2f, true}},  // TapBottle
    bob({402, 528}),                                                    // Switch
    bob({343, 555}),                                                    // Knob
};
// Catches a row added or dropped without its enumerator, as long as Knob stays the last one. Two
// rows in the wrong order still compile.
static_assert(kPoses.size() == static_cast<std::size_t>(M::Pose::Knob) + 1);
constexpr Vec2 kSecondBasketArrow{895, 310};  // hintArrow2 in the baskets pose

// The foam: four groups of bubbles, each pulsing between two sizes while it wobbles.
struct FoamGroup {
    int last;  // index of the group's last bubble
    float growLo, growHi;
    bool growTimesS;  // the first size is a factor of the uniform scale
    Vec2 move1;
    float shrink;  // the second size, times the uniform scale
    Vec2 move2;
};
// The groups hold 50, 30, 40 and 30 bubbles. In each row move1 and move2 cancel out, for example
// (3, 2) and (-3, -2), so a bubble repeating its cycle wobbles about its place and does not drift
// away.
constexpr std::array kFoam{
    FoamGroup{49, 0.9f, 1.2f, true, {3, 2}, 1.0f, {-3, -2}},
    FoamGroup{79, 0.1f, 0.5f, true, {-3, 1}, 0.7f, {3, -1}},
    FoamGroup{119, 0.2f, 0.4f, true, {3, 2}, 1.0f, {-3, -2}},
    FoamGroup{149, 0.3f, 0.6f, false, {-2, 0}, 0.3f, {2, 0}},
};

// The knob's speed bands: above `above`, the drum turns once in `seconds`.
struct SpeedBand {
    float above;
    float seconds;
};
// Must stay in falling order, since knobTurnSeconds takes the first band that fits. With r = 20
// the test against 51 fails and the one against 17 holds, which gives 0.7 seconds a turn.
constexpr std::array kSpeedBands{
    SpeedBand{51, 0.6f},  SpeedBand{17, 0.7f},  SpeedBand{-17, 0.8f},
    SpeedBand{-51, 0.9f}, SpeedBand{-85, 1.0f},
};

// Goes into each cloth row twice, in its flight and as the delay before the cloth is settled, so
// that the two change together.
constexpr float kReturnDelay = 0.3f;
// Let go short: a bottle back to its place, the plug back to where it hangs.
constexpr carry::Flight kBottleBack{0.3f};
constexpr carry::Flight kPlugBack{0.3f};

using L = layout::Rows<MachineView>;
using layout::axis;
using layout::kCentre;
using layout::kParked;
using layout::kStretch;
using layout::Start;
using layout::uniform;
constexpr Vec2 kSignAnchor{0, 0.7f};
constexpr Vec2 kPlugAnchor{0.5f, 0.7f};
// The pour spot reaches down over the drawer the arrow points at, so a bottle brought to the
// drawer stands there (the bare spot above it was a miss for a bottle over the drawer).
constexpr layout::Scale kPourSpotScale = axis(1.1f, 0.65f);

// The paper sign comes after the drum view (both at z 0, apart on screen), so that it batches with
// the small pictures drawn after it instead of splitting the two big textures.
// clang-format off
constexpr std::array kLayout{
//  member                  file                                          design point                     anchor       z    scale             start
    L::step(&M::fun_setMachinePosition),
    L::image(&M::background,       "ClothView_Background.png",                  kScreenCentre,                   kCentre,     0,   kStretch),
    L::image(&M::drumView,         "washing_machine_inar view.png",             {kBodyRest.x, kBelow},           kCentre,     0,   kStretch),
    L::image(&M::paperSign,        "washing_pape.png",                          kSignRest,                       kSignAnchor, 0,   kStretch),
    L::image(&M::drumOpening,      "washing_machine_inar view_hiddenTouch.png", kDrumDrop,                       kCentre,     0,   axis(0.3f, 1),    Start::Hidden),
    L::image(&M::plug,             "Machine_plug.png",                          kPlugStart,                      kPlugAnchor, 0,   uniform(0)),
    L::image(&M::machineBody,      "washing_machine.png",                       {kBodyRest.x, kBelow},           kCentre,     1,   kStretch),
    L::image(&M::drumLoad,         "washing_colors_clothe.png",                 kParked,                         kCentre,     0,   kStretch),
    L::image(&M::door,             "washing_door close.png",                    {kDoorRest.x, kBelow},           kCentre,     1,   uniform(1)),
    L::image(&M::doorTouch,        "washing_door close_Touch.png",              kDoorTouchShut,                  kCentre,     0,   axis(0.5f, 0.7f), Start::Hidden),
    L::image(&M::knob,             "washing_button1.png",                       {kKnobRest.x, kBelow},           kCentre,     1,   uniform(1)),
    L::image(&M::powderBox,        "washing_boxclose.png",                      {kBoxRest.x, kBelow},            kCentre,     1,   kStretch),
    L::image(&M::powerSwitch,      "washing_off.png",                           {kSwitchRest.x, kBelow},         kCentre,     1,   uniform(1)),
    L::image(&M::colorBasketBack1, "basket_colors1.png",                        {kColorBasketFrom, kColorBack1.y}, kCentre,   1,   kStretch),
    L::image(&M::colorBasketBack2, "basket_colors2.png",                        {kColorBasketFrom, kColorBack2.y}, kCentre,   1,   kStretch),
    L::step(&M::fun_createColorCloth),
    L::image(&M::colorBasketFront, "basket_colors3.png",                        {kColorBasketFrom, kColorBack2.y}, kCentre,   2,   kStretch),
    L::image(&M::whiteBasketBack1, "basket_white1.png",                         {kWhiteBasketFrom, kWhiteBack1.y}, kCentre,   1,   kStretch),
    L::image(&M::whiteBasketBack2, "basket_white2.png",                         {kWhiteBasketFrom, kWhiteBack2.y}, kCentre,   1,   kStretch),
    L::step(&M::fun_createWhiteCloth),
    L::image(&M::whiteBasketFront, "basket_white3.png",                         {kWhiteBasketFrom, kWhiteBack2.y}, kCentre,   2,   kStretch),
    L::image(&M::colorBottle,      "colorsBottle.png",                          {870, 497},                      kCentre,     0,   uniform(0)),
    L::image(&M::colorPourAnim,    "colors_ani1.png",                           kParked,                         kCentre,     1,   kStretch),
    L::image(&M::whiteBottle,      "whiteBottle.png",                           {974, 497},                      kCentre,     0,   uniform(0)),
    L::image(&M::whitePourAnim,    "white_ani1.png",                            kParked,                         kCentre,     1,   kStretch),
    L::image(&M::pourSpot,         "washing_door close_Touch.png",              kPourSpot,                       kCentre,     0,   kPourSpotScale,   Start::Hidden),
    L::chrome(),
    L::image(&M::hintArrow,        "down_arrow 3.png",                          kParked,                         kCentre,     100, kStretch),
    L::image(&M::hintArrow2,       "down_arrow 3.png",                          kParked,                         kCentre,     100, kStretch),
    L::label(&M::timerLabel,       "0:0", "helvetica", 20,                      kTimerRest,                                   10,  uniform(0),       Start::Transparent),
    L::image(&M::colorBasketDrop,  "BasketTouch.png",                           {101, 219},                      kCentre,     0,   kStretch,         Start::Hidden),
    L::image(&M::whiteBasketDrop,  "BasketTouch.png",                           {938, 230},                      kCentre,     0,   kStretch,         Start::Hidden),
    L::step(&M::fun_Create_MachineBubble),
    L::particle(&M::clothParticle, "MachineView_clothFinish1.plist",            kParked,                                      25,  kStretch),
    L::particle(&M::finishParticle,"PressView_Finish1Par.plist",                kScreenCentre,                                25,  kStretch),
    L::bubbles(),
};
// clang-format on

}  // namespace

// What differs between the two colours.
struct MachineView::Kind {
    const char* cleanCloth;  // the image a cloth of the load takes when the machine starts
    const char* dirtyLoad;   // drumLoad in the first run
    const char* cleanLoad;   // and in the second
    const char* pourFrames;
    const char* prompt;  // played when the powder box opens for this colour
    Vec2 basketArrow;    // the hint arrow above the basket
    // It applies from the end of pouring; a bottle that was let go short of the pour spot is put
    // at z 1 by releaseBottle instead.
    int bottleZAfter;    // the bottle's z-order once it is home after pouring
    bool burstAfterPour;
    Pose bottlePose;
    // Its clothes, into the drum and back through the basket's drop point into their slots; its
    // bottle, onto the pour spot and back to the shelf.
    carry::Row<MachineView> cloth;
    carry::Row<MachineView> bottle;
    // The colour's own fields and nodes.
    int MachineView::*powderState;
    // These are pointers to members, not values, so the one constant table serves whichever scene
    // object applies them with `this->*`.
    int MachineView::*washState;
    LumImage* MachineView::*pourAnim;
    LumImage* MachineView::*basketFront;
    LumImage* MachineView::*basketDrop;  // the way point of a cloth flying back into the basket
};

// Any value other than kWhiteLoad gets the coloured row, kNoLoad included. Code that may run
// without a load therefore checks loadKind before it asks.
const MachineView::Kind& MachineView::info(int which) {
    // clang-format off
    static constexpr std::array<Kind, 2> kKinds{{
        {"colors_Clean_cloth%d.png", "washing_colors_clothe.png", "cleane-clothesColor.png",
         "colors_ani%d.png", "Add some colour.m4a", {160, 310}, 1, true, Pose::ColorBottle,
    //    carried as         thing            held z  target           lands  home        flight home         settles                          after
         {kDragColor,        nullptr,         3,      &M::drumOpening, {},    {},         {0.2f, kReturnDelay}, &M::fun_resetColorClothOrder,  kReturnDelay},
         {kDragColorBottle,  &M::colorBottle, 15,     &M::pourSpot,    {},    {870, 497}, kBottleBack},
         &M::colorPowderState, &M::colorWashState, &M::colorPourAnim, &M::colorBasketFront,
         &M::colorBasketDrop},
        {"white_clean_cloth%d.png", "washing_whaite_clothe.png", "cleane-clothesWhite.png",
         "white_ani%d.png", "Add some White.m4a", {896, 310}, 3, false, Pose::WhiteBottle,
         {kDragWhite,        nullptr,         3,      &M::drumOpening, {},    {},         {0.3f, kReturnDelay}, &M::fun_resetWhiteClothOrder,  kReturnDelay},
         {kDragWhiteBottle,  &M::whiteBottle, 15,     &M::pourSpot,    {},    {974, 497}, kBottleBack},
         &M::whitePowderState, &M::whiteWashState, &M::whitePourAnim, &M::whiteBasketFront,
         &M::whiteBasketDrop},
    }};
    // clang-format on
    return kKinds[which == kWhiteLoad ? 1 : 0];
}

// Gathers the poses that pose() and poseBasketArrow() can show. The second basket arrow and the
// two single-basket arrows are not rows of kPoses, so they are added here and must be kept in step
// with those two methods.
std::vector<hint_arrow::Pose> MachineView::arrowPoses() {
    std::vector<hint_arrow::Pose> poses(kPoses.begin(), kPoses.end());
    poses.push_back({kSecondBasketArrow, 0, kBobUp, true});
    for (const Kind* k : {&info(kColorLoad), &info(kWhiteLoad)})
        poses.push_back(bob(k->basketArrow));
    return poses;
}

// Sets the state before the layout is built, because steps of the layout write state themselves:
// createCloths marks each cloth as dirty in its basket. The clothes, the timer and the plug are
// built unseen and are brought out later by the scheduled fun_VisibleCloth.
bool MachineView::init() {
    if (!beginBuild()) return false;
    touchPoint = {};
    dragMode = lastDragMode = kIdle;
    selectedCloth = -1;
    isDoorOpen = isMachineOn = 0;
    loadKind = kNoLoad;
    colorPowderState = whitePowderState = kNoPowder;
    colorWashState = whiteWashState = kWashIdle;
    navigateId = 0;
    isBoxOpen = isDrumTurning = hasLoadedCloth = 0;
    washTick = washPhase = 0;
    // The door lock has three values: -1 until the plug is in, 0 while the machine can be used,
    // and 1 once both colours are clean in their baskets. The door and the switch answer to 0
    // alone.
    doorLock = -1;
    // Makes fun_Timer start or stop the foam on the first tick of a run and not again on later
    // ticks. Each run's end sets it back to 0.
    foamToggled = 0;
    plugState = kPlugHanging;
    isKnobSoundOn = 0;
    lastDrumY = 0;

    buildLayout(kLayout);
    startIntro();
    LumTimer::LumScheduleOnce(this, &MachineView::fun_VisibleCloth, kClothesShowSeconds);

    return finishWithTouches("Machine_View");
}

void MachineView::onExit() {
    // Leaving mid-wash by any way out: none of this scene's loops plays on in the next one.
    stopLoops();
    ChromeLayer::onExit();
}

// A handle of 0 means that the loop is not playing. The methods that start a loop test for 0
// first, so a handle must be cleared whenever its sound is stopped.
void MachineView::stopLoops() {
    for (scenekit::EffectId* loop : {&workingLoop_, &pourLoop_, &knobLoop_}) {
        if (*loop != 0) LumSound::stopEffect(*loop);
        *loop = 0;
    }
}

// --- Build --------------------------------------------------------------------------------

void MachineView::fun_setMachinePosition() {
    // landInDrum swaps entries of these member tables while clothes land, so they are filled
    // afresh from the constants. This is the first step of the layout, ahead of the steps that
    // create the clothes.
    colorDrumSlot = kColorDrumSlots;
    whiteDrumSlot = kWhiteDrumSlots;
}

// The clothes of one colour, invisible in their basket slots (kind's home) until they appear.
void MachineView::createCloths(int which, const char* file, std::span<const Vec2> slots) {
    // The view writes through to the scene's own arrays, which is how the images, states and homes
    // set here reach the rest of the class.
    const ClothKind clothes = kind(which);
    for (int i = 0; i < clothes.count(); ++i) {
        // File numbers count from 1 and indices from 0: cloth 0 of the coloured set takes
        // color_dirty_cloth1.png.
        clothes.cloth[static_cast<std::size_t>(i)] =
            addImage(numbered(file, i + 1), kParked, 1, uniform(0));
        clothes.stateOf(i) = kDirtyInBasket;
    }
    // The homes must be filled before the second loop reads them through homeOf. `slots` may not
    // be longer than the home array, as the copy checks no bounds.
    std::copy(slots.begin(), slots.end(), clothes.home.begin());
    for (int i = 0; i < clothes.count(); ++i) {
        applyStart(clothes.at(i), Start::Transparent);
        clothes.at(i)->setPosition(design_.point(clothes.homeOf(i)));
    }
}

void MachineView::fun_createColorCloth() {
    createCloths(kColorLoad, "color_dirty_cloth%d.png", kColorBasketSlots);
}

void MachineView::fun_createWhiteCloth() {
    createCloths(kWhiteLoad, "white_dirty_cloth%d.png", basket_slots::kWhite);
}

void MachineView::fun_Create_MachineBubble() {
    // The bubbles are children of drumLoad, so they spin with it and go away when it is parked;
    // the layout must have made drumLoad before this step. Each lands at random in a box from (40,
    // 15) to (210, 190) design units, and scale 0 hides it until the foam starts.
    for (LumImage*& bubble : foamBubble) {
        const float x = (40 + 170 * LumRandom::uniformClosed(0, 1)) * design_.sx;
        const float y = (15 + 175 * LumRandom::uniformClosed(0, 1)) * design_.sy;
        bubble = LumImage::imageAdd(drumLoad, "Machine_bubble.png", x, y);
        bubble->setScale(0);
    }
}

// Lays out the opening by delays alone. The machine slides from 0.2 to 1.4 seconds, when the sign
// starts to straighten; the white basket is in at 2.7 and the coloured one at 3.0; the bottles pop
// up at 3.0 and 3.2. A change to one time may need the others moved too.
void MachineView::startIntro() {
    auto slide = [this](LumImage* node, Vec2 rest, float delay, float seconds) {
        const Vec2 to = design_.point(rest.x, rest.y);
        node->applyAction(LumSequence::applySequence(
            LumDelayTime::applyDelayTime(delay),
            LumEaseBackOut::applyAction(LumMoveTo::applyMove(seconds, to.x, to.y))));
    };
    for (auto [node, rest] : {std::pair{drumView, kBodyRest}, std::pair{machineBody, kBodyRest},
                              std::pair{door, kDoorRest}, std::pair{knob, kKnobRest},
                              std::pair{powderBox, kBoxRest}, std::pair{powerSwitch, kSwitchRest}})
        slide(node, rest, 0.2f, 1.2f);
    // The pieces of one basket share their delay and duration, so that they travel as one object
    // with the clothes' layer between back and front.
    slide(colorBasketBack1, kColorBack1, 1.5f, 1.5f);
    slide(colorBasketBack2, kColorBack2, 1.5f, 1.5f);
    slide(colorBasketFront, kColorBack2, 1.5f, 1.5f);
    slide(whiteBasketBack1, kWhiteBack1, 1.7f, 1.0f);
    slide(whiteBasketBack2, kWhiteBack2, 1.7f, 1.0f);
    slide(whiteBasketFront, kWhiteBack2, 1.7f, 1.0f);

    knob->applyRotation(kKnobRestAngle);
    paperSign->applyRotation(kSignTilt);
    paperSign->applyAction(LumSequence::applySequence(LumDelayTime::applyDelayTime(1.4f),
                                                      scenekit::RotateTo::create(0.2f, 0)));

    const float sx = design_.sx, sy = design_.sy;
    // Five steps of 0.1 seconds bring a bottle from scale 0 to full size in half a second. The
    // dips from 0.2 to 0.1 and from 0.5 to 0.4 give the bounce.
    auto pop = [sx, sy](LumImage* bottleNode, float delay) {
        bottleNode->applyAction(LumSequence::applySequence(
            LumDelayTime::applyDelayTime(delay), LumScaleTo::applyScale(0.1f, 0.2f * sx, 0.2f * sy),
            LumScaleTo::applyScale(0.1f, 0.1f * sx, 0.1f * sy),
            LumScaleTo::applyScale(0.1f, 0.5f * sx, 0.5f * sy),
            LumScaleTo::applyScale(0.1f, 0.4f * sx, 0.4f * sy),
            LumScaleTo::applyScale(0.1f, sx, sy)));
    };
    pop(colorBottle, 3.0f);
    pop(whiteBottle, 3.2f);
}

// Brings out what the layout made at scale 0. Clothes and timer are transparent as well, so they
// need both their scale and a fade; the clothes get random fade times from 0.5 to 1.5 seconds, so
// they do not appear in step.
void MachineView::fun_VisibleCloth(float /*dt*/) {
    auto appear = [this](LumImage* cloth) {
        cloth->setScale(design_.sx, design_.sy);
        cloth->applyAction(LumFadeIn::applyFadeIn(LumRandom::uniformClosed(0.5f, 1.5f)));
    };
    for (LumImage* cloth : colorCloth) appear(cloth);
    for (LumImage* cloth : whiteCloth) appear(cloth);
    timerLabel->setScale(design_.sx, design_.sy);
    timerLabel->runAction(LumFadeIn::applyFadeIn(1));
    plug->setScale(design_.sx, design_.sy);
    const Vec2 home = design_.point(kPlugHome.x, kPlugHome.y);
    plug->applyAction(LumMoveTo::applyMove(0.3f, home.x, home.y));
    pose(Pose::Plug);
}

// --- The hint arrows ----------------------------------------------------------------------

void MachineView::fun_ArrowAction() {
    hintArrow->applyRotation(0);
    hint_arrow::bob(hintArrow, kBobUp, design_);
}

// Moves the main arrow to a row of kPoses. The second arrow is shown for the baskets pose and left
// as it is for the others, so code that moves on from the baskets has to park hintArrow2 itself,
// as landInDrum does.
void MachineView::pose(Pose which) {
    const hint_arrow::Pose& p = kPoses[static_cast<std::size_t>(which)];
    hint_arrow::show(hintArrow, p, design_);
    if (which == Pose::Baskets)
        hint_arrow::show(hintArrow2, {kSecondBasketArrow, 0, p.bob, true}, design_);
}

void MachineView::poseBasketArrow(int which) {
    hint_arrow::show(hintArrow, bob(info(which).basketArrow), design_);
}

void MachineView::parkArrows() {
    hint_arrow::park(hintArrow, design_);
    hint_arrow::park(hintArrow2, design_);
}

// --- Helpers ------------------------------------------------------------------------------

ClothKind MachineView::kind(int which) {
    // The result refers to the member arrays and holds no copies: setting a state or swapping a
    // slot through it changes the scene. As in info(), whatever is not kWhiteLoad counts as
    // coloured.
    if (which == kWhiteLoad)
        return {ClothKind::kWhite, whiteCloth, whiteBasketSlot, whiteDrumSlot, whiteClothState};
    return {ClothKind::kColour, colorCloth, colorBasketSlot, colorDrumSlot, colorClothState};
}

bool MachineView::allInState(int which, int state) const {
    auto is = [state](int s) { return s == state; };
    return which == kWhiteLoad ? std::all_of(whiteClothState.begin(), whiteClothState.end(), is)
                               : std::all_of(colorClothState.begin(), colorClothState.end(), is);
}

int& MachineView::powderState(int which) {
    return this->*info(which).powderState;
}

int& MachineView::washState(int which) {
    return this->*info(which).washState;
}

// Undoes the scaling of each axis, so that a finger position can be compared with limits given in
// design units. With a width factor of 2, a finger at x 840 is at 420.
Vec2 MachineView::designOf(Vec2 inLayer) const {
    return {inLayer.x / design_.sx, inLayer.y / design_.sy};
}

float MachineView::changingAngleAccordingToCoordinateSystem1(Vec2 /*from*/, Vec2 /*to*/,
                                                             float angle) {
    // Turns the range of atan2 into one that runs on without a jump at the left: -90 becomes 270,
    // while 0 to 180 stay as they are. moveKnob needs this to subtract the angle from a fixed
    // value.
    if (angle >= -180 && angle < 0) return angle + 360;
    return angle;
}

// Gives 0 when r is -85 or less, which moveKnob takes as "leave the drum's spin as it is".
float MachineView::knobTurnSeconds(float r) {
    for (const SpeedBand& band : kSpeedBands)
        if (r > band.above) return band.seconds;
    return 0;
}

// --- Touches ------------------------------------------------------------------------------

void MachineView::onTouchBegan(Vec2 at) {
    // Each test sees what the ones before it left.
    touchPlug(at);
    touchDoor(at);
    touchSwitch(at);
    touchClothes(at);  // both colours: the one on top under the finger
    touchBottle(kColorLoad, at);
    touchBottle(kWhiteLoad, at);
    touchPowderBox(at);
}

void MachineView::onTouchMoved(Vec2 at) {
    // The plug is followed through plugState and not dragMode, so its drag is separate from that
    // of clothes and bottles.
    if (plugState == kPlugHeld) movePlug(at);
    // The knob answers while a run is on, and the finger has to be on it at each move; sliding off
    // it leaves the last speed running.
    if (isDrumTurning == 1 && touch_pick::hits(knob, at)) moveKnob(at);
    if (dragMode == kDragColor || dragMode == kDragWhite) {
        // Copied first because dragCloth may land the cloth in the drum, which sets dragMode to
        // idle before it returns.
        const int began = dragMode;
        dragCloth(at);
        lastDragMode = began;
    } else if (dragMode == kDragColorBottle || dragMode == kDragWhiteBottle) {
        dragBottle(at);
    }
}

void MachineView::onRelease() {
    // A plug that reached the socket is in state kPluggedIn by now and stays there; one still held
    // goes back to hang.
    if (plugState == kPlugHeld) releasePlug();
    if (dragMode == kDragColor || dragMode == kDragWhite)
        returnCloth(dragMode);
    else if (dragMode == kDragColorBottle || dragMode == kDragWhiteBottle)
        releaseBottle();
}

void MachineView::onTouchEnded(std::optional<Vec2> at) {
    if (at && touch_pick::hits(knob, *at)) isKnobSoundOn = 0;
    lastDragMode = kIdle;  // read by this lift, whether it let a cloth go or not
}

// --- The plug -----------------------------------------------------------------------------

void MachineView::touchPlug(Vec2 at) {
    if (plugState != kPlugHanging || !touch_pick::hits(plug, at)) return;
    LumSound::playEffect("Button.mp3");
    plugState = kPlugHeld;
    plug->stopAllActions();  // caught on its way home, it follows the finger from here
    pose(Pose::Socket);
}

// Each axis is limited by itself: with the finger at design (700, 700) the plug keeps its x, as
// 700 is past 630, and still follows in y. Reaching the socket ends the drag without waiting for
// the finger to lift.
void MachineView::movePlug(Vec2 at) {
    const Vec2 d = designOf(at);
    Vec2 to = plug->position();
    if (d.x > kPlugMinX && d.x < kPlugMaxX) to.x = at.x;
    if (d.y > kPlugMinY && d.y < kPlugMaxY) to.y = at.y;
    plug->setPosition(to);
    if (d.x > kSocketMinX && d.x < kSocketMaxX && d.y > kSocketMinY && d.y < kSocketMaxY) {
        // Overrides the position just set, so the plug sits exactly in the socket wherever in the
        // band the finger was.
        plug->setPosition(design_.point(kPlugInSocket.x, kPlugInSocket.y));
        plugState = kPluggedIn;
        pose(Pose::DoorAfterPlug);
        // Unlocks the door. Until here doorLock was -1 and touchDoor ignored its tap area.
        doorLock = 0;
    }
}

void MachineView::releasePlug() {
    plugState = kPlugHanging;
    carry::flyHome(plug, design_.point(kPlugHome), kPlugBack);
    pose(Pose::Plug);
}

// --- The door -----------------------------------------------------------------------------

void MachineView::touchDoor(Vec2 at) {
    // The door is worked through doorTouch, not its picture. Opening it on a load leaves doorTouch
    // parked, so it cannot be closed while clean clothes are being taken out; opened empty, it
    // gets the tap area for closing.
    if (isDoorOpen == 0 && doorLock == 0 && touch_pick::inArea(doorTouch, at)) {
        LumSound::playEffect("Washing Machine Door close.m4a");
        isDoorOpen = 1;
        door->imageChange("washing_door opan.png");
        reorderChild(door, 2);
        if (loadKind == kColorLoad || loadKind == kWhiteLoad) {
            park(doorTouch);
            // The first cloth can speak for the load, because switchOn marks the whole load as
            // clean in one go and the door cannot be opened between that and the end of the wash.
            if (kind(loadKind).stateOf(0) == kCleanInDrum) pose(Pose::Drum);
        } else {
            hint_arrow::park(hintArrow, design_);
            if (hasLoadedCloth == 0) {
                LumSound::playEffect("dirty.m4a");
                pose(Pose::Baskets);
            }
            doorTouch->setPosition(design_.point(kDoorTouchOpen.x, kDoorTouchOpen.y));
        }
        return;  // its tap area has moved away from this finger
    }
    if (isDoorOpen == 1 && doorLock == 0 && touch_pick::inArea(doorTouch, at)) {
        LumSound::playEffect("Washing Machine Door close.m4a");
        isDoorOpen = 0;
        door->imageChange("washing_door close.png");
        reorderChild(door, 3);
        park(doorTouch);
        // Empty, it can be opened again; with a load inside it stays shut until the wash is over.
        if (loadKind == kNoLoad)
            doorTouch->setPosition(design_.point(kDoorTouchShut.x, kDoorTouchShut.y));
        parkArrows();
        // Picks the next hint from how far the wash has come: a full load still needs its powder,
        // and a load with powder needs the switch. An empty drum leads back to the door.
        if (colorWashState == kLoaded || whiteWashState == kLoaded)
            pose(Pose::PowderBox);
        else if (colorWashState == kPowderIn || whiteWashState == kPowderIn)
            askForSwitch();  // the powder went in while the door was open
        else
            pose(Pose::Door);
    }
}

// The machine may start once the powder is in, the box and the door are shut: the arrow points
// at whichever of those still waits, and at the switch (with its prompt) when none does.
void MachineView::askForSwitch() {
    if (isBoxOpen == 1) {
        pose(Pose::PowderBox);
    } else if (isDoorOpen == 1) {
        pose(Pose::CloseDoor);
    } else {
        pose(Pose::Switch);
        LumSound::playEffect("Switch on machine.m4a");
    }
}

// --- Clothes ------------------------------------------------------------------------------

void MachineView::touchClothes(Vec2 at) {
    // Clothes can be picked with the door open, either dirty from a basket or clean from the drum.
    // Once one colour is in the drum the other is passed over, so two colours never share a wash.
    if (isDoorOpen != 1) return;
    // Of all the clothes that may be picked under the finger, the one drawn on top.
    std::vector<touch_pick::Candidate> loose;
    for (int which : {kColorLoad, kWhiteLoad}) {
        if (loadKind != kNoLoad && loadKind != which) continue;
        const ClothKind clothes = kind(which);
        for (int k = 0; k < clothes.count(); ++k) {
            const int state = clothes.stateOf(k);
            if (state == kDirtyInBasket || state == kCleanInDrum)
                loose.push_back({clothes.at(k), which, k});
        }
    }
    const auto top = touch_pick::topmostAt(loose, at);
    if (!top) return;
    const int bestWhich = top->kind, bestK = top->index;

    const ClothKind clothes = kind(bestWhich);
    const int state = clothes.stateOf(bestK);
    LumSound::playEffect("Button.mp3");
    selectedCloth = bestK;
    dragMode = info(bestWhich).cloth.mode;
    // Puts the dirty clothes of this colour back on z 1, below the basket front, which goes to 2 a
    // few lines on, so they look as if they lie inside the basket.
    for (int k = 0; k < clothes.count(); ++k)
        if (clothes.stateOf(k) == kDirtyInBasket) reorderChild(clothes.at(k), 1);
    LumImage* picked = clothes.at(bestK);
    picked->stopAllActions();  // caught on its way home, it follows the finger from here
    reorderChild(picked, 1);
    reorderChild(door, 1);
    reorderChild(this->*info(bestWhich).basketFront, 2);

    if (state == kDirtyInBasket) {
        pose(Pose::DrumFromBelow);
    } else {
        poseBasketArrow(bestWhich);
        if (bestWhich == kWhiteLoad) hint_arrow::park(hintArrow2, design_);
    }
}

// Runs for each move of the finger. The cloth goes up to z 3 and the basket front down to 1, so
// the cloth passes in front of the rim it was lying behind.
void MachineView::dragCloth(Vec2 at) {
    const int which = dragMode == kDragWhite ? kWhiteLoad : kColorLoad;
    const ClothKind clothes = kind(which);
    const int k = selectedCloth;
    // selectedCloth starts at -1, and an index that the colour does not have must not reach the
    // arrays.
    if (!clothes.has(k)) return;
    LumImage* cloth = clothes.at(k);
    const carry::Row<MachineView>& row = info(which).cloth;
    const bool overDrum = carry::follow(cloth, at, this->*row.target);
    reorderChild(cloth, row.heldZ);
    reorderChild(this->*info(which).basketFront, 1);
    // With the door open and the finger right of x 500, the door is raised to 3, the z of the held
    // cloth; otherwise it goes down to 1, beneath it.
    reorderChild(door, designOf(at).x > 500 && isDoorOpen == 1 ? 3 : 1);

    const int state = clothes.stateOf(k);
    // The landing happens during the drag, as soon as the cloth is over the opening, and does not
    // wait for the finger to lift. Clean clothes do not get this far while drumOpening is parked.
    if (isDoorOpen == 1 && (state == kDirtyInBasket || state == kCleanInDrum) && overDrum)
        landInDrum(which, k);
}

void MachineView::landInDrum(int which, int k) {
    const ClothKind clothes = kind(which);
    // The lowest free slot: clothes fill the drum from the bottom up in the order they come.
    std::span<Vec2> slots = clothes.slot;
    for (std::size_t j = 0; j < slots.size(); ++j) {
        if (slots[j].y < slots[static_cast<std::size_t>(k)].y && slots[j].y > lastDrumY)
            std::swap(slots[j], slots[static_cast<std::size_t>(k)]);
    }
    const Vec2 slot = design_.point(clothes.slotOf(k).x, clothes.slotOf(k).y);
    lastDrumY = slot.y;

    LumImage* cloth = clothes.at(k);
    cloth->applyAction(LumMoveTo::applyMove(0.2f, slot.x, slot.y));
    clothParticle->setPosition(slot);
    clothParticle->resetSystem();

    // From this state on the cloth can no longer be picked: touchClothes takes kDirtyInBasket and
    // kCleanInDrum, and it becomes the latter when the machine is switched on.
    clothes.stateOf(k) = kDirtyInDrum;
    hasLoadedCloth = 1;
    loadKind = which;
    hint_arrow::park(hintArrow2, design_);

    // Closing the door becomes possible with the last cloth of the colour. That is also the moment
    // the wash state leaves idle, which in turn lets the powder box open.
    if (!allInState(which, kDirtyInDrum)) {
        park(doorTouch);  // no closing the door on half a load
        poseBasketArrow(which);
    } else {
        doorTouch->setPosition(design_.point(kDoorTouchOpen.x, kDoorTouchOpen.y));
        washState(which) = kLoaded;
        // Leaves one colour at most with a wash under way. The tests that ask whether either
        // colour is loaded or has its powder, in touchDoor, touchPowderBox and touchSwitch, depend
        // on this.
        washState(which == kWhiteLoad ? kColorLoad : kWhiteLoad) = kWashIdle;
        knob->applyRotation(kKnobRestAngle);
        pose(Pose::CloseDoor);
    }
    reorderChild(cloth, 1);
    // Ends the drag while the finger is still down: later moves leave the landed cloth alone, and
    // the lift does not send it back to the basket.
    dragMode = kIdle;
}

// Called when the finger lifts with a cloth still in hand. Dirty or clean, the cloth flies to its
// own basket place; a clean one also counts as unloaded, and the last of these ends the load.
void MachineView::returnCloth(int mode) {
    const int which = mode == kDragWhite ? kWhiteLoad : kColorLoad;
    const ClothKind clothes = kind(which);
    const int k = selectedCloth;
    dragMode = kIdle;
    if (!clothes.has(k) ||
        (clothes.stateOf(k) != kDirtyInBasket && clothes.stateOf(k) != kCleanInDrum)) {
        lastDragMode = kIdle;  // it has just gone into the drum
        return;
    }
    LumImage* cloth = clothes.at(k);
    const bool clean = clothes.stateOf(k) == kCleanInDrum;
    cloth->stopAllActions();
    if (which == kColorLoad) reorderChild(door, 1);
    if (clean) {
        reorderChild(cloth, 1);
        reorderChild(this->*info(which).basketFront, 2);
    }
    // The flight goes by way of the basket's drop point, so the cloth comes in from above the
    // basket. This is a node's position, already in layer units, and is not scaled again as the
    // home is.
    const Vec2 drop = (this->*info(which).basketDrop)->position();
    carry::flyHome(cloth, design_.point(clothes.homeOf(k)), info(which).cloth.flight, drop);
    // Scheduling a function that is already waiting does not add a second call, so two clothes let
    // go within 0.3 seconds share one. The queue keeps both, and settleReturned deals with them
    // together.
    returning_[static_cast<std::size_t>(which)].push_back(k);
    LumTimer::LumScheduleOnce(this, info(which).cloth.settle, info(which).cloth.settleDelay);

    // The state changes at the lift, not when the flight ends, so a clean cloth cannot be picked
    // again on its way. `clean` was read earlier because this line changes the state it comes
    // from.
    if (clean) clothes.stateOf(k) = kCleanInBasket;
    if (allInState(which, kCleanInBasket)) {
        unloaded(which);
    } else if (clothes.stateOf(k) == kDirtyInBasket) {
        // Before the first load the arrows point at both baskets: the main one at the left.
        const bool white = which == kWhiteLoad && hasLoadedCloth == 1;
        poseBasketArrow(white ? kWhiteLoad : kColorLoad);
    } else {
        pose(Pose::Drum);
    }
    lastDragMode = kIdle;
}

// Puts the returned clothes behind the basket front again once they have had time to fly home. The
// burst is moved to each in turn and started once, so after several clothes it shows at the last
// one.
void MachineView::settleReturned(int which) {
    const ClothKind clothes = kind(which);
    std::vector<int>& queue = returning_[static_cast<std::size_t>(which)];
    for (int k : queue) {
        if (!clothes.has(k)) continue;
        reorderChild(clothes.at(k), 1);
        reorderChild(this->*info(which).basketFront, 2);
        clothParticle->setPosition(design_.point(clothes.homeOf(k).x, clothes.homeOf(k).y));
    }
    if (!queue.empty()) clothParticle->resetSystem();
    // Must be emptied, or the next return would settle these clothes again, perhaps while one of
    // them is in use.
    queue.clear();
}

// Runs when the last clean cloth of a colour is on its way to the basket. It makes the drum ready
// for the other colour or, if that one is clean too, locks the machine and plays the final burst.
void MachineView::unloaded(int which) {
    loadKind = kNoLoad;
    // The drop area was parked for the second run so that clean clothes could not land; without it
    // back in place the next load could not be dropped in.
    drumOpening->setPosition(design_.point(kDrumDrop.x, kDrumDrop.y));
    lastDrumY = 0;
    isDrumTurning = 0;
    const int other = which == kWhiteLoad ? kColorLoad : kWhiteLoad;
    if (which == kColorLoad) {
        park(doorTouch);
        poseBasketArrow(kWhiteLoad);
    } else if (colorClothState[0] == kDirtyInBasket) {
        // Again one cloth speaks for its colour: clothes of the other colour cannot be moved while
        // a load is in, so the coloured set is either still dirty in its basket or finished.
        poseBasketArrow(kColorLoad);
    } else {
        hint_arrow::park(hintArrow, design_);
    }
    // The door stays open for the other colour, unless that one is done as well.
    if (allInState(other, kCleanInBasket)) {
        // Ends the game for good: nothing sets the lock back to 0 short of a new init, so the door
        // and the switch stop answering. The arrows set above are parked again here.
        doorLock = 1;
        door->imageChange("washing_door close.png");
        parkArrows();
        finishParticle->setPosition(design_.point(kScreenCentre.x, kScreenCentre.y));
        finishParticle->resetSystem();
    }
}

// --- Powder -------------------------------------------------------------------------------

void MachineView::touchPowderBox(Vec2 at) {
    if (!touch_pick::hits(powderBox, at)) return;
    // The box opens for a load that still lacks powder and closes when the powder is in. In
    // between, with the bottle on the spot or pouring, a tap on it does nothing.
    if (isBoxOpen == 0 && (colorWashState == kLoaded || whiteWashState == kLoaded)) {
        LumSound::playEffect("Button.mp3");
        isBoxOpen = 1;
        powderBox->imageChange("washing_boxopen.png");
        const int which = colorWashState == kLoaded ? kColorLoad : kWhiteLoad;
        LumSound::playEffect(info(which).prompt);
        pose(info(which).bottlePose);
    } else if (isBoxOpen == 1 && (colorWashState == kPowderIn || whiteWashState == kPowderIn)) {
        LumSound::playEffect("Button.mp3");
        isBoxOpen = 0;
        powderBox->imageChange("washing_boxclose.png");
        askForSwitch();
    }
}

// The same bottle answers two touches. The first picks it up, if the box is open for its colour;
// once dragBottle has stood it on the pour spot, a second tap pours. After that neither state
// matches, so each bottle is used once.
void MachineView::touchBottle(int which, Vec2 at) {
    LumImage* b = this->*info(which).bottle.node;
    if (!touch_pick::hits(b, at)) return;
    if (powderState(which) == kNoPowder && isBoxOpen == 1 && washState(which) == kLoaded) {
        LumSound::playEffect("Button.mp3");
        dragMode = info(which).bottle.mode;
        // The bottle may still be flying back from an earlier try, and that flight would pull it
        // out of the finger's hold.
        b->stopAllActions();
        reorderChild(b, info(which).bottle.heldZ);
        pose(Pose::PourSpot);
    } else if (powderState(which) == kBottleOnSpot) {
        pour(which);
    }
}

// Carries the bottle along and, once it is over the pour spot, stands it exactly there and ends
// the drag. The powder state guards this step, so it happens once for each bottle.
void MachineView::dragBottle(Vec2 at) {
    const int which = dragMode == kDragWhiteBottle ? kWhiteLoad : kColorLoad;
    LumImage* b = this->*info(which).bottle.node;
    if (!carry::follow(b, at, this->*info(which).bottle.target) || powderState(which) != kNoPowder)
        return;
    b->setPosition(pourSpot->position());
    powderState(which) = kBottleOnSpot;
    washState(which) = kBottleReady;
    pose(Pose::TapBottle);
    dragMode = kIdle;
}

// A bottle still in hand at the lift never reached the pour spot, since reaching it sets dragMode
// to idle. It goes home, and the wash state stays one in which touchBottle lets it be picked up
// again.
void MachineView::releaseBottle() {
    const int which = dragMode == kDragWhiteBottle ? kWhiteLoad : kColorLoad;
    LumImage* b = this->*info(which).bottle.node;
    carry::flyHome(b, design_.point(info(which).bottle.home), info(which).bottle.flight);
    reorderChild(b, 1);
    washState(which) = kLoaded;
    pose(info(which).bottlePose);
    dragMode = kIdle;
}

void MachineView::pour(int which) {
    LumSound::playEffect("Button.mp3");
    hint_arrow::park(hintArrow, design_);
    // The handle is kept so that onExit can stop the loop if the scene is left in the middle of
    // pouring.
    if (pourLoop_ == 0) pourLoop_ = LumSound::playEffect("Powder Pouring.m4a", true);
    // The bottle's picture makes way for the pouring frames, which are shown on the same spot;
    // finishPouring brings it back there before it moves home.
    park(this->*info(which).bottle.node);
    LumImage* anim = this->*info(which).pourAnim;
    anim->setPosition(pourSpot->position());
    reorderChild(powderBox, 5);
    anim->applyAction(
        LumFrameAnimation::applyFrame(0.1f, numberedFrames(info(which).pourFrames, 1, 17)));
    powderState(which) = kPouring;
    if (which == kColorLoad) {
        // A schedule that is already waiting would keep its own time and just change its interval.
        // Taking it away first makes the full pouring time count from this tap.
        LumTimer::LumUnschedule(this, &MachineView::fun_powderFinish);
        LumTimer::LumScheduleOnce(this, &MachineView::fun_powderFinish, kPourSeconds);
    } else {
        LumTimer::LumUnschedule(this, &MachineView::fun_powderFinishWhite);
        LumTimer::LumScheduleOnce(this, &MachineView::fun_powderFinishWhite, kPourSeconds);
    }
}

void MachineView::finishPouring(int which) {
    if (info(which).burstAfterPour) {
        clothParticle->setPosition(powderBox->position());
        clothParticle->resetSystem();
    }
    LumSound::stopAllEffects();  // the pouring loop ends
    // stopAllEffects has ended every loop, not just the pouring one. A handle left over would make
    // the `== 0` tests elsewhere believe the loop still plays and keep it from starting again.
    workingLoop_ = pourLoop_ = knobLoop_ = 0;
    powderState(which) = kPoured;
    reorderChild(powderBox, 1);
    park(this->*info(which).pourAnim);
    LumImage* b = this->*info(which).bottle.node;
    b->stopAllActions();
    b->setPosition(pourSpot->position());
    const Vec2 home = design_.point(info(which).bottle.home);
    b->applyAction(LumMoveTo::applyMove(0.5f, home.x, home.y));
    reorderChild(b, info(which).bottleZAfter);
    // Allows the box to be closed and, with the door shut, the machine to be switched on. It holds
    // through both runs, until endSecondRun sets kWashed.
    washState(which) = kPowderIn;
    pose(Pose::PowderBox);
    dragMode = kIdle;
}

// --- The runs -----------------------------------------------------------------------------

void MachineView::touchSwitch(Vec2 at) {
    // The same test serves both runs: the powder state of the load still stands after the first,
    // so a second tap starts the second. With the lock at 0 the plug must be in and the work not
    // yet finished.
    if (!touch_pick::hits(powerSwitch, at) || isDoorOpen != 0) return;
    if (isMachineOn != 0 || doorLock != 0) return;
    if (colorWashState != kPowderIn && whiteWashState != kPowderIn) return;
    switchOn();
}

// Starts one run. washPhase tells which: 0 is the first, with the dirty load shown and the timer
// counting up, and 1 the second, with the clean load and the timer counting down. The clothes
// themselves are hidden, as drumLoad stands for them in the drum.
void MachineView::switchOn() {
    LumSound::playEffect("Button.mp3");
    isMachineOn = 1;
    powerSwitch->imageChange("washing_on.png");
    Machine_Vibration();
    pose(Pose::Knob);
    if (loadKind != kColorLoad && loadKind != kWhiteLoad) return;

    const Kind& k = info(loadKind);
    drumLoad->imageChange(k.dirtyLoad);
    drumLoad->setPosition(design_.point(kDrumCentre.x, kDrumCentre.y));
    if (washPhase == 0) {
        spinDrum(1.0f);
        isDrumTurning = 1;
        timerLabel->setVisible(true);
        LumTimer::LumSchedule(this, &MachineView::fun_Timer, kWashTickSeconds);
        park(doorTouch);
    } else {
        drumLoad->imageChange(k.cleanLoad);
        spinDrum(1.0f);
        LumTimer::LumSchedule(this, &MachineView::fun_Timer, kWashTickSeconds);
        isDrumTurning = 1;
        park(drumOpening);
    }
    const ClothKind clothes = kind(loadKind);
    for (int i = 0; i < clothes.count(); ++i) {
        // Already done for the first run, long before the clothes come out. They cannot be picked
        // early, because the door is shut and its tap area stays parked until the second run ends.
        clothes.stateOf(i) = kCleanInDrum;
        // They still lie in their drum slots and would show in front of the turning load;
        // endSecondRun makes them visible again with the clean pictures set here.
        clothes.at(i)->setVisible(false);
        clothes.at(i)->imageChange(numbered(k.cleanCloth, i + 1));
    }
}

// The drum's endless spin, one way in the first run and back in the second.
void MachineView::spinDrum(float secondsPerTurn) {
    // An old spin left running would add to the new one, so changing the speed means stopping it
    // and starting over.
    drumLoad->stopAllActions();
    drumLoad->applyAction(LumRepeatForever::applyRepeatForever(
        LumRotateBy::applyRotate(secondsPerTurn, washPhase == 0 ? 360.0f : -360.0f)));
}

// washTick rises from 0 to kRunTicks in the first run and falls back to 0 in the second, so it is
// ready for the next load without a reset. Which branch runs follows from washPhase, and reaching
// the limit ends the run from inside this call-back.
void MachineView::fun_Timer(float /*dt*/) {
    int t = washTick;
    if (t < kRunTicks && washPhase == 0) {
        washTick = ++t;
        // The foam starts on the first tick of the first run. The flag is set before endFirstRun
        // may clear it; the other way round the second run would not fade the foam.
        if (foamToggled == 0) {
            fun_MachineBubbleAction();
            foamToggled = 1;
        }
        if (t == kRunTicks) endFirstRun();
    } else if (t >= kRunTicks || (washPhase != 0 && t >= 1)) {
        washTick = --t;
        if (foamToggled == 0) {
            fun_MachineBubbleStop();
            foamToggled = 1;
        }
        if (t == 0) endSecondRun();
    }
    // Uses the local count, which still holds this tick's value after either ending has run, so
    // the last number of a run is shown too.
    timerLabel->setString(numbered("0:%d", t));
}

// Leaves the load in the drum with the door barred, and waits for the switch to be tapped again.
// Setting washPhase to 1 is what turns the next switchOn into the second run.
void MachineView::endFirstRun() {
    StopMachine_Vibration();
    pose(Pose::Switch);
    LumTimer::LumUnschedule(this, &MachineView::fun_Timer);
    washPhase = 1;
    isMachineOn = 0;
    powerSwitch->imageChange("washing_off.png");
    drumLoad->stopAllActions();
    isDrumTurning = 0;
    // Has to come after StopMachine_Vibration, which stops all effects and would cut this prompt
    // off.
    LumSound::playEffect("Switch on machine.m4a");
    knob->applyRotation(kKnobRestAngle);
    foamToggled = 0;
    if (loadKind == kColorLoad || loadKind == kWhiteLoad)
        drumLoad->imageChange(info(loadKind).cleanLoad);
    park(doorTouch);
}

// Finishes the wash: the clothes replace the drum picture, the door can be opened again, and
// washPhase goes back to 0 for the other colour.
void MachineView::endSecondRun() {
    foamToggled = 0;
    StopMachine_Vibration();
    pose(Pose::Door);
    LumTimer::LumUnschedule(this, &MachineView::fun_Timer);
    isDrumTurning = 0;
    isMachineOn = 0;
    powerSwitch->imageChange("washing_off.png");
    drumLoad->stopAllActions();
    knob->applyRotation(kKnobRestAngle);
    if (loadKind == kColorLoad || loadKind == kWhiteLoad) {
        const ClothKind clothes = kind(loadKind);
        for (int i = 0; i < clothes.count(); ++i) clothes.at(i)->setVisible(true);
        // No longer kPowderIn, so the switch cannot start this load a third time.
        washState(loadKind) = kWashed;
        // Brings back the door's tap area, which was parked when the door was shut on the load;
        // touchDoor can now open it for unloading.
        doorTouch->setPosition(design_.point(kDoorTouchShut.x, kDoorTouchShut.y));
    }
    park(drumOpening);  // clean clothes go to their basket, not back into the drum
    drumLoad->stopAllActions();
    park(drumLoad);
    washPhase = 0;
}

void MachineView::moveKnob(Vec2 at) {
    if (isKnobSoundOn == 0) {
        isKnobSoundOn = 1;
        // One ratchet loop per run: a later touch lets the one already playing go on.
        if (knobLoop_ == 0) knobLoop_ = LumSound::playEffect("turner.m4a", true);
    }
    const Vec2 k = knob->position();
    // The factor turns radians into degrees. The angle is that of the finger seen from the knob's
    // centre, counted anticlockwise from the right.
    const float a = std::atan2(at.y - k.y, at.x - k.x) * 57.29578f;
    // Turns that angle into the knob's clockwise rotation. A finger straight above gives 90 and r
    // = 20; straight to the left gives 180 and r = -70; straight below gives -90, taken as 270,
    // and r = -160.
    const float r = 110 - changingAngleAccordingToCoordinateSystem1(k, at, a);
    // The picture stops short of 85 either way, but the speed is taken from r itself: a finger
    // straight to the right has r = 110, which does not turn the knob and still gives the fastest
    // spin.
    if (r > -85 && r < 85) knob->applyRotation(r);
    if (const float seconds = knobTurnSeconds(r); seconds > 0) spinDrum(seconds);
}

void MachineView::Machine_Vibration() {
    // Runs at the start of both runs; the handle keeps a second hum from being laid over the
    // first.
    if (workingLoop_ == 0) workingLoop_ = LumSound::playEffect("Washing Machine Working.m4a", true);
    auto rest = [this](Vec2 p) { return design_.point(p.x, p.y); };
    auto shakeAndTilt = [](scenekit::Node* node, Vec2 at, float by) {
        // Actions left from an earlier slide or shake would fight over the position with the new
        // ones, which repeat without end.
        node->stopAllActions();
        node->runAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumSpawn::applySpawn(LumMoveTo::applyMove(0.1f, at.x + by, at.y),
                                 LumRotateTo::applyRotate(0.1f, 0.5f)),
            LumSpawn::applySpawn(LumMoveTo::applyMove(0.1f, at.x, at.y),
                                 LumRotateTo::applyRotate(0.1f, -0.5f)))));
    };
    // Moves without tilting. The knob needs this, since its rotation belongs to the finger in
    // moveKnob and a tilt would keep overwriting it.
    auto shake = [](scenekit::Node* node, Vec2 a, Vec2 b) {
        node->stopAllActions();
        node->runAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumMoveTo::applyMove(0.1f, a.x, a.y), LumMoveTo::applyMove(0.1f, b.x, b.y))));
    };
    shakeAndTilt(timerLabel, rest(kTimerRest), 3);
    shakeAndTilt(drumView, rest(kBodyRest), 3);
    shakeAndTilt(machineBody, rest(kBodyRest), 3);
    shakeAndTilt(door, rest(kDoorRest), 3);
    shakeAndTilt(powerSwitch, rest(kSwitchRest), 3);
    const Vec2 knobAt = rest(kKnobRest);
    shake(knob, {knobAt.x + 3, knobAt.y}, knobAt);
    shakeAndTilt(powderBox, rest(kBoxRest), 4);
    const Vec2 signAt = rest(kSignRest);
    // The sign sways one design unit to either side of its rest, while the machine's parts swing
    // to one side and back.
    shake(paperSign, {signAt.x + design_.sx, signAt.y}, {signAt.x - design_.sx, signAt.y});
}

void MachineView::StopMachine_Vibration() {
    LumSound::stopAllEffects();  // the machine's hum and the knob's ratchet
    // Cleared together with the sounds, so that the next run can start its hum and ratchet again.
    workingLoop_ = pourLoop_ = knobLoop_ = 0;
    const std::array<std::pair<scenekit::Node*, Vec2>, 8> rests{{
        {timerLabel, kTimerRest},
        {drumView, kBodyRest},
        {machineBody, kBodyRest},
        {door, kDoorRest},
        {powerSwitch, kSwitchRest},
        {knob, kKnobRest},
        {powderBox, kBoxRest},
        {paperSign, kSignRest},
    }};
    for (const auto& [node, at] : rests) {
        // The shaking stops wherever it happens to be, so each part is put back on its rest point;
        // otherwise the parts would stay slightly out of line with one another.
        node->stopAllActions();
        node->setPosition(design_.point(at.x, at.y));
    }
    machineBody->setRotation(0);
}

void MachineView::fun_MachineBubbleAction() {
    const float s = design_.s, sx = design_.sx, sy = design_.sy;
    // Moves on as n passes the last index of a group: bubble 49 belongs to group 0 and bubble 50
    // to group 1. The final row of kFoam must reach kFoamCount - 1, or the walk would run off the
    // table.
    std::size_t group = 0;
    for (int n = 0; n < kFoamCount; ++n) {
        while (n > kFoam[group].last) ++group;
        const FoamGroup& g = kFoam[group];
        LumImage* bubble = foamBubble[static_cast<std::size_t>(n)];
        const float d = LumRandom::uniformClosed(0.5f, 2.0f);
        const float f = LumRandom::uniformClosed(0.5f, 1.5f);
        // Drawn once for each bubble, so it pulses to the same size each time round. Without the
        // scale factor, in the last group, the size is the same on every screen.
        const float grow = LumRandom::uniformClosed(g.growLo, g.growHi) * (g.growTimesS ? s : 1);
        bubble->stopAllActions();
        // The random delay and fade put the bubbles out of step with one another. The fade-in is
        // also what brings them back for a second load, after fun_MachineBubbleStop has faded them
        // out.
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumDelayTime::applyDelayTime(d), LumFadeIn::applyFadeIn(f),
            LumSpawn::applySpawn(LumScaleTo::applyScale(1, grow),
                                 LumMoveBy::applyMove(1, g.move1.x * sx, g.move1.y * sy)),
            LumSpawn::applySpawn(LumScaleTo::applyScale(1, g.shrink * s),
                                 LumMoveBy::applyMove(1, g.move2.x * sx, g.move2.y * sy)))));
    }
}

void MachineView::fun_MachineBubbleStop() {
    for (LumImage* bubble : foamBubble) {
        bubble->stopAllActions();
        // Fade times spread from 1 to 12 seconds make the foam thin out little by little during
        // the second run. The endless pulse has to be stopped first, as its own fade-in would
        // bring the bubble back.
        bubble->applyAction(LumFadeOut::applyFadeOut(LumRandom::uniformClosed(1, 12)));
    }
}
