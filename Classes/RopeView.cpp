// SPDX-License-Identifier: MIT
#include "RopeView.h"

#include <algorithm>

#include "Carry.h"
#include "ClothTables.h"
#include "GameState.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumNavigation.h"
#include "LumRandom.h"
#include "LumSound.h"
#include "LumTimer.h"
#include "Numbered.h"
#include "PressView.h"
#include "TouchPick.h"
#include "scenekit/actions/rotate.h"
#include "scenekit/base/random.h"

namespace {

using scenekit::Vec2;

// Positions here are design units; design_ scales them to the layer, so they must not be mixed
// with values read back from a node.
constexpr Vec2 kBasket{417, 188};
constexpr Vec2 kArrow{919, 191};
constexpr Vec2 kFlyOver{426, 380};  // a released cloth arcs over the basket rim through here

// The pegs on the line; each hit area sits 10 units below its peg.
constexpr std::array<Vec2, RopeView::kPegs> kPegPoints{
    {{66, 627}, {200, 622}, {366, 617}, {529, 616}, {713, 617}, {882, 619}}};
constexpr float kPegTouchDrop = 10;
// Design units too, so hang() multiplies it by design_.sy before subtracting it from the already
// scaled peg position.
constexpr float kHangBelowPeg = 20;

constexpr float kColorX = 415;
constexpr float kWhiteX = 430;
constexpr float kBasketYLow = 320;  // clothes lie at y in [320, 360)
constexpr float kBasketYHigh = 360;
constexpr float kNarrowed = 0.7f;  // horizontal squeeze of the wider clothes in the basket

constexpr float kReturnStep = 0.3f;  // each leg of the flight back
constexpr carry::Flight kBackIntoBasket{kReturnStep, kReturnStep};
constexpr float kArrowPulse = 0.5f;
constexpr float kArrowPress = 0.2f;
constexpr float kNavigateDelay = 0.4f;
constexpr float kDropFall = 4;
constexpr float kDropFade = 0.5f;
constexpr float kDropFloorY = -50;
constexpr float kArrowAbovePeg = 86;  // the hint arrow's tip a little over the peg
constexpr hint_arrow::Bob kArrowBob{{0, -10}, {0, 0}, 0.3f};

// Where each cloth picture hangs from, by cloth number (0 unused), as anchor points of the
// coloured and the white picture. A number the table does not know keeps the centre.
struct Anchor {
    // Fractions of the picture's size: y near 1 hangs the cloth from its top edge, {0.5, 0.5} from
    // its middle.
    float x, y;
};
// clang-format off
constexpr std::array<std::array<Anchor, 2>, RopeView::kClothNumbers> kAnchors{{
//   coloured         white
    {{{0.5f, 0.5f},    {0.5f, 0.5f}}},  // 0
    {{{0.75f, 1.0f},   {0.5f, 0.8f}}},  // 1
    {{{0.5f, 0.9f},    {0.5f, 0.8f}}},  // 2
    {{{0.5f, 0.9f},    {0.4f, 0.85f}}},  // 3
    {{{0.7f, 0.97f},   {0.5f, 0.85f}}},  // 4
    {{{0.6f, 0.93f},   {0.4f, 0.95f}}},  // 5
    {{{0.45f, 1.0f},   {0.45f, 0.9f}}},  // 6
    {{{0.62f, 0.95f},  {0.6f, 0.98f}}},  // 7
    {{{0.57f, 0.94f},  {0.6f, 0.98f}}},  // 8
    {{{0.57f, 0.94f},  {0.49f, 0.98f}}},  // 9
    {{{0.5f, 0.94f},   {0.49f, 0.97f}}},  // 10
    {{{0.8f, 0.94f},   {0.49f, 0.96f}}},  // 11
    {{{0.58f, 0.94f},  {0.49f, 0.96f}}},  // 12
    {{{0.58f, 0.94f},  {0.49f, 0.96f}}},  // 13
    {{{0.43f, 0.94f},  {0.49f, 0.96f}}},  // 14
    {{{0.5f, 0.5f},    {0.67f, 0.94f}}},  // 15
}};
// clang-format on

int anchorIndex(int number) {
    // Keeps the lookups in createCloth() inside the anchor arrays: a number of -1, for example,
    // falls back to row 0.
    return number >= 0 && number < RopeView::kClothNumbers ? number : 0;
}

}  // namespace

// What differs between the two kinds beyond their arrays, by kind.
struct RopeView::KindRules {
    // Carried up to the pegs (the hit area that travels with it meets theirs), and when let go
    // short, back over the rim into the basket, settling behind its front.
    carry::Row<RopeView> carry;
    const char* fileFormat;  // the basket picture, by cloth number
    float x;                 // the basket column the kind lies in
    int firstIndex;          // its first position in clothIndex
    int narrowBelow;         // cloth numbers below this lie narrowed in the basket
    float swaySeconds;       // each half of the sway on the line
    void (RopeView::*drip)();
};

// clang-format off
const std::array<RopeView::KindRules, 2> RopeView::kKindRules{{
//    carried as   thing    held z  target   lands  home  flight home       settles                           after          file format               x        first   narrow  sway  drip
    {{kColorHeld,  nullptr, 20,     nullptr, {},    {},   kBackIntoBasket,  &RopeView::fun_reorderCloth,      kReturnStep},  "rope_colorsCloth%d.png", kColorX, 0,      9,      3,    &RopeView::WaterDropAction},
    {{kWhiteHeld,  nullptr, 20,     nullptr, {},    {},   kBackIntoBasket,  &RopeView::fun_reorderWhiteCloth, kReturnStep},  "rope_whiteCloth%d.png",  kWhiteX, kSlots, 10,     2,    &RopeView::WaterDropActionWhite},
}};
// clang-format on

RopeView::Kind RopeView::kind(int held) {
    // The result refers to the layer's own arrays, so writing through it changes the members.
    if (held == kColorHeld)
        return {{ClothKind::kColour, colorCloth, colorHome, {}, isColorHung},
                colorNarrowSlot,
                colorAnchorX,
                colorAnchorY,
                kKindRules[ClothKind::kColour]};
    // Every value other than kColorHeld lands here, kNothingHeld included, so callers must know
    // that a cloth is held before passing dragState.
    return {{ClothKind::kWhite, whiteCloth, whiteHome, {}, isWhiteHung},
            whiteNarrowSlot,
            whiteAnchorX,
            whiteAnchorY,
            kKindRules[ClothKind::kWhite]};
}

namespace {

using L = layout::Rows<RopeView>;
using layout::kCentre;
using layout::kParked;
using layout::kStretch;
using layout::Start;
using R = RopeView;

// clang-format off
constexpr std::array kLayout{
//  member                file                             design point  anchor        z   scale               start
    L::step(&R::chooseClothes),
    L::image(nullptr,     "Rope_baground-ipad.png",        {512, 384},   kCentre,      0,  kStretch),
    L::image(nullptr,     "rope_falawer_penal_sedow.png",  {512, 384},   kCentre,      3,  kStretch),
    L::image(nullptr,     "rope_falawer_penal.png",        {512, 384},   kCentre,      3,  kStretch),
    L::image(nullptr,     "rope.png",                      {513, 650},   kCentre,      1,  kStretch),
    L::image(&R::basketBack,  "hand_plastic-water-basket1.png", kBasket, kCentre,      0,  kStretch),
    L::image(&R::basketFront, "hand_plastic-water-basket2.png", kBasket, kCentre,      2,  kStretch),
    L::step(&R::fun_createPegs),
    L::step(&R::fun_setAnchorPoints),
    L::step(&R::fun_CreateColorCloth),
    L::step(&R::fun_CreateWhiteCloth),
    L::step(&R::CreateWaterDrops),
    L::step(&R::CreateWaterDropsWhite),
    L::image(&R::clothTouch, "BasketTouch.png",            kParked,      {0.5f, 1.0f}, 20, layout::axis(3, 4), Start::Hidden),
    L::particle(&R::hangParticle,   "Washing_RopeClothFinish.plist", kParked,    20, kStretch),
    L::particle(&R::finishParticle, "PressView_Finish1Par.plist",    {512, 384}, 20, kStretch),
    L::image(&R::nextArrow,  "next_Arrow.png",             kArrow,       kCentre,      21, kStretch),
    L::image(&R::hintArrow,  "down_arrow 3.png",           kParked,      kCentre,      21, kStretch),
};
// clang-format on

}  // namespace

std::vector<hint_arrow::Pose> RopeView::arrowPoses() {
    std::vector<hint_arrow::Pose> poses;
    for (scenekit::Vec2 peg : kPegPoints)
        poses.push_back({{peg.x, peg.y + kArrowAbovePeg}, 0, kArrowBob});
    return poses;
}

bool RopeView::init() {
    if (!beginBuild()) return false;
    LumSound::playEffect("Pin the cloths now.m4a");
    touchPoint = {};
    dragState = kNothingHeld;
    selectedCloth = -1;
    clothCounter = 0;
    hungCount = 0;

    buildLayout(kLayout);

    const float sx = design_.sx, sy = design_.sy;
    nextArrow->applyAction(LumRepeatForever::applyRepeatForever(
        LumSequence::applySequence(LumScaleTo::applyScale(kArrowPulse, 1.1f * sx, 1.1f * sy),
                                   LumScaleTo::applyScale(kArrowPulse, sx, sy))));

    return finishWithTouches("Rope_View");
}

// Runs at build time, so the game state holds all six numbers however many clothes get hung. With
// clothIndex {7, 2, 5, 0, 9, 4}, the coloured clothes are list entries 7, 2 and 5 and the white
// ones 0, 9 and 4.
void RopeView::chooseClothes() {
    // Six different positions of the ten; equal numbers at two positions still give two clothes.
    for (int chosen = 0; chosen < 2 * kSlots;) {
        const int r = static_cast<int>(scenekit::random32() % 10u);
        // Only the filled part of clothIndex is searched, so leftover values further on cannot
        // block a draw. With 7 and 2 chosen, another 2 is drawn again without advancing, while a 5
        // goes to index 2. Six of ten positions are needed, so a free one is always left.
        if (std::find(clothIndex.begin(), clothIndex.begin() + chosen, r) !=
            clothIndex.begin() + chosen)
            continue;
        clothIndex[static_cast<std::size_t>(chosen++)] = r;
    }
    GameState& state = gameState();
    const std::array<int, 10>& list = gameState().clothPairInPlay();
    for (std::size_t i = 0; i < kSlots; ++i) {
        state.IronColorCloth[i] = list[static_cast<std::size_t>(clothIndex[i])];
        state.IronWhiteCloth[i] = list[static_cast<std::size_t>(clothIndex[kSlots + i])];
    }
}

void RopeView::fun_createPegs() {
    for (std::size_t k = 0; k < kPegs; ++k) {
        const Vec2 at = kPegPoints[k];
        peg[k] = addImage("Clothes-Pegs-2.png", at, 1, layout::kStretch);
        // Read back after placing, so this is already in layer units; hang() and pointAtFreePeg()
        // use it without scaling the peg again.
        pegPosition[k] = peg[k]->position();
        // The position of this box doubles as the peg's state: hang() parks it once the peg is
        // taken.
        pegTouch[k] =
            addImage("ClothTouch.png", {at.x, at.y - kPegTouchDrop}, 13, layout::kStretch);
        pegTouch[k]->applyHidden(true);
    }
}

void RopeView::fun_setAnchorPoints() {
    for (std::size_t n = 0; n < kClothNumbers; ++n) {
        colorAnchorX[n] = kAnchors[n][ClothKind::kColour].x;
        colorAnchorY[n] = kAnchors[n][ClothKind::kColour].y;
        whiteAnchorX[n] = kAnchors[n][ClothKind::kWhite].x;
        whiteAnchorY[n] = kAnchors[n][ClothKind::kWhite].y;
    }
}

void RopeView::createCloth(const Kind& kind) {
    const KindRules& rules = kind.rules;
    const std::array<int, 10>& list = gameState().clothPairInPlay();
    for (int c = 0; c < kSlots; ++c) {
        const int number = list[static_cast<std::size_t>(
            clothIndex[static_cast<std::size_t>(rules.firstIndex + c)])];
        const float y = LumRandom::uniformOpen(kBasketYLow, kBasketYHigh);
        const Vec2 at = design_.point(rules.x, y);
        LumImage* cloth = LumImage::imageAdd(numbered(rules.fileFormat, number));
        const auto a = static_cast<std::size_t>(anchorIndex(number));
        cloth->applyAnchorPoint(kind.anchorX[a], kind.anchorY[a]);
        cloth->setScale(design_.sx, design_.sy);
        const auto i = static_cast<std::size_t>(c);
        if (number < rules.narrowBelow) {
            cloth->setScaleX(kNarrowed * design_.sx);
            kind.narrowSlot[i] = c;
        } else {
            kind.narrowSlot[i] = -1;
        }
        cloth->setPosition(at);
        kind.clothes.home[i] = at;
        kind.clothes.stateOf(c) = 0;
        kind.clothes.cloth[i] = cloth;
        ++clothCounter;
        addChild(cloth, 1);
    }
}

void RopeView::CreateWaterDrops() {
    for (LumImage*& drop : colorDrop) {
        drop = addImage("waterdrop.png", layout::kParked, 2, layout::kStretch);
        // Anchored at the top edge, so the drop hangs down from the point where the cloth is
        // attached.
        drop->applyAnchorPoint(0.5f, 1.0f);
        drop->applyScale(0);  // grows as it falls
    }
}

// These keep the stretch scale from the start, so the scaling leg in dripFrom() does not change
// their size.
void RopeView::CreateWaterDropsWhite() {
    for (LumImage*& drop : whiteDrop) {
        drop = addImage("waterdrop.png", layout::kParked, 2, layout::kStretch);
        drop->applyAnchorPoint(0.5f, 1.0f);
    }
}

// The cloth in selectedCloth of that kind starts dripping from its top.
void RopeView::dripFrom(const std::array<LumImage*, kSlots>& cloths,
                        const std::array<LumImage*, kSlots>& drops, float base, float spread) {
    if (selectedCloth < 0 || selectedCloth >= kSlots) return;
    const auto slot = static_cast<std::size_t>(selectedCloth);
    LumImage* drop = drops[slot];
    const Vec2 top = cloths[slot]->position();
    drop->stopAllActions();
    drop->setPosition(top);
    // Drawn once: every cycle of this drop waits as long.
    const float delay = LumRandom::uniformClosed(0.5f, 1.5f);
    const double u = scenekit::random32() / 4294967295.0;
    const int times = static_cast<int>(base + spread * u);
    drop->applyAction(LumRepeat::applyRepeat(
        LumSequence::applySequence(
            LumDelayTime::applyDelayTime(delay), LumMoveTo::applyMove(0, top.x, top.y),
            LumSpawn::applySpawn(LumFadeIn::applyFadeIn(kDropFade),
                                 LumMoveTo::applyMove(kDropFall, top.x, kDropFloorY * design_.sy),
                                 LumScaleTo::applyScale(kDropFade, design_.sx, design_.sy)),
            LumFadeOut::applyFadeOut(0)),
        times));
}

// The clothes of that kind let go since the last settling go behind the basket front; one hung
// meanwhile stays on the line.
void RopeView::settle(int held) {
    const Kind k = kind(held);
    std::vector<int>& queue = returning_[static_cast<std::size_t>(k.clothes.id)];
    for (int slot : queue)
        if (k.clothes.has(slot) && k.clothes.stateOf(slot) == 0)
            reorderChild(k.clothes.at(slot), 1);
    if (!queue.empty()) reorderChild(basketFront, 2);
    queue.clear();
}

void RopeView::fun_Nextnavigation(float /*dt*/) {
    LumNavigation::presentView(PressView::scene());
}

// selectedCloth outlives a release, so dragState decides whether there is a held cloth; null means
// there is nothing to move or let go.
LumImage* RopeView::heldCloth() {
    if (selectedCloth < 0 || selectedCloth >= kSlots) return nullptr;
    const auto slot = static_cast<std::size_t>(selectedCloth);
    if (dragState == kColorHeld) return colorCloth[slot];
    if (dragState == kWhiteHeld) return whiteCloth[slot];
    return nullptr;
}

bool RopeView::pick(Vec2 inLayer) {
    // The cloth the child sees on top under the finger, of either kind.
    std::vector<touch_pick::Candidate> loose;
    for (int held : {kColorHeld, kWhiteHeld}) {
        const Kind k = kind(held);
        for (int c = 0; c < kSlots; ++c)
            if (!k.clothes.stateOf(c)) loose.push_back({k.clothes.at(c), held, c});
    }
    const auto hit = touch_pick::topmostAt(loose, inLayer);
    if (!hit) return false;
    const auto c = static_cast<std::size_t>(hit->index);
    LumImage* cloth = kind(hit->kind).clothes.at(hit->index);
    LumSound::playEffect("Button.mp3");
    selectedCloth = hit->index;
    reorderChild(basketFront, 2);
    // The basket clothes of the other slots go back to the basket level, keeping their stack;
    // hung ones stay on the line, in front of their drops.
    std::vector<scenekit::Node*> lying;
    for (std::size_t other = 0; other < kSlots; ++other) {
        if (other == c) continue;
        if (!isColorHung[other]) lying.push_back(colorCloth[other]);
        if (!isWhiteHung[other]) lying.push_back(whiteCloth[other]);
    }
    touch_pick::restack(*this, std::move(lying), 1);
    dragState = hit->kind;
    cloth->stopAllActions();
    reorderChild(cloth, kind(dragState).rules.carry.heldZ);
    cloth->setScale(design_.sx, design_.sy);  // a narrowed cloth opens up while held
    clothTouch->setPosition(cloth->position());
    pointAtFreePeg();
    return true;
}

// While a cloth is held the hint arrow bobs over the first peg still open.
void RopeView::pointAtFreePeg() {
    const Vec2 parked = design_.point(kParked);
    const auto free = std::find_if(pegTouch.begin(), pegTouch.end(), [parked](LumImage* touch) {
        return touch->position() != parked;
    });
    if (free == pegTouch.end()) {
        hint_arrow::park(hintArrow, design_);
        return;
    }
    const Vec2 open = kPegPoints[static_cast<std::size_t>(free - pegTouch.begin())];
    hint_arrow::show(hintArrow, {{open.x, open.y + kArrowAbovePeg}, 0, kArrowBob}, design_);
}

void RopeView::onTouchBegan(Vec2 inLayer) {
    if (touch_pick::hits(nextArrow, inLayer)) {
        LumSound::playEffect("Button.mp3");
        nextArrow->stopAllActions();
        nextArrow->applyAction(LumSequence::applySequence(
            LumScaleTo::applyScale(kArrowPress, 0.9f * design_.sx, 0.9f * design_.sy),
            LumScaleTo::applyScale(kArrowPress, design_.sx, design_.sy)));
        LumTimer::LumScheduleOnce(this, &RopeView::fun_Nextnavigation, kNavigateDelay);
    }
    pick(inLayer);
}

void RopeView::hang(const Kind& kind, int pegIndex) {
    const auto k = static_cast<std::size_t>(pegIndex);
    const auto slot = static_cast<std::size_t>(selectedCloth);
    LumImage* cloth = kind.clothes.cloth[slot];
    dragState = kNothingHeld;
    peg[k]->imageChange("Clothes-Pegs-1.png");  // the peg shuts on the cloth
    reorderChild(cloth, 10);
    reorderChild(peg[k], 11);
    cloth->setPosition(pegPosition[k].x, pegPosition[k].y - kHangBelowPeg * design_.sy);
    park(pegTouch[k]);  // this peg is taken
    park(clothTouch);
    hint_arrow::park(hintArrow, design_);
    // Absolute angles, so the sway swings either side of upright.
    cloth->applyAction(LumRepeatForever::applyRepeatForever(
        LumSequence::applySequence(scenekit::RotateTo::create(kind.rules.swaySeconds, 3),
                                   scenekit::RotateTo::create(kind.rules.swaySeconds, -3))));
    kind.clothes.state[slot] = 1;
    (this->*kind.rules.drip)();
    hangParticle->setPosition(cloth->position());
    hangParticle->resetSystem();
    if (++hungCount > 2 * kSlots - 1) finishParticle->resetSystem();
}

void RopeView::onTouchMoved(Vec2 inLayer) {
    LumImage* cloth = heldCloth();
    if (!cloth) return;
    reorderChild(cloth, kind(dragState).rules.carry.heldZ);
    // Under the finger as the child sees it (the layer may be squeezed by the banner).
    cloth->setPosition(inLayer);
    clothTouch->setPosition(cloth->position());
    const scenekit::Rect held = clothTouch->boundingBox();
    for (int k = 0; k < kPegs; ++k) {
        if (!held.intersectsRect(pegTouch[static_cast<std::size_t>(k)]->boundingBox())) continue;
        hang(kind(dragState), k);
        break;
    }
}

void RopeView::onRelease() {
    LumImage* cloth = heldCloth();
    if (!cloth) return;
    const Kind held = kind(dragState);
    const auto slot = static_cast<std::size_t>(selectedCloth);
    const carry::Row<RopeView>& row = held.rules.carry;
    carry::flyHome(cloth, held.clothes.home[slot], row.flight, design_.point(kFlyOver));
    if (held.narrowSlot[slot] == selectedCloth) cloth->setScaleX(kNarrowed * design_.sx);
    returning_[static_cast<std::size_t>(held.clothes.id)].push_back(selectedCloth);
    LumTimer::LumUnschedule(this, row.settle);
    LumTimer::LumScheduleOnce(this, row.settle, row.settleDelay);
    hint_arrow::park(hintArrow, design_);
    dragState = kNothingHeld;
}
