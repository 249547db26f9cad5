// SPDX-License-Identifier: MIT
#include "ClothView.h"

#include <algorithm>

#include "BasketSlots.h"
#include "Carry.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LumSound.h"
#include "LumTimer.h"
#include "Numbered.h"
#include "TouchPick.h"

namespace {

using scenekit::Vec2;

constexpr float kLandingDelay = 0.2f;
// Into the basket: through the drop area, then to the slot, without stopping its pick's actions.
constexpr carry::Flight kIntoBasket{0.2f, 0.2f, 0, false};
// Let go elsewhere: back to the heap, keeping the dragged z-order above the rest of the heap.
constexpr carry::Flight kBackToHeap{0.3f};
// Above the target basket, bobbing down and back.
constexpr hint_arrow::Bob kArrowBob{{0, -10}, {0, 0}, 0.3f};

// Heap position and basket slot of each cloth, by cloth number.
constexpr std::array<Vec2, ClothView::kColorCount> kColorHome{{
    {480, 207},
    {580, 136},
    {598, 235},
    {489, 108},
    {527, 266},
    {395, 180},
    {450, 240},
    {622, 93},
    {651, 183},
    {538, 66},
    {553, 184},
    {681, 165},
    {655, 244},
    {529, 173},
}};
constexpr std::array<Vec2, ClothView::kWhiteCount> kWhiteHome{{
    {611, 174},
    {496, 181},
    {437, 160},
    {533, 96},
    {573, 246},
    {453, 126},
    {433, 225},
    {635, 129},
    {547, 249},
    {546, 96},
    {428, 194},
    {548, 218},
    {441, 193},
    {518, 134},
    {553, 177},
}};

int kindIndex(int mode) {
    return mode == ClothView::kDragColor ? ClothKind::kColour : ClothKind::kWhite;
}

// Heap z-orders: coloured 1..8 and white 6..15 lie on top.
int colorHeapZ(int number) {
    return number <= 8 ? 1 : 0;
}
int whiteHeapZ(int number) {
    return number <= 5 ? 0 : 1;
}

using L = layout::Rows<ClothView>;
using layout::kCentre;
using layout::kParked;
using layout::kStretch;
using layout::Start;
constexpr int kBack = ClothView::kInBasketZ - 1;  // the basket backs
constexpr int kFront = ClothView::kBasketFrontZ;
// A drop area reaches from the band over the rim down over the whole basket picture, so a cloth
// let go anywhere over its basket lands; its point stays where a landing cloth flies first.
constexpr layout::Vec2 kDropAnchor{0.5f, 0.9f};

// clang-format off
constexpr std::array kLayout{
//  member                                  file                             design point  anchor   z       scale                start
    L::image(&ClothView::background,       "ClothView_Background.png",      {512, 384},   kCentre, 0,      kStretch),
    L::image(nullptr,                      "colorsBottle.png",              {866, 494},   kCentre, 0,      kStretch),
    L::image(nullptr,                      "whiteBottle.png",               {968, 494},   kCentre, 0,      kStretch),
    L::image(nullptr,                      "basket_colors1.png",            {157, 131},   kCentre, kBack,  kStretch),
    L::image(nullptr,                      "basket_colors2.png",            {158, 133},   kCentre, kBack,  kStretch),
    L::image(nullptr,                      "basket_colors3.png",            {158, 133},   kCentre, kFront, kStretch),
    L::image(nullptr,                      "basket_white1.png",             {881, 136},   kCentre, kBack,  kStretch),
    L::image(nullptr,                      "basket_white2.png",             {883, 137},   kCentre, kBack,  kStretch),
    L::image(nullptr,                      "basket_white3.png",             {883, 137},   kCentre, kFront, kStretch),
    L::step(&ClothView::fun_createColorCloth),
    L::step(&ClothView::fun_createWhiteCloth),
    L::step(&ClothView::fun_setBasketPosition),
    L::image(&ClothView::hintArrow,        "down_arrow 3.png",              kParked,      kCentre, 0,      kStretch),
    L::chrome(),
    L::image(&ClothView::colorBasketTouch, "ClothView_BasketTouch.png",     {164, 220},   kDropAnchor, 0,  layout::axis(3, 1), Start::Hidden),
    L::image(&ClothView::whiteBasketTouch, "ClothView_BasketTouch.png",     {887, 220},   kDropAnchor, 0,  layout::axis(3, 1), Start::Hidden),
    L::particle(&ClothView::clothParticle, "ClothView_ParticleCloth.plist", kParked,      ClothView::kParticleZ, kStretch),
    L::particle(&ClothView::finishParticle,"PressView_Finish1Par.plist",    {512, 384},   ClothView::kParticleZ, kStretch),
    L::bubbles(),
};
// clang-format on

}  // namespace

// One basket's clothes as a carry row, and what else differs between the two baskets.
struct ClothView::Basket {
    carry::Row<ClothView> carry;
    const char* prompt;  // played with the first pick until a cloth of the kind lands
    hint_arrow::Pose arrow;
    int ClothView::*promptDone;
    void (ClothView::*landing)(float);
};

namespace {
// clang-format off
constexpr std::array<ClothView::Basket, 2> kBaskets{{
//    carried as                 held z                  drop area                         lands by               flight home
    {{ClothView::kDragColor, {}, ClothView::kDraggedZ, &ClothView::colorBasketTouch, nullptr, {}, kBackToHeap},
     "Orange Bucket.m4a", {{152, 288}, 0, kArrowBob}, &ClothView::colorPromptDone, &ClothView::fun_ColorCloth_Reorder1},
    {{ClothView::kDragWhite, {}, ClothView::kDraggedZ, &ClothView::whiteBasketTouch, nullptr, {}, kBackToHeap},
     "Blue Bucket.m4a",   {{877, 288}, 0, kArrowBob}, &ClothView::whitePromptDone, &ClothView::fun_whiteCloth_Reorder1},
}};
// clang-format on
const ClothView::Basket& basketOf(int mode) {
    return kBaskets[static_cast<std::size_t>(kindIndex(mode))];
}
}  // namespace

std::vector<hint_arrow::Pose> ClothView::arrowPoses() {
    return {kBaskets[0].arrow, kBaskets[1].arrow};
}

bool ClothView::init() {
    if (!beginBuild()) return false;
    touchPoint = {};
    selectedCloth = -1;
    dragMode = kIdle;
    colorPromptDone = 0;
    whitePromptDone = 0;
    navigateId = 0;

    buildLayout(kLayout);

    return finishWithTouches("Cloth_View");
}

void ClothView::createCloths(int mode, const char* file, int (*heapZ)(int),
                             std::span<const Vec2> heap) {
    const ClothKind clothes = kind(mode);
    for (int i = 0; i < clothes.count(); ++i) {
        clothes.cloth[static_cast<std::size_t>(i)] =
            addImage(numbered(file, i + 1), kParked, heapZ(i + 1), kStretch);
        clothes.stateOf(i) = 0;
    }
    std::copy(heap.begin(), heap.end(), clothes.home.begin());
    for (int i = 0; i < clothes.count(); ++i)
        clothes.at(i)->setPosition(design_.point(clothes.homeOf(i)));
}

void ClothView::fun_createColorCloth() {
    createCloths(kDragColor, "color_dirty_cloth%d.png", colorHeapZ, kColorHome);
}

void ClothView::fun_createWhiteCloth() {
    createCloths(kDragWhite, "white_dirty_cloth%d.png", whiteHeapZ, kWhiteHome);
}

void ClothView::fun_setBasketPosition() {
    colorBasketSlot = basket_slots::kColour;
    whiteBasketSlot = basket_slots::kWhite;
}

ClothKind ClothView::kind(int mode) {
    if (mode == kDragColor)
        return {ClothKind::kColour, colorCloth, colorClothHome, colorBasketSlot, colorClothSorted};
    return {ClothKind::kWhite, whiteCloth, whiteClothHome, whiteBasketSlot, whiteClothSorted};
}

bool ClothView::allSorted() const {
    auto one = [](int flag) { return flag == 1; };
    return std::all_of(colorClothSorted.begin(), colorClothSorted.end(), one) &&
           std::all_of(whiteClothSorted.begin(), whiteClothSorted.end(), one);
}

void ClothView::pick(int mode, int k) {
    const ClothKind clothes = kind(mode);
    const Basket& basket = basketOf(mode);
    selectedCloth = k;
    dragMode = mode;
    // A cloth still gliding home is caught where it is and follows the finger from there.
    clothes.at(k)->stopAllActions();
    reorderChild(clothes.at(k), basket.carry.heldZ);
    hint_arrow::show(hintArrow, basket.arrow, design_);

    if (this->*basket.promptDone == 0) {
        LumSound::stopAllEffects();
        LumSound::playEffect(basket.prompt);
    }
    LumSound::playEffect("Button.mp3");
}

void ClothView::onTouchBegan(Vec2 at) {
    // The sorted clothes go to the rim level of the basket, keeping the stack they lie in.
    std::vector<scenekit::Node*> sorted;
    std::vector<touch_pick::Candidate> heap;
    for (int mode : {kDragColor, kDragWhite}) {
        const ClothKind clothes = kind(mode);
        for (int i = 0; i < clothes.count(); ++i) {
            if (clothes.stateOf(i) == 1)
                sorted.push_back(clothes.at(i));
            else
                heap.push_back({clothes.at(i), mode, i});
        }
    }
    touch_pick::restack(*this, std::move(sorted), kSortedZ);
    // The heap cloth the child sees under the finger, not one hidden beneath it.
    if (const auto hit = touch_pick::topmostAt(heap, at)) pick(hit->kind, hit->index);
}

void ClothView::onTouchMoved(Vec2 at) {
    if (dragMode != kDragColor && dragMode != kDragWhite) return;
    // Only the cloth's own basket takes it; over the other one it just follows the finger.
    if (carry::follow(kind(dragMode).at(selectedCloth), at, this->*basketOf(dragMode).carry.target))
        drop();
}

void ClothView::drop() {
    const Basket& basket = basketOf(dragMode);
    const ClothKind clothes = kind(dragMode);
    const int k = selectedCloth;
    this->*basket.promptDone = 1;
    carry::flyHome(clothes.at(k), design_.point(clothes.slotOf(k)), kIntoBasket,
                   (this->*basket.carry.target)->position());
    clothes.stateOf(k) = 1;
    landing_[static_cast<std::size_t>(clothes.id)].push_back(k);
    LumTimer::LumScheduleOnce(this, basket.landing, kLandingDelay);
    hint_arrow::park(hintArrow, design_);
    dragMode = kIdle;  // lifting the finger now does nothing
}

void ClothView::onRelease() {
    if (dragMode != kDragColor && dragMode != kDragWhite) return;
    const ClothKind clothes = kind(dragMode);
    carry::flyHome(clothes.at(selectedCloth), design_.point(clothes.homeOf(selectedCloth)),
                   basketOf(dragMode).carry.flight);
    hint_arrow::park(hintArrow, design_);
    dragMode = kIdle;
}

void ClothView::land(int mode) {
    const ClothKind clothes = kind(mode);
    std::vector<int>& landed = landing_[static_cast<std::size_t>(clothes.id)];
    // Each drop since the last landing of this colour lands now; the sparkle ends on the last.
    for (int k : landed) {
        if (!clothes.has(k)) continue;
        clothParticle->setPosition(design_.point(clothes.slotOf(k)));
        reorderChild(clothes.at(k), kInBasketZ);
    }
    if (!landed.empty()) clothParticle->resetSystem();
    landed.clear();
    if (allSorted()) finishParticle->resetSystem();
}
