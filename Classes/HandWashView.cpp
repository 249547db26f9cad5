#include "HandWashView.h"

#include <string>

#include "GameState.h"
#include "GoogleAnalytics.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumFrameAnimation.h"
#include "LumSound.h"
#include "LumString.h"
#include "LumTimer.h"
#include "demoClass.h"
#include "scenekit/actions/actions.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"

namespace {

constexpr float kPark = 10000;  // design point (kPark, kPark): out of sight and out of reach
constexpr scenekit::Vec2 kArrowAtClothes{230, 348};
constexpr scenekit::Vec2 kArrowAtTub{750, 417};
constexpr scenekit::Vec2 kArrowAtPowder{602, 652};
constexpr scenekit::Vec2 kArrowAtTap{899, 560};
constexpr scenekit::Vec2 kPowderHome{608, 505};
constexpr scenekit::Vec2 kPowderOnTub{807, 325};
constexpr scenekit::Vec2 kPuffPoint{792, 300};
constexpr scenekit::Vec2 kStreamPoint{820, 287};
constexpr scenekit::Vec2 kStirHintPoint{774, 300};
constexpr scenekit::Vec2 kSplashPoints[HandWashView::kSplashCount] = {
    {695, 287}, {768, 303}, {762, 257}, {830, 284}};
constexpr float kFullEnough = 0.9f;  // of the water's full height
constexpr float kRiseSeconds = 5;
constexpr float kPourSeconds = 2;

// Uniform in [a, b).
float randOpen(float a, float b) {
    return a + static_cast<float>(scenekit::random32() * static_cast<double>(b - a) / 4294967296.0);
}
// Uniform in [a, b].
float randClosed(float a, float b) {
    return a + static_cast<float>(scenekit::random32() / 4294967295.0 * (b - a));
}

// "prefix1.png" .. "prefixN.png" as a frame list.
LumArray* numberedFrames(const char* format, int first, int last) {
    LumArray* frames = LumArray::create();
    for (int i = first; i <= last; ++i) frames->setObject(LumString::stringWithFormat(format, i));
    return frames;
}

}  // namespace

scenekit::Scene* HandWashView::scene() {
    return sceneWithLayer<HandWashView>();
}

HandWashView* HandWashView::create() {
    return createLayer<HandWashView>();
}

LumImage* HandWashView::addImage(const char* file, float x, float y, int z) {
    const scenekit::Vec2 at = design_.point(x, y);
    LumImage* image = LumImage::imageAdd(file);
    image->setPosition(at);
    image->setScale(design_.sx, design_.sy);
    addChild(image, z);
    return image;
}

LumParticle* HandWashView::addParticle(const char* file, float x, float y) {
    const scenekit::Vec2 at = design_.point(x, y);
    LumParticle* particle = LumParticle::particleAdd(nullptr, file, at.x, at.y);
    particle->setScale(design_.sx, design_.sy);
    particle->stopSystem();
    addChild(particle, 15);
    return particle;
}

void HandWashView::park(scenekit::Node* node) const {
    node->setPosition(design_.point(kPark, kPark));
}

bool HandWashView::init() {
    if (!Layer::init()) return false;
    const float sx = design_.sx, sy = design_.sy;

    setKeypadEnabled(true);
    demoClass::LumPromotion_ShowHomeScreenPopup(false);
    LumSound::stopAllEffects();
    navigateId = 0;
    washStep = 1;

    drawTubSlots();

    background = addImage("hand_Background-ipad_1.png", 512, 384, 0);
    powderBox = addImage("hand_POWDER-BTN.png", kPowderHome.x, kPowderHome.y, 1);
    powderPour = addImage("powder_ANI1.png", kPark, kPark, 10);
    tapSprite = addImage("water cock1.png", 898, 421, 5);
    tapHitArea = addImage("BasketTouch.png", 898, 466, 6);
    tapHitArea->setScale(2 * sx, 2 * sy);
    tapHitArea->applyHidden(true);
    tubBack = addImage("hand_plastic-water-basket1.png", 771, 176, 1);
    tubFront = addImage("hand_plastic-water-basket2.png", 771, 176, 3);

    fun_createColorCloth();
    fun_createWhiteCloth();

    tubTarget = addImage("down_arrow.png", 791, 340, 1);
    tubTarget->setScale(3 * sx, sy);
    tubTarget->applyHidden(true);

    waterStream = addImage("WaterDrop_Animation1.png", kPark, kPark, 2);
    waterStream->applyAction(LumRepeatForever::applyRepeatForever(
        LumFrameAnimation::applyFrame(0.05f, numberedFrames("WaterDrop_Animation%d.png", 1, 12))));

    waterLevel = addImage("basket_water.png", 770, 232, 2);
    waterLevel->applyAnchorPoint(0.5f, 0);
    waterLevel->setScale(0.95f * sx, 0);

    fun_createBubble();

    hintArrow = addImage("down_arrow 3.png", kArrowAtClothes.x, kArrowAtClothes.y, 11);

    buildChromeButtons();

    fun_arrowAction();
    fun_createWaterDrops();

    stirHint = addImage("round.png", kPark, kPark, 20);
    stirHint->setScale(0.7f * sx, 0.7f * sy);
    tubArrow = addImage("BAsket_arrow.png", 862, 320, 11);
    tubArrow->setScale(0.7f * sx, 0.7f * sy);
    tubArrow->applyHidden(true);
    // Absolute angles: the rock stays centred on upright whatever it started from.
    tubArrow->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        scenekit::RotateTo::create(0.2f, -4), scenekit::RotateTo::create(0.2f, 4))));

    fun_CreateWaterAnimations();

    tubPuff = addParticle("MachineView_clothFinish1.plist", kPark, kPark);
    sparkle = addParticle("PressView_ClothfinishPar.plist", 760, 285);
    finishParticle = addParticle("PressView_Finish1Par.plist", 512, 384);

    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();

    setTouchEnabled(true);
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("HandWash_View");

    startBannerRoom();
    return true;
}

// Ten random resting places in the tub. One pass of neighbour swaps, not a sort: the highest
// slot ends last, so the last cloth lands on top of the heap.
void HandWashView::drawTubSlots() {
    for (scenekit::Vec2& slot : tubSlots) {
        slot.x = randOpen(750, 800);
        slot.y = randOpen(150, 310);
    }
    for (std::size_t k = 0; k + 1 < tubSlots.size(); ++k)
        if (tubSlots[k].y > tubSlots[k + 1].y) std::swap(tubSlots[k], tubSlots[k + 1]);
}

void HandWashView::createCloths(const char* format, int firstEntry,
                                std::array<LumImage*, 5>& cloths,
                                std::array<scenekit::Vec2, 5>& homes) {
    const std::array<int, 10>* pair = gameState().selectedClothPair();
    for (int i = 0; i < kClothsPerColour; ++i) {
        // Mode selection always chooses a set first; the first set stands in if it did not.
        const int picture = pair ? (*pair)[static_cast<std::size_t>(firstEntry + i)]
                                 : gameState().clothPair1[static_cast<std::size_t>(firstEntry + i)];
        const float x = randOpen(220, 363);
        const float y = randOpen(100, 200);
        const std::string file = LumString::stringWithFormat(format, picture)->fetchstring();
        LumImage* cloth = addImage(file.c_str(), x, y, 1);
        cloths[static_cast<std::size_t>(i)] = cloth;
        homes[static_cast<std::size_t>(i)] = cloth->position();
    }
}

void HandWashView::fun_createColorCloth() {
    createCloths("hand_color_dirty_cloth%d.png", 0, colorCloth, colorHome);
}

void HandWashView::fun_createWhiteCloth() {
    createCloths("hand_white_dirty_cloth%d.png", kClothsPerColour, whiteCloth, whiteHome);
}

void HandWashView::fun_arrowAction() {
    hintArrow->stopAllActions();
    hintArrow->applyRotation(0);
    const scenekit::Vec2 at = hintArrow->position();
    const float bob = 10 * design_.sy;
    hintArrow->applyAction(LumRepeatForever::applyRepeatForever(
        LumSequence::applySequence(LumMoveTo::applyMove(0.3f, at.x, at.y - bob),
                                   LumMoveTo::applyMove(0.3f, at.x, at.y + bob))));
}

void HandWashView::moveArrowTo(float x, float y) {
    hintArrow->stopAllActions();
    hintArrow->setPosition(design_.point(x, y));
    fun_arrowAction();
}

void HandWashView::parkArrow() {
    hintArrow->stopAllActions();
    park(hintArrow);
}

bool HandWashView::waterNearlyFull() const {
    return waterLevel->scaleY() >= kFullEnough * design_.sy;
}

LumImage* HandWashView::pickedCloth() const {
    const auto i = static_cast<std::size_t>(pickedIndex);
    return dragState == kColourCloth ? colorCloth[i] : whiteCloth[i];
}

// --- Clothes into the tub -----------------------------------------------------------------

void HandWashView::dropCloth() {
    const auto i = static_cast<std::size_t>(pickedIndex);
    const bool colour = dragState == kColourCloth;
    LumImage* cloth = pickedCloth();
    dragState = kIdle;
    (colour ? colorInTub : whiteInTub)[i] = 1;

    const scenekit::Vec2 rim = tubTarget->position();
    const scenekit::Vec2 slot = design_.point(tubSlots[static_cast<std::size_t>(tubCount)].x,
                                              tubSlots[static_cast<std::size_t>(tubCount)].y);
    cloth->applyAction(LumSequence::applySequence(LumMoveTo::applyMove(0.2f, rim.x, rim.y),
                                                  LumMoveTo::applyMove(0.2f, slot.x, slot.y)));
    ++tubCount;
    if (colour)
        LumTimer::LumScheduleOnce(this, &HandWashView::fun_ColorReOrder, 0.2f);
    else
        LumTimer::LumScheduleOnce(this, &HandWashView::fun_WhiteReOrder, 0.2f);

    if (tubCount < kTubSlots) {
        moveArrowTo(kArrowAtClothes.x, kArrowAtClothes.y);
    } else {
        washStep = 2;
        moveArrowTo(kArrowAtPowder.x, kArrowAtPowder.y);
    }
}

void HandWashView::reorderPicked(LumImage* cloth) {
    reorderChild(cloth, 1);
    reorderChild(tubFront, 2);
    tubPuff->setPosition(design_.point(kPuffPoint.x, kPuffPoint.y));
    tubPuff->resetSystem();
}

// pickedIndex is read now, not at the drop: a cloth picked meanwhile is the one that settles.
void HandWashView::fun_ColorReOrder(float /*dt*/) {
    reorderPicked(colorCloth[static_cast<std::size_t>(pickedIndex)]);
}

void HandWashView::fun_WhiteReOrder(float /*dt*/) {
    reorderPicked(whiteCloth[static_cast<std::size_t>(pickedIndex)]);
}

// --- Powder -------------------------------------------------------------------------------

void HandWashView::touchPowderBox(scenekit::Vec2 at) {
    if (!powderBox->boundingBox().containsPoint(at)) return;
    if (powderPoured == 0 && washStep == 2) {
        LumSound::playEffect("Button.mp3");
        dragState = kPowderBox;
        reorderChild(powderBox, 10);
        parkArrow();
        tubArrow->applyHidden(false);
    }
    // The same touch on the box lying on the tub picks it and pours.
    if (powderPlaced == 1 && powderPoured == 0) {
        LumSound::playEffect("Button.mp3");
        tubArrow->applyHidden(true);
        LumSound::playEffect("Powder Pouring.m4a", true);
        powderBox->applyHidden(true);
        powderPour->setPosition(design_.point(kPowderOnTub.x, kPowderOnTub.y));
        powderPour->applyHidden(false);
        powderPour->applyAction(
            LumFrameAnimation::applyFrame(0.1f, numberedFrames("powder_ANI%d.png", 1, 18)));
        powderPoured = 1;
        LumTimer::LumUnschedule(this, &HandWashView::fun_powderFinish);
        LumTimer::LumScheduleOnce(this, &HandWashView::fun_powderFinish, kPourSeconds);
    }
}

void HandWashView::dragPowderBox(scenekit::Vec2 at) {
    powderBox->setPosition(at);
    if (!powderBox->boundingBox().intersectsRect(tubTarget->boundingBox())) return;
    dragState = kIdle;
    powderBox->setPosition(design_.point(kPowderOnTub.x, kPowderOnTub.y));
    powderPlaced = 1;
    tubArrow->applyHidden(true);
}

void HandWashView::letGoPowderBox() {
    dragState = kIdle;
    const scenekit::Vec2 home = design_.point(kPowderHome.x, kPowderHome.y);
    powderBox->applyAction(LumMoveTo::applyMove(0.5f, home.x, home.y));
    hintArrow->stopAllActions();
    if (powderPlaced == 0) {
        moveArrowTo(kArrowAtPowder.x, kArrowAtPowder.y);
        tubArrow->applyHidden(true);
    }
}

void HandWashView::fun_powderFinish(float /*dt*/) {
    LumSound::stopAllEffects();
    dragState = kIdle;
    reorderChild(powderPour, 1);
    powderPour->applyHidden(true);
    park(powderPour);
    powderBox->applyHidden(false);
    const scenekit::Vec2 home = design_.point(kPowderHome.x, kPowderHome.y);
    powderBox->applyAction(LumMoveTo::applyMove(0.5f, home.x, home.y));
    washStep = 3;
    moveArrowTo(kArrowAtTap.x, kArrowAtTap.y);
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

void HandWashView::openTap() {
    const float sx = design_.sx, sy = design_.sy;
    LumSound::playEffect("bucket fill.mp3", true);
    tapOpen = 1;
    tapSprite->imageChange("water cock2.png");
    waterStream->setPosition(design_.point(kStreamPoint.x, kStreamPoint.y));
    // Each opening rises from wherever the last closing left the water.
    waterLevel->applyAction(LumScaleTo::applyScale(kRiseSeconds, sx, sy));
    parkArrow();
    if (waterNearlyFull()) {  // a full tub runs over
        fun_WaterDropsAction();
        fun_BubbleEffect();
    }
    if (clothesSunk == 0) {
        clothesSunk = 1;
        const float surface = 240 * sy;
        auto sink = [&](LumImage* cloth) {
            if (cloth->position().y <= surface) return;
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
        drop->applyAction(LumSequence::applySequence(
            LumMoveTo::applyMove(randClosed(1, 2), drop->position().x, -10 * sy),
            LumScaleTo::applyScale(0, sx, 0)));
    }
    tapOpen = 0;
    tapSprite->imageChange("water cock1.png");
    park(waterStream);
    waterLevel->stopAllActions();  // the water stays where it got to

    if (waterLevel->scaleY() > kFullEnough * sy) {
        tubReady = true;
        fun_StopBubble();
        if (readyCelebrated == 0) {
            stirHint->setPosition(design_.point(kStirHintPoint.x, kStirHintPoint.y));
            stirHint->applyAction(
                LumRepeatForever::applyRepeatForever(LumRotateBy::applyRotate(1.2f, 360)));
            sparkle->resetSystem();
            readyCelebrated = 1;
        }
    } else {
        moveArrowTo(kArrowAtTap.x, kArrowAtTap.y);  // open it again
    }
}

void HandWashView::fun_createWaterDrops() {
    for (int i = 0; i < kDropCount; ++i) {
        const float x = randOpen(673, 879);
        const float y = randOpen(250, 255);
        LumImage* drop = addImage("waterdrop.png", x, y, 15);
        drop->setScale(design_.sx, 0);
        drop->applyAnchorPoint(0.5f, 1);
        overflowDrops[static_cast<std::size_t>(i)] = drop;
        dropHome[static_cast<std::size_t>(i)] = drop->position();
    }
}

void HandWashView::startDrop(int i) {
    const float sx = design_.sx, sy = design_.sy;
    LumImage* drop = overflowDrops[static_cast<std::size_t>(i)];
    drop->stopAllActions();
    const float hang = randClosed(1, 5);
    const float swell = randClosed(1, 3);
    const float fall = randClosed(0.5f, 1.5f);
    drop->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumShow::create(), scenekit::Place::create(dropHome[static_cast<std::size_t>(i)]),
        LumDelayTime::applyDelayTime(hang), LumScaleTo::applyScale(swell, sx, sy),
        LumDelayTime::applyDelayTime(0.1f), LumScaleTo::applyScale(1.0f, sx, 1.2f * sy),
        LumScaleTo::applyScale(0.5f, sx, sy), LumScaleTo::applyScale(0.5f, sx, 1.1f * sy),
        LumMoveTo::applyMove(fall, drop->position().x, -10 * sy),
        LumScaleTo::applyScale(0, sx, 0))));
}

void HandWashView::fun_WaterDropsAction() {
    for (int i = 0; i < kDropCount; ++i)
        if (dropsStarted == 0 ||
            overflowDrops[static_cast<std::size_t>(i)]->position().y < -5 * design_.sy)
            startDrop(i);
    dropsStarted = 1;
}

// --- Soap bubbles and splashes ------------------------------------------------------------

void HandWashView::fun_createBubble() {
    for (LumImage*& bubble : soakBubbles) {
        bubble = addImage("Machine_bubble.png", randOpen(661, 885), -5, 4);
        bubble->setScale(0);
    }
}

void HandWashView::startBubble(LumImage* bubble) {
    const float s = design_.s, sy = design_.sy;
    bubble->stopAllActions();
    const float pulseDelay = randClosed(0.5f, 5);
    const float grow = s * randClosed(0.2f, 0.8f);
    const float shrink = s * randClosed(0.2f, 0.8f);
    bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(pulseDelay), LumScaleTo::applyScale(1, grow),
        LumScaleTo::applyScale(1, shrink))));
    bubble->applyAction(LumRepeatForever::applyRepeatForever(LumRotateBy::applyRotate(2, 360)));
    const float riseDelay = randClosed(0.5f, 5);
    const scenekit::Vec2 start = design_.point(randOpen(661, 885), randOpen(250, 330));
    bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(riseDelay), scenekit::Place::create(start),
        LumFadeIn::applyFadeIn(1), LumMoveBy::applyMove(0.5f, 0, 25 * sy),
        LumEaseBackIn::applyAction(LumMoveTo::applyMove(7, bubble->position().x, -40 * sy)),
        LumFadeOut::applyFadeOut(0.2f))));
}

void HandWashView::fun_BubbleEffect() {
    if (bubbleSoundOn == 0) {
        LumSound::playEffect("bubbles6.m4a", true);
        bubbleSoundOn = 1;
    }
    for (LumImage* bubble : soakBubbles)
        if (bubblesStarted == 0 || bubble->position().y <= -5 * design_.sy) startBubble(bubble);
    bubblesStarted = 1;
}

void HandWashView::fun_StopBubble() {
    const float s = design_.s, sy = design_.sy;
    if (bubbleSoundOn == 1) {
        LumSound::stopAllEffects();
        bubbleSoundOn = 0;
    }
    for (LumImage* bubble : soakBubbles) {
        bubble->stopAllActions();
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumRotateBy::applyRotate(2, 360)));
        bubble->applyAction(LumSequence::applySequence(
            LumFadeIn::applyFadeIn(0),
            LumMoveTo::applyMove(randClosed(0.1f, 7), bubble->position().x, -40 * sy),
            LumFadeOut::applyFadeOut(0.2f)));
        const float grow = s * randClosed(0.2f, 0.8f);
        const float shrink = s * randClosed(0.2f, 0.8f);
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumScaleTo::applyScale(1, grow), LumScaleTo::applyScale(1, shrink))));
    }
}

void HandWashView::fun_CreateWaterAnimations() {
    for (LumImage*& splash : splashes) splash = addImage("WaterAnimation1.png", kPark, kPark, 15);
}

void HandWashView::fun_WaterAnimationAction() {
    for (int i = 0; i < kSplashCount; ++i) {
        LumImage* splash = splashes[static_cast<std::size_t>(i)];
        splash->setPosition(design_.point(kSplashPoints[i].x, kSplashPoints[i].y));
        // Parking leaves the loop running; a new start replaces it rather than piling up loops.
        splash->stopAllActions();
        LumArray* frames = numberedFrames("WaterAnimation%d.png", 2, 7);
        frames->setObject(LumString::stringWithFormat("WaterAnimation%d.png", 1));
        splash->applyAction(
            LumRepeatForever::applyRepeatForever(LumFrameAnimation::applyFrame(0.1f, frames)));
    }
}

void HandWashView::parkSplashes() {
    for (LumImage* splash : splashes) park(splash);
}

// --- Touches ------------------------------------------------------------------------------

void HandWashView::touchesBegan(const scenekit::TouchSet& touches) {
    scenekit::Vec2 at;
    if (!touchPoints(touches, touchPoint, at)) return;

    if (dragState == kIdle) {
        for (LumImage* cloth : colorCloth) reorderChild(cloth, 1);
        for (LumImage* cloth : whiteCloth) reorderChild(cloth, 1);
        for (int i = 0; i < kClothsPerColour && dragState == kIdle; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (washStep != 1) break;
            if (colorCloth[k]->boundingBox().containsPoint(at) && colorInTub[k] == 0)
                dragState = kColourCloth;
            else if (whiteCloth[k]->boundingBox().containsPoint(at) && whiteInTub[k] == 0)
                dragState = kWhiteCloth;
            if (dragState != kIdle) {
                LumSound::playEffect("Button.mp3");
                pickedIndex = i;
                reorderChild(pickedCloth(), 10);
                moveArrowTo(kArrowAtTub.x, kArrowAtTub.y);
            }
        }
    }
    touchPowderBox(at);
    if (washStep == 3 && tapHitArea->boundingBox().containsPoint(at)) touchTap();
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

void HandWashView::touchesMoved(const scenekit::TouchSet& touches) {
    scenekit::Vec2 at;
    if (!touchPoints(touches, touchPoint, at)) return;

    if (dragState == kColourCloth || dragState == kWhiteCloth) {
        LumImage* cloth = pickedCloth();
        cloth->setPosition(at);
        if (cloth->boundingBox().intersectsRect(tubTarget->boundingBox())) dropCloth();
    } else if (dragState == kPowderBox) {
        dragPowderBox(at);
    }

    if (waterLevel->boundingBox().containsPoint(at)) {
        stirHint->stopAllActions();
        park(stirHint);
        if (stirActive == 0 && waterNearlyFull() && tubReady) {
            fun_BubbleEffect();
            stirActive = 1;
            fun_WaterAnimationAction();
        }
        dragState = kInWater;
    } else if (stirActive == 1) {
        fun_StopBubble();
        stirActive = 0;
        parkSplashes();
    }
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

void HandWashView::touchesEnded(const scenekit::TouchSet& touches) {
    scenekit::Vec2 at;
    touchPoints(touches, touchPoint, at);

    switch (dragState) {
        case kColourCloth:
        case kWhiteCloth: {  // let go outside the tub: back to its place on the mat
            LumImage* cloth = pickedCloth();
            const auto i = static_cast<std::size_t>(pickedIndex);
            const scenekit::Vec2 home = dragState == kColourCloth ? colorHome[i] : whiteHome[i];
            dragState = kIdle;
            cloth->stopAllActions();
            cloth->applyAction(LumMoveTo::applyMove(0.3f, home.x, home.y));
            moveArrowTo(kArrowAtClothes.x, kArrowAtClothes.y);
            break;
        }
        case kPowderBox:
            letGoPowderBox();
            break;
        case kInWater:
            if (finishDone == 0 && waterNearlyFull() && tubReady) {
                finishParticle->resetSystem();
                finishDone = 1;
            }
            fun_StopBubble();
            stirActive = 0;
            parkSplashes();
            dragState = kIdle;
            break;
        default:
            break;
    }
}
