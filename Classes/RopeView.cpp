#include "RopeView.h"

#include <algorithm>
#include <cstdio>

#include "ClothTables.h"
#include "GameState.h"
#include "GoogleAnalytics.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumNavigation.h"
#include "LumSound.h"
#include "LumTimer.h"
#include "PressView.h"
#include "demoClass.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"

namespace {

using scenekit::Vec2;

constexpr Vec2 kParked{10000, 10000};
constexpr Vec2 kBasket{417, 188};
constexpr Vec2 kArrow{919, 191};
constexpr Vec2 kFlyOver{426, 380};  // a released cloth arcs over the basket rim through here

// The pegs on the line; each hit area sits 10 units below its peg.
constexpr std::array<Vec2, RopeView::kPegs> kPegPoints{
    {{66, 627}, {200, 622}, {366, 617}, {529, 616}, {713, 617}, {882, 619}}};
constexpr float kPegTouchDrop = 10;
constexpr float kHangBelowPeg = 20;

constexpr float kColorX = 415;
constexpr float kWhiteX = 430;
constexpr float kBasketYLow = 320;  // clothes lie at y in [320, 360)
constexpr float kBasketYHigh = 360;
constexpr float kNarrowed = 0.7f;  // horizontal squeeze of the wider clothes in the basket

constexpr float kReturnStep = 0.3f;  // each leg of the flight back
constexpr float kArrowPulse = 0.5f;
constexpr float kArrowPress = 0.2f;
constexpr float kNavigateDelay = 0.4f;
constexpr float kDropFall = 4;
constexpr float kDropFade = 0.5f;
constexpr float kDropFloorY = -50;

// Where each cloth image hangs from, by cloth number (index 0 unused). A number a table does not
// know keeps the centre.
struct Anchor {
    float x, y;
};
constexpr std::array<Anchor, RopeView::kClothNumbers> kColorAnchors{{{0.5f, 0.5f},
                                                                     {0.75f, 1.0f},
                                                                     {0.5f, 0.9f},
                                                                     {0.5f, 0.9f},
                                                                     {0.7f, 0.97f},
                                                                     {0.6f, 0.93f},
                                                                     {0.45f, 1.0f},
                                                                     {0.62f, 0.95f},
                                                                     {0.57f, 0.94f},
                                                                     {0.57f, 0.94f},
                                                                     {0.5f, 0.94f},
                                                                     {0.8f, 0.94f},
                                                                     {0.58f, 0.94f},
                                                                     {0.58f, 0.94f},
                                                                     {0.43f, 0.94f},
                                                                     {0.5f, 0.5f}}};
constexpr std::array<Anchor, RopeView::kClothNumbers> kWhiteAnchors{{{0.5f, 0.5f},
                                                                     {0.5f, 0.8f},
                                                                     {0.5f, 0.8f},
                                                                     {0.4f, 0.85f},
                                                                     {0.5f, 0.85f},
                                                                     {0.4f, 0.95f},
                                                                     {0.45f, 0.9f},
                                                                     {0.6f, 0.98f},
                                                                     {0.6f, 0.98f},
                                                                     {0.49f, 0.98f},
                                                                     {0.49f, 0.97f},
                                                                     {0.49f, 0.96f},
                                                                     {0.49f, 0.96f},
                                                                     {0.49f, 0.96f},
                                                                     {0.49f, 0.96f},
                                                                     {0.67f, 0.94f}}};

// Uniform in [a, b] and [a, b) from one 32-bit draw.
float uniformClosed(float a, float b) {
    return a + static_cast<float>(scenekit::random32() / 4294967295.0 * (b - a));
}
float uniformOpen(float a, float b) {
    return a + static_cast<float>(scenekit::random32() * (b - a) / 4294967296.0);
}

// The cloth set in play. Reached without one (never after mode selection): the first set stands
// in, so every cloth still has a picture.
const std::array<int, 10>& clothList() {
    const std::array<int, 10>* chosen = gameState().selectedClothPair();
    return chosen ? *chosen : kClothPairTables[0];
}

int anchorIndex(int number) {
    return number >= 0 && number < RopeView::kClothNumbers ? number : 0;
}

void logPoint(Vec2 p) {
    scenekit::log("%f,%f", static_cast<double>(p.x), static_cast<double>(p.y));
}

}  // namespace

struct RopeView::Kind {
    int dragState;
    std::array<LumImage*, kSlots>& cloth;
    std::array<Vec2, kSlots>& home;
    std::array<int, kSlots>& hung;
    std::array<int, kSlots>& narrowSlot;
    std::array<float, kClothNumbers>& anchorX;
    std::array<float, kClothNumbers>& anchorY;
    int narrowBelow;    // cloth numbers below this lie narrowed in the basket
    float swaySeconds;  // each half of the sway on the line
    void (RopeView::*drip)();
    void (RopeView::*reorder)(float);
};

RopeView::Kind RopeView::colorKind() {
    return {kColorHeld,
            colorCloth,
            colorHome,
            isColorHung,
            colorNarrowSlot,
            colorAnchorX,
            colorAnchorY,
            9,
            3,
            &RopeView::WaterDropAction,
            &RopeView::fun_reorderCloth};
}

RopeView::Kind RopeView::whiteKind() {
    return {kWhiteHeld,
            whiteCloth,
            whiteHome,
            isWhiteHung,
            whiteNarrowSlot,
            whiteAnchorX,
            whiteAnchorY,
            10,
            2,
            &RopeView::WaterDropActionWhite,
            &RopeView::fun_reorderWhiteCloth};
}

scenekit::Scene* RopeView::scene() {
    return sceneWithLayer<RopeView>();
}

RopeView* RopeView::create() {
    return createLayer<RopeView>();
}

LumImage* RopeView::addImage(const char* file, float x, float y, int z) {
    const Vec2 at = design_.point(x, y);
    LumImage* image = LumImage::imageAdd(this, file, at.x, at.y);
    image->setScale(design_.sx, design_.sy);
    reorderChild(image, z);
    return image;
}

bool RopeView::init() {
    if (!Layer::init()) return false;
    const float sx = design_.sx, sy = design_.sy;

    demoClass::LumPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    LumSound::stopAllEffects();
    LumSound::playEffect("Pin the cloths now.m4a");
    touchPoint = {};
    dragState = kNothingHeld;
    selectedCloth = -1;
    clothCounter = 0;
    hungCount = 0;

    chooseClothes();

    addImage("Rope_baground-ipad.png", 512, 384, 0);
    addImage("rope_falawer_penal_sedow.png", 512, 384, 3);
    addImage("rope_falawer_penal.png", 512, 384, 3);
    addImage("rope.png", 513, 650, 1);

    fun_createBasket();
    fun_createPegs();
    fun_setAnchorPoints();
    fun_CreateColorCloth();
    fun_CreateWhiteCloth();
    CreateWaterDrops();
    CreateWaterDropsWhite();

    clothTouch = addImage("BasketTouch.png", kParked.x, kParked.y, 20);
    clothTouch->setPosition(kParked);
    clothTouch->applyAnchorPoint(0.5f, 1.0f);
    clothTouch->setScale(3 * sx, 4 * sy);
    clothTouch->applyHidden(true);

    hangParticle =
        LumParticle::particleAdd(nullptr, "Washing_RopeClothFinish.plist", kParked.x, kParked.y);
    hangParticle->setScale(sx, sy);
    hangParticle->stopSystem();
    addChild(hangParticle, 20);

    const Vec2 centre = design_.point(512, 384);
    finishParticle =
        LumParticle::particleAdd(nullptr, "PressView_Finish1Par.plist", centre.x, centre.y);
    finishParticle->setScale(sx, sy);
    finishParticle->stopSystem();
    addChild(finishParticle, 20);

    nextArrow = addImage("next_Arrow.png", kArrow.x, kArrow.y, 21);
    nextArrow->applyAction(LumRepeatForever::applyRepeatForever(
        LumSequence::applySequence(LumScaleTo::applyScale(kArrowPulse, 1.1f * sx, 1.1f * sy),
                                   LumScaleTo::applyScale(kArrowPulse, sx, sy))));

    setTouchEnabled(true);

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Rope_View");

    startBannerRoom();
    return true;
}

void RopeView::chooseClothes() {
    // Six different positions of the ten; equal numbers at two positions still give two clothes.
    for (int chosen = 0; chosen < 2 * kSlots;) {
        const int r = static_cast<int>(scenekit::random32() % 10u);
        if (std::find(clothIndex.begin(), clothIndex.begin() + chosen, r) !=
            clothIndex.begin() + chosen)
            continue;
        clothIndex[static_cast<std::size_t>(chosen++)] = r;
    }
    GameState& state = gameState();
    const std::array<int, 10>& list = clothList();
    for (std::size_t i = 0; i < kSlots; ++i) {
        state.IronColorCloth[i] = list[static_cast<std::size_t>(clothIndex[i])];
        state.IronWhiteCloth[i] = list[static_cast<std::size_t>(clothIndex[kSlots + i])];
    }
}

void RopeView::fun_createBasket() {
    basketBack = addImage("hand_plastic-water-basket1.png", kBasket.x, kBasket.y, 0);
    basketFront = addImage("hand_plastic-water-basket2.png", kBasket.x, kBasket.y, 2);
}

void RopeView::fun_createPegs() {
    for (std::size_t k = 0; k < kPegs; ++k) {
        const Vec2 at = kPegPoints[k];
        peg[k] = addImage("Clothes-Pegs-2.png", at.x, at.y, 1);
        pegPosition[k] = peg[k]->position();
        pegTouch[k] = addImage("ClothTouch.png", at.x, at.y - kPegTouchDrop, 13);
        pegTouch[k]->applyHidden(true);
    }
}

void RopeView::fun_setAnchorPoints() {
    for (std::size_t n = 0; n < kClothNumbers; ++n) {
        colorAnchorX[n] = kColorAnchors[n].x;
        colorAnchorY[n] = kColorAnchors[n].y;
        whiteAnchorX[n] = kWhiteAnchors[n].x;
        whiteAnchorY[n] = kWhiteAnchors[n].y;
    }
}

void RopeView::createCloth(const Kind& kind, const char* fileFormat, float x, int firstIndex) {
    const std::array<int, 10>& list = clothList();
    for (std::size_t c = 0; c < kSlots; ++c) {
        const int number =
            list[static_cast<std::size_t>(clothIndex[static_cast<std::size_t>(firstIndex) + c])];
        char file[64];
        std::snprintf(file, sizeof file, fileFormat, number);
        const float y = uniformOpen(kBasketYLow, kBasketYHigh);
        const Vec2 at = design_.point(x, y);
        LumImage* cloth = LumImage::imageAdd(file);
        const std::size_t a = static_cast<std::size_t>(anchorIndex(number));
        cloth->applyAnchorPoint(kind.anchorX[a], kind.anchorY[a]);
        cloth->setScale(design_.sx, design_.sy);
        if (number < kind.narrowBelow) {
            cloth->setScaleX(kNarrowed * design_.sx);
            kind.narrowSlot[c] = static_cast<int>(c);
        } else {
            kind.narrowSlot[c] = -1;
        }
        cloth->setPosition(at);
        kind.home[c] = at;
        kind.hung[c] = 0;
        kind.cloth[c] = cloth;
        ++clothCounter;
        addChild(cloth, 1);
    }
}

void RopeView::fun_CreateColorCloth() {
    createCloth(colorKind(), "rope_colorsCloth%d.png", kColorX, 0);
}

void RopeView::fun_CreateWhiteCloth() {
    createCloth(whiteKind(), "rope_whiteCloth%d.png", kWhiteX, kSlots);
}

void RopeView::CreateWaterDrops() {
    for (LumImage*& drop : colorDrop) {
        drop = addImage("waterdrop.png", kParked.x, kParked.y, 2);
        drop->setPosition(kParked);
        drop->applyAnchorPoint(0.5f, 1.0f);
        drop->applyScale(0);  // grows as it falls
    }
}

void RopeView::CreateWaterDropsWhite() {
    for (LumImage*& drop : whiteDrop) {
        drop = addImage("waterdrop.png", kParked.x, kParked.y, 2);
        drop->setPosition(kParked);
        drop->applyAnchorPoint(0.5f, 1.0f);
    }
}

void RopeView::dripFrom(LumImage* cloth, LumImage* drop, float base, float spread) {
    const Vec2 top = cloth->position();
    drop->stopAllActions();
    drop->setPosition(top);
    // Drawn once: every cycle of this drop waits as long.
    const float delay = uniformClosed(0.5f, 1.5f);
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

void RopeView::WaterDropAction() {
    if (selectedCloth < 0 || selectedCloth >= kSlots) return;
    const auto slot = static_cast<std::size_t>(selectedCloth);
    dripFrom(colorCloth[slot], colorDrop[slot], 3, 5);
}

void RopeView::WaterDropActionWhite() {
    if (selectedCloth < 0 || selectedCloth >= kSlots) return;
    const auto slot = static_cast<std::size_t>(selectedCloth);
    dripFrom(whiteCloth[slot], whiteDrop[slot], 4, 4);
}

void RopeView::fun_reorderCloth(float /*dt*/) {
    // Whatever slot was picked last: a cloth picked within 0.3 s of a release is the one moved.
    if (selectedCloth < 0 || selectedCloth >= kSlots) return;
    reorderChild(colorCloth[static_cast<std::size_t>(selectedCloth)], 1);
    reorderChild(basketFront, 2);
}

void RopeView::fun_reorderWhiteCloth(float /*dt*/) {
    if (selectedCloth < 0 || selectedCloth >= kSlots) return;
    reorderChild(whiteCloth[static_cast<std::size_t>(selectedCloth)], 1);
    reorderChild(basketFront, 2);
}

void RopeView::fun_Nextnavigation(float /*dt*/) {
    LumNavigation::presentView(PressView::scene());
}

LumImage* RopeView::heldCloth() {
    if (selectedCloth < 0 || selectedCloth >= kSlots) return nullptr;
    const auto slot = static_cast<std::size_t>(selectedCloth);
    if (dragState == kColorHeld) return colorCloth[slot];
    if (dragState == kWhiteHeld) return whiteCloth[slot];
    return nullptr;
}

bool RopeView::pick(const Kind& kind, Vec2 inLayer) {
    for (std::size_t c = 0; c < kSlots; ++c) {
        LumImage* cloth = kind.cloth[c];
        if (dragState != kNothingHeld || kind.hung[c] ||
            !cloth->boundingBox().containsPoint(inLayer))
            continue;
        LumSound::playEffect("Button.mp3");
        selectedCloth = static_cast<int>(c);
        reorderChild(basketFront, 2);
        for (std::size_t other = 0; other < kSlots; ++other) {
            if (other == c) continue;
            reorderChild(colorCloth[other], 1);
            reorderChild(whiteCloth[other], 1);
        }
        dragState = kind.dragState;
        cloth->stopAllActions();
        reorderChild(cloth, 20);
        cloth->setScale(design_.sx, design_.sy);  // a narrowed cloth opens up while held
        clothTouch->setPosition(cloth->position());
        return true;
    }
    return false;
}

void RopeView::touchesBegan(const scenekit::TouchSet& touches) {
    Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    if (nextArrow->boundingBox().containsPoint(inLayer)) {
        LumSound::playEffect("Button.mp3");
        nextArrow->stopAllActions();
        nextArrow->applyAction(LumSequence::applySequence(
            LumScaleTo::applyScale(kArrowPress, 0.9f * design_.sx, 0.9f * design_.sy),
            LumScaleTo::applyScale(kArrowPress, design_.sx, design_.sy)));
        LumTimer::LumScheduleOnce(this, &RopeView::fun_Nextnavigation, kNavigateDelay);
    }
    if (!pick(colorKind(), inLayer)) pick(whiteKind(), inLayer);
    logPoint(touchPoint);
}

void RopeView::touchesCancelled(const scenekit::TouchSet& touches) {
    touchesEnded(touches);  // a lost finger lets go of the cloth like a lifted one
}

void RopeView::hang(const Kind& kind, int pegIndex) {
    const auto k = static_cast<std::size_t>(pegIndex);
    const auto slot = static_cast<std::size_t>(selectedCloth);
    LumImage* cloth = kind.cloth[slot];
    dragState = kNothingHeld;
    peg[k]->imageChange("Clothes-Pegs-1.png");  // the peg shuts on the cloth
    reorderChild(cloth, 10);
    reorderChild(peg[k], 11);
    cloth->setPosition(pegPosition[k].x, pegPosition[k].y - kHangBelowPeg * design_.sy);
    pegTouch[k]->setPosition(kParked);  // this peg is taken
    clothTouch->setPosition(kParked);
    cloth->applyAction(LumRepeatForever::applyRepeatForever(
        LumSequence::applySequence(LumRotateTo::applyRotate(kind.swaySeconds, 3),
                                   LumRotateTo::applyRotate(kind.swaySeconds, -3))));
    kind.hung[slot] = 1;
    (this->*kind.drip)();
    hangParticle->setPosition(cloth->position());
    hangParticle->resetSystem();
    if (++hungCount > 2 * kSlots - 1) finishParticle->resetSystem();
}

void RopeView::touchesMoved(const scenekit::TouchSet& touches) {
    Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    LumImage* cloth = heldCloth();
    if (!cloth) return;
    reorderChild(cloth, 20);
    // Under the finger as the child sees it (the layer may be squeezed by the banner).
    cloth->setPosition(inLayer);
    clothTouch->setPosition(cloth->position());
    const scenekit::Rect held = clothTouch->boundingBox();
    for (int k = 0; k < kPegs; ++k) {
        if (!held.intersectsRect(pegTouch[static_cast<std::size_t>(k)]->boundingBox())) continue;
        hang(dragState == kColorHeld ? colorKind() : whiteKind(), k);
        break;
    }
    logPoint(touchPoint);
}

void RopeView::touchesEnded(const scenekit::TouchSet& touches) {
    Vec2 inLayer;
    touchPoints(touches, touchPoint, inLayer);
    LumImage* cloth = heldCloth();
    if (!cloth) return;
    const Kind kind = dragState == kColorHeld ? colorKind() : whiteKind();
    const auto slot = static_cast<std::size_t>(selectedCloth);
    const Vec2 over = design_.point(kFlyOver.x, kFlyOver.y);
    const Vec2 home = kind.home[slot];
    cloth->stopAllActions();
    cloth->applyAction(
        LumSequence::applySequence(LumMoveTo::applyMove(kReturnStep, over.x, over.y),
                                   LumMoveTo::applyMove(kReturnStep, home.x, home.y)));
    if (kind.narrowSlot[slot] == selectedCloth) cloth->setScaleX(kNarrowed * design_.sx);
    LumTimer::LumUnschedule(this, kind.reorder);
    LumTimer::LumScheduleOnce(this, kind.reorder, kReturnStep);
    dragState = kNothingHeld;
}
