#include "ClothView.h"

#include <algorithm>

#include "BasketSlots.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumSound.h"
#include "LumString.h"
#include "LumTimer.h"
#include "TouchPick.h"
#include "scenekit/base/log.h"

namespace {

using scenekit::Vec2;

constexpr float kDropSeconds = 0.2f;  // each leg of the flight into the basket
constexpr float kLandingDelay = 0.2f;
constexpr float kHomeSeconds = 0.3f;
constexpr float kBobSeconds = 0.3f;
constexpr float kBobDepth = 10;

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

// What differs between the two baskets, by kind.
struct Basket {
    const char* prompt;  // played with the first pick until a cloth of the kind lands
    Vec2 arrow;          // design point of the hint arrow above the basket
};
constexpr std::array<Basket, 2> kBaskets{{
    {"Orange Bucket.m4a", {152, 288}},
    {"Blue Bucket.m4a", {877, 288}},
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

scenekit::Scene* ClothView::scene() {
    return sceneWithLayer<ClothView>();
}

ClothView* ClothView::create() {
    return createLayer<ClothView>();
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

    setTouchEnabled(true);
    finishBuild("Cloth_View");
    return true;
}

void ClothView::fun_createColorCloth() {
    for (int i = 0; i < kColorCount; ++i) {
        const std::string file =
            LumString::stringWithFormat("color_dirty_cloth%d.png", i + 1)->fetchstring();
        colorCloth[i] = addImage(file, kParked, colorHeapZ(i + 1), kStretch);
        colorClothSorted[i] = 0;
    }
    colorClothHome = kColorHome;
    for (int i = 0; i < kColorCount; ++i)
        colorCloth[i]->setPosition(design_.point(colorClothHome[i].x, colorClothHome[i].y));
}

void ClothView::fun_createWhiteCloth() {
    for (int i = 0; i < kWhiteCount; ++i) {
        const std::string file =
            LumString::stringWithFormat("white_dirty_cloth%d.png", i + 1)->fetchstring();
        whiteCloth[i] = addImage(file, kParked, whiteHeapZ(i + 1), kStretch);
        whiteClothSorted[i] = 0;
    }
    whiteClothHome = kWhiteHome;
    for (int i = 0; i < kWhiteCount; ++i)
        whiteCloth[i]->setPosition(design_.point(whiteClothHome[i].x, whiteClothHome[i].y));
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

LumImage* ClothView::dropArea(int mode) const {
    return mode == kDragColor ? colorBasketTouch : whiteBasketTouch;
}

int& ClothView::promptDone(int mode) {
    return mode == kDragColor ? colorPromptDone : whitePromptDone;
}

std::vector<int>& ClothView::landing(int mode) {
    return mode == kDragColor ? colorLanding_ : whiteLanding_;
}

bool ClothView::allSorted() const {
    auto one = [](int flag) { return flag == 1; };
    return std::all_of(colorClothSorted.begin(), colorClothSorted.end(), one) &&
           std::all_of(whiteClothSorted.begin(), whiteClothSorted.end(), one);
}

void ClothView::parkArrow() {
    hintArrow->stopAllActions();
    park(hintArrow);
}

void ClothView::pick(int mode, int k) {
    const ClothKind clothes = kind(mode);
    const Basket& basket = kBaskets[static_cast<std::size_t>(kindIndex(mode))];
    selectedCloth = k;
    dragMode = mode;
    // A cloth still gliding home is caught where it is and follows the finger from there.
    clothes.at(k)->stopAllActions();
    reorderChild(clothes.at(k), kDraggedZ);

    const Vec2 at = design_.point(basket.arrow.x, basket.arrow.y);
    hintArrow->setPosition(at);
    hintArrow->stopAllActions();
    hintArrow->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumMoveTo::applyMove(kBobSeconds, at.x, at.y - kBobDepth * design_.sy),
        LumMoveTo::applyMove(kBobSeconds, at.x, at.y))));

    if (promptDone(mode) == 0) {
        LumSound::stopAllEffects();
        LumSound::playEffect(basket.prompt);
    }
    LumSound::playEffect("Button.mp3");
}

void ClothView::touchesBegan(const scenekit::TouchSet& touches) {
    Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    if (dragMode != kIdle) return;  // one cloth at a time: a second finger picks nothing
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
    if (const auto hit = touch_pick::topmostAt(heap, inLayer)) pick(hit->kind, hit->index);
}

void ClothView::touchesMoved(const scenekit::TouchSet& touches) {
    Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    if (dragMode != kDragColor && dragMode != kDragWhite) return;
    const ClothKind clothes = kind(dragMode);
    const int k = selectedCloth;
    LumImage* cloth = clothes.at(k);
    LumImage* area = dropArea(dragMode);
    // The layer's own space: under a banner squeeze the cloth still sits under the finger.
    cloth->setPosition(inLayer);
    // Only the cloth's own basket takes it; over the other one it just follows the finger.
    if (!cloth->boundingBox().intersectsRect(area->boundingBox())) return;

    promptDone(dragMode) = 1;
    const Vec2 drop = area->position();
    const Vec2 slot = design_.point(clothes.slotOf(k).x, clothes.slotOf(k).y);
    cloth->applyAction(
        LumSequence::applySequence(LumMoveTo::applyMove(kDropSeconds, drop.x, drop.y),
                                   LumMoveTo::applyMove(kDropSeconds, slot.x, slot.y)));
    clothes.stateOf(k) = 1;
    landing(dragMode).push_back(k);
    if (dragMode == kDragColor)
        LumTimer::LumScheduleOnce(this, &ClothView::fun_ColorCloth_Reorder1, kLandingDelay);
    else
        LumTimer::LumScheduleOnce(this, &ClothView::fun_whiteCloth_Reorder1, kLandingDelay);
    parkArrow();
    dragMode = kIdle;  // lifting the finger now does nothing
}

void ClothView::touchesCancelled(const scenekit::TouchSet& touches) {
    touchesEnded(touches);  // a lost finger lets go like a lifted one
}

void ClothView::touchesEnded(const scenekit::TouchSet& touches) {
    Vec2 inLayer;
    touchPoints(touches, touchPoint, inLayer);
    if (dragMode != kDragColor && dragMode != kDragWhite) return;
    const ClothKind clothes = kind(dragMode);
    LumImage* cloth = clothes.at(selectedCloth);
    const Vec2 home =
        design_.point(clothes.homeOf(selectedCloth).x, clothes.homeOf(selectedCloth).y);
    cloth->stopAllActions();
    // It stays at the dragged z-order, above the rest of the heap.
    cloth->applyAction(LumMoveTo::applyMove(kHomeSeconds, home.x, home.y));
    parkArrow();
    dragMode = kIdle;
}

void ClothView::land(int mode) {
    const ClothKind clothes = kind(mode);
    std::vector<int>& landed = landing(mode);
    // Each drop since the last landing of this colour lands now; the sparkle ends on the last.
    for (int k : landed) {
        if (!clothes.has(k)) continue;
        clothParticle->setPosition(design_.point(clothes.slotOf(k).x, clothes.slotOf(k).y));
        reorderChild(clothes.at(k), kInBasketZ);
    }
    if (!landed.empty()) clothParticle->resetSystem();
    landed.clear();
    if (allSorted()) finishParticle->resetSystem();
}

void ClothView::fun_ColorCloth_Reorder1(float /*dt*/) {
    land(kDragColor);
}

void ClothView::fun_whiteCloth_Reorder1(float /*dt*/) {
    land(kDragWhite);
}
