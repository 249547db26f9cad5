#include "ClothView.h"

#include <algorithm>

#include "GoogleAnalytics.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumSound.h"
#include "LumString.h"
#include "LumTimer.h"
#include "demoClass.h"
#include "scenekit/base/log.h"

namespace {

using scenekit::Vec2;

constexpr Vec2 kFar{10000, 10000};    // parking place, off screen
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
constexpr std::array<Vec2, ClothView::kColorCount> kColorSlot{{
    {120, 130},
    {192, 130},
    {113, 140},
    {110, 150},
    {135, 143},
    {209, 123},
    {135, 133},
    {199, 152},
    {159, 181},
    {108, 175},
    {116, 201},
    {169, 185},
    {107, 193},
    {179, 181},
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
constexpr std::array<Vec2, ClothView::kWhiteCount> kWhiteSlot{{
    {852, 143},
    {925, 166},
    {842, 166},
    {902, 166},
    {876, 123},
    {843, 192},
    {925, 148},
    {868, 132},
    {926, 188},
    {830, 168},
    {853, 147},
    {906, 152},
    {862, 149},
    {839, 135},
    {924, 144},
}};

struct Prop {
    const char* file;
    Vec2 at;
    int z;
};
// Background, bottles and baskets, in drawing order.
constexpr std::array<Prop, 9> kProps{{
    {"ClothView_Background.png", {512, 384}, 0},
    {"colorsBottle.png", {866, 494}, 0},
    {"whiteBottle.png", {968, 494}, 0},
    {"basket_colors1.png", {157, 131}, 1},
    {"basket_colors2.png", {158, 133}, 1},
    {"basket_colors3.png", {158, 133}, ClothView::kBasketFrontZ},
    {"basket_white1.png", {881, 136}, 1},
    {"basket_white2.png", {883, 137}, 1},
    {"basket_white3.png", {883, 137}, ClothView::kBasketFrontZ},
}};

constexpr Vec2 kColorDrop{164, 220};
constexpr Vec2 kWhiteDrop{887, 220};
constexpr Vec2 kColorArrow{152, 288};
constexpr Vec2 kWhiteArrow{877, 288};
constexpr Vec2 kCentre{512, 384};

// Heap z-orders: coloured 1..8 and white 6..15 lie on top.
int colorHeapZ(int number) {
    return number <= 8 ? 1 : 0;
}
int whiteHeapZ(int number) {
    return number <= 5 ? 0 : 1;
}

}  // namespace

scenekit::Scene* ClothView::scene() {
    return sceneWithLayer<ClothView>();
}

ClothView* ClothView::create() {
    return createLayer<ClothView>();
}

LumImage* ClothView::addImage(const char* file, float x, float y, int z) {
    const Vec2 at = design_.point(x, y);
    LumImage* image = LumImage::imageAdd(this, file, at.x, at.y);
    image->setScale(design_.sx, design_.sy);
    reorderChild(image, z);
    return image;
}

bool ClothView::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    demoClass::LumPromotion_ShowHomeScreenPopup(false);
    LumSound::stopAllEffects();

    touchPoint = {};
    selectedCloth = -1;
    dragMode = kIdle;
    colorPromptDone = 0;
    whitePromptDone = 0;
    navigateId = 0;

    for (const Prop& prop : kProps) {
        LumImage* image = addImage(prop.file, prop.at.x, prop.at.y, prop.z);
        if (!background) background = image;
    }

    fun_createColorCloth();
    fun_createWhiteCloth();
    fun_setBasketPosition();

    hintArrow = addImage("down_arrow 3.png", kFar.x, kFar.y, 0);
    buildChromeButtons();  // also shows the sound state on the first tick

    for (LumImage** area : {&colorBasketTouch, &whiteBasketTouch}) {
        const Vec2 at = area == &colorBasketTouch ? kColorDrop : kWhiteDrop;
        *area = addImage("BasketTouch.png", at.x, at.y, 0);
        (*area)->setScale(3 * design_.sx, design_.sy);
        (*area)->applyHidden(true);
    }

    clothParticle =
        LumParticle::particleAdd(nullptr, "ClothView_ParticleCloth.plist", kFar.x, kFar.y);
    clothParticle->setScale(design_.sx, design_.sy);
    clothParticle->stopSystem();
    addChild(clothParticle, kParticleZ);
    const Vec2 centre = design_.point(kCentre.x, kCentre.y);
    finishParticle =
        LumParticle::particleAdd(nullptr, "PressView_Finish1Par.plist", centre.x, centre.y);
    finishParticle->setScale(design_.sx, design_.sy);
    finishParticle->stopSystem();
    addChild(finishParticle, kParticleZ);

    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();

    setTouchEnabled(true);
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Cloth_View");

    ScaleMyView_Init();
    scheduleBannerRoom();
    return true;
}

void ClothView::fun_createColorCloth() {
    for (int i = 0; i < kColorCount; ++i) {
        const std::string file =
            LumString::stringWithFormat("color_dirty_cloth%d.png", i + 1)->fetchstring();
        colorCloth[i] = addImage(file.c_str(), kFar.x, kFar.y, colorHeapZ(i + 1));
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
        whiteCloth[i] = addImage(file.c_str(), kFar.x, kFar.y, whiteHeapZ(i + 1));
        whiteClothSorted[i] = 0;
    }
    whiteClothHome = kWhiteHome;
    for (int i = 0; i < kWhiteCount; ++i)
        whiteCloth[i]->setPosition(design_.point(whiteClothHome[i].x, whiteClothHome[i].y));
}

void ClothView::fun_setBasketPosition() {
    colorBasketSlot = kColorSlot;
    whiteBasketSlot = kWhiteSlot;
}

ClothView::Side ClothView::side(int mode) {
    if (mode == kDragColor)
        return {colorCloth.data(),       colorClothHome.data(), colorBasketSlot.data(),
                colorClothSorted.data(), kColorCount,           colorBasketTouch,
                &colorPromptDone,        "Orange Bucket.m4a",   kColorArrow,
                &colorLanding_};
    return {whiteCloth.data(),       whiteClothHome.data(), whiteBasketSlot.data(),
            whiteClothSorted.data(), kWhiteCount,           whiteBasketTouch,
            &whitePromptDone,        "Blue Bucket.m4a",     kWhiteArrow,
            &whiteLanding_};
}

bool ClothView::allSorted() const {
    auto one = [](int flag) { return flag == 1; };
    return std::all_of(colorClothSorted.begin(), colorClothSorted.end(), one) &&
           std::all_of(whiteClothSorted.begin(), whiteClothSorted.end(), one);
}

void ClothView::parkArrow() {
    hintArrow->stopAllActions();
    hintArrow->setPosition(design_.point(kFar.x, kFar.y));
}

void ClothView::pick(int mode, int k) {
    const Side s = side(mode);
    selectedCloth = k;
    dragMode = mode;
    // A cloth still gliding home is caught where it is and follows the finger from there.
    s.cloth[k]->stopAllActions();
    reorderChild(s.cloth[k], kDraggedZ);

    const Vec2 at = design_.point(s.arrow.x, s.arrow.y);
    hintArrow->setPosition(at);
    hintArrow->stopAllActions();
    hintArrow->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumMoveTo::applyMove(kBobSeconds, at.x, at.y - kBobDepth * design_.sy),
        LumMoveTo::applyMove(kBobSeconds, at.x, at.y))));

    if (*s.promptDone == 0) {
        LumSound::stopAllEffects();
        LumSound::playEffect(s.prompt);
    }
    LumSound::playEffect("Button.mp3");
}

void ClothView::touchesBegan(const scenekit::TouchSet& touches) {
    Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    if (dragMode != kIdle) return;  // one cloth at a time: a second finger picks nothing
    // Sorted clothes drop behind the rim level of the heap; coloured k, then white k: the first
    // hit wins, whichever is drawn on top.
    for (int k = 0; k < kWhiteCount; ++k) {
        for (int i = 0; i < kColorCount; ++i)
            if (colorClothSorted[i] == 1) reorderChild(colorCloth[i], kSortedZ);
        for (int i = 0; i < kWhiteCount; ++i)
            if (whiteClothSorted[i] == 1) reorderChild(whiteCloth[i], kSortedZ);
        if (k < kColorCount && colorClothSorted[k] == 0 &&
            colorCloth[k]->boundingBox().containsPoint(inLayer)) {
            pick(kDragColor, k);
            return;
        }
        if (whiteClothSorted[k] == 0 && whiteCloth[k]->boundingBox().containsPoint(inLayer)) {
            pick(kDragWhite, k);
            return;
        }
    }
}

void ClothView::touchesMoved(const scenekit::TouchSet& touches) {
    Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    if (dragMode != kDragColor && dragMode != kDragWhite) return;
    const Side s = side(dragMode);
    const int k = selectedCloth;
    LumImage* cloth = s.cloth[k];
    // The layer's own space: under a banner squeeze the cloth still sits under the finger.
    cloth->setPosition(inLayer);
    // Only the cloth's own basket takes it; over the other one it just follows the finger.
    if (!cloth->boundingBox().intersectsRect(s.dropArea->boundingBox())) return;

    *s.promptDone = 1;
    const Vec2 drop = s.dropArea->position();
    const Vec2 slot = design_.point(s.slot[k].x, s.slot[k].y);
    cloth->applyAction(
        LumSequence::applySequence(LumMoveTo::applyMove(kDropSeconds, drop.x, drop.y),
                                   LumMoveTo::applyMove(kDropSeconds, slot.x, slot.y)));
    s.sorted[k] = 1;
    s.landing->push_back(k);
    if (dragMode == kDragColor)
        LumTimer::LumScheduleOnce(this, &ClothView::fun_ColorCloth_Reorder1, kLandingDelay);
    else
        LumTimer::LumScheduleOnce(this, &ClothView::fun_whiteCloth_Reorder1, kLandingDelay);
    parkArrow();
    dragMode = kIdle;  // lifting the finger now does nothing
}

void ClothView::touchesEnded(const scenekit::TouchSet& touches) {
    Vec2 inLayer;
    touchPoints(touches, touchPoint, inLayer);
    if (dragMode != kDragColor && dragMode != kDragWhite) return;
    const Side s = side(dragMode);
    LumImage* cloth = s.cloth[selectedCloth];
    const Vec2 home = design_.point(s.home[selectedCloth].x, s.home[selectedCloth].y);
    cloth->stopAllActions();
    // It stays at the dragged z-order, above the rest of the heap.
    cloth->applyAction(LumMoveTo::applyMove(kHomeSeconds, home.x, home.y));
    parkArrow();
    dragMode = kIdle;
}

void ClothView::land(int mode) {
    const Side s = side(mode);
    // Each drop since the last landing of this colour lands now; the sparkle ends on the last.
    for (int k : *s.landing) {
        if (k < 0 || k >= s.count) continue;
        clothParticle->setPosition(design_.point(s.slot[k].x, s.slot[k].y));
        reorderChild(s.cloth[k], kInBasketZ);
    }
    if (!s.landing->empty()) clothParticle->resetSystem();
    s.landing->clear();
    if (allSorted()) finishParticle->resetSystem();
}

void ClothView::fun_ColorCloth_Reorder1(float /*dt*/) {
    land(kDragColor);
}

void ClothView::fun_whiteCloth_Reorder1(float /*dt*/) {
    land(kDragWhite);
}
