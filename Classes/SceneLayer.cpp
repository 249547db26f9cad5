// SPDX-License-Identifier: MIT
#include "SceneLayer.h"

#include <cmath>

#include "GameState.h"
#include "GoogleAnalytics.h"
#include "LumActions.h"
#include "LumNavigation.h"
#include "LumRandom.h"
#include "LumSound.h"
#include "LumTimer.h"
#include "SceneTouch.h"
#include "ScreenScene.h"
#include "demoClass.h"
#include "scenekit/base/log.h"

namespace {
constexpr float kBannerSeconds = 0.5f;
constexpr int kBannerActionTag = 0x6261;  // the running banner animation, replaced by a new one

// Reads ScalePixels as a percentage of the full height, ignoring its sign: 90 and -90 both give
// 0.9. A value of 0 gives 0, which flattens the layer; touchPoints guards against that case.
float bannerHeight() {
    return static_cast<float>(std::abs(gameState().ScalePixels)) / 100.0f;
}
}  // namespace

// Set navigateId before calling. An id outside the row's range, or one for which sceneForScreen
// returns null, leaves the current scene in place.
void SceneLayer::fun_Naviagte(float /*dt*/) {
    if (!ScreenId::accepts(navigateId, chrome_.firstId, chrome_.lastId)) return;
    if (scenekit::Scene* next = sceneForScreen(navigateId)) LumNavigation::presentView(next);
}

// Fills screenBubbles, so call it before fun_ScreenBubbleAction. A second call would add new
// images and overwrite the pointers to the earlier ones, which would remain children of the layer.
void SceneLayer::fun_CreateScreenBubble() {
    for (LumImage*& bubble : screenBubbles) {
        const float x = LumRandom::uniformOpen(0, DesignSpace::kWidth);
        // Invisible until its first pulse grows it; added after the chrome buttons at the same
        // z, so drawn in front of them.
        bubble = addImage("Machine_bubble.png", {x, 1}, kChromeZ, layout::uniform(0));
    }
}

void SceneLayer::fun_ScreenBubbleAction() {
    for (LumImage* bubble : screenBubbles) {
        if (!bubble) continue;
        // Drawn once: every bubble repeats its own path and rhythm.
        const float d1 = LumRandom::uniformClosed(1, 5);
        const float d2 = LumRandom::uniformClosed(1, 5);
        const float k1 = LumRandom::uniformClosed(0.5f, 1.1f);
        const float k2 = LumRandom::uniformClosed(0.2f, 0.9f);
        const float d3 = LumRandom::uniformClosed(1, 3);
        const float d4 = LumRandom::uniformClosed(0.5f, 8);
        const float d5 = LumRandom::uniformClosed(12, 18);
        const float x1 = LumRandom::uniformOpen(0, DesignSpace::kWidth);
        const float x2 = LumRandom::uniformOpen(0, DesignSpace::kWidth);
        const float y1 = LumRandom::uniformOpen(500, DesignSpace::kHeight);

        // Clears earlier loops, so calling this again replaces a bubble's motion instead of
        // stacking a second set on it.
        bubble->stopAllActions();
        // Scaling, turning and rising are three separate endless actions running side by side,
        // each with its own period. k1 and k2 come from overlapping ranges, so the second scale
        // can be the larger one.
        bubble->applyAction(LumRepeatForever::applyRepeatForever(
            LumSequence::applySequence(LumScaleTo::applyScale(d1, design_.s * k1),
                                       LumScaleTo::applyScale(d2, design_.s * k2))));
        bubble->applyAction(
            LumRepeatForever::applyRepeatForever(scenekit::RotateBy::create(d3, 360)));
        const scenekit::Vec2 top = design_.point(x1, y1);
        const scenekit::Vec2 bottom = design_.point(x2, 1);
        // One lap waits d4 seconds, rises for d5, then jumps to the bottom in 0 seconds. With d4 =
        // 2 and d5 = 15 a lap takes 17 seconds. The first rise starts where the bubble was
        // created, later ones from x2.
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumDelayTime::applyDelayTime(d4), LumMoveTo::applyMove(d5, top.x, top.y),
            LumMoveTo::applyMove(0, bottom.x, bottom.y))));
    }
}

// Sets the height at once, without animation. Clearing the flag drops a pending request, since the
// height just set already reflects it.
void SceneLayer::ScaleMyView_Init() {
    setAnchorPoint({0.5f, 0.0f});  // the bottom edge stays where it is
    setScale(1.0f, bannerHeight());
    gameState().IsScaleWithAnimation = 0;
}

// Polled by the timer from startBannerRoom; it does nothing until IsScaleWithAnimation becomes
// nonzero.
void SceneLayer::ScaleMyView(float /*dt*/) {
    GameState& state = gameState();
    if (!state.IsScaleWithAnimation) return;
    setAnchorPoint({0.5f, 0.0f});
    // Two squeezes running together would both write the scale, so the old one goes first. The new
    // one continues from whatever height the layer has reached.
    stopActionByTag(kBannerActionTag);
    scenekit::Action* squeeze = scenekit::ScaleTo::create(kBannerSeconds, 1.0f, bannerHeight());
    squeeze->setTag(kBannerActionTag);
    runAction(squeeze);
    // One request starts one squeeze. Left set, the flag would restart the animation on each tick.
    state.IsScaleWithAnimation = 0;
}

// The first half of a build: when it returns false the base layer failed to initialise and the
// caller should stop building.
bool SceneLayer::beginBuild() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    demoClass::LumPromotion_ShowHomeScreenPopup(false);
    LumSound::stopAllEffects();
    return true;
}

void SceneLayer::finishBuild(const char* screenName) {
    sendScreenHit(screenName);
    startBannerRoom();
}

// Its result is true in every case, so a scene's init() can end by returning it.
bool SceneLayer::finishWithTouches(const char* screenName) {
    setTouchEnabled(true);
    finishBuild(screenName);
    return true;
}

void SceneLayer::sendScreenHit(const char* screenName) {
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics(screenName);
}

void SceneLayer::startBannerRoom() {
    // The starting height is set before polling begins, so the first tick finds no old request to
    // animate.
    ScaleMyView_Init();
    LumTimer::LumSchedule(this, &SceneLayer::ScaleMyView, 0);
}

LumImage* SceneLayer::addImage(const std::string& file, scenekit::Vec2 at, int z) {
    LumImage* image = LumImage::imageAdd(file);
    image->setPosition(design_.point(at.x, at.y));
    addChild(image, z);
    return image;
}

LumImage* SceneLayer::addImage(const std::string& file, scenekit::Vec2 at, int z,
                               layout::Scale scale) {
    LumImage* image = addImage(file, at, z);
    applyScale(image, scale);
    return image;
}

LumParticle* SceneLayer::addParticle(const std::string& file, scenekit::Vec2 at, int z,
                                     layout::Scale scale, layout::Start start) {
    const scenekit::Vec2 p = design_.point(at.x, at.y);
    LumParticle* particle = LumParticle::particleAdd(nullptr, file, p.x, p.y);
    applyScale(particle, scale);
    applyStart(particle, start);
    addChild(particle, z);
    return particle;
}

// Scale and anchor go on the button, position and z on the menu that wraps it. The menu comes back
// through the reference, and the return value is the button passed in.
LumButtonImage* SceneLayer::addButton(LumButtonImage* button, LumButton*& menu, scenekit::Vec2 at,
                                      int z, scenekit::Vec2 anchor, layout::Scale scale) {
    applyScale(button, scale);
    button->setAnchorPoint(anchor);
    const scenekit::Vec2 p = design_.point(at.x, at.y);
    menu = LumButton::btnAdd(button, this, p.x, p.y);
    // btnAdd takes no z, so the order is set afterwards; this relies on btnAdd having attached the
    // menu to this layer.
    reorderChild(menu, z);
    return button;
}

scenekit::Label* SceneLayer::addLabel(const char* text, const char* font, float size,
                                      scenekit::Vec2 at, int z) {
    scenekit::Label* label = scenekit::Label::create(text, font, size);
    label->setPosition(design_.point(at.x, at.y));
    addChild(label, z);
    return label;
}

// With sx = 2, sy = 1.5 and factors of 0.5, Axis gives 1.0 by 0.75, while Stretch gives 2 by 1.5.
// Uniform uses s and kx for both axes, so the picture keeps its proportions.
void SceneLayer::applyScale(scenekit::Node* node, layout::Scale scale) const {
    switch (scale.kind) {
        case layout::Scale::Natural:
            break;
        case layout::Scale::Stretch:
            node->setScale(design_.sx, design_.sy);
            break;
        case layout::Scale::Uniform:
            node->setScale(design_.s * scale.kx);
            break;
        case layout::Scale::Axis:
            node->setScale(scale.kx * design_.sx, scale.ky * design_.sy);
            break;
    }
}

void SceneLayer::applyStart(scenekit::Node* node, layout::Start start) const {
    switch (start) {
        case layout::Start::Shown:
            break;
        case layout::Start::Hidden:
            node->setVisible(false);
            break;
        case layout::Start::Transparent:
            node->setOpacity(0);
            break;
        case layout::Start::Stopped:
            // Nodes other than particle systems have nothing to stop, so Stopped leaves them
            // unchanged.
            if (auto* particle = dynamic_cast<scenekit::ParticleSystem*>(node))
                particle->stopSystem();
            break;
    }
}

void SceneLayer::startBubblePulse(LumImage* bubble) const {
    bubble->stopAllActions();
    const float pulseDelay = LumRandom::uniformClosed(0.5f, 5);
    const float grow = design_.s * LumRandom::uniformClosed(0.2f, 0.8f);
    const float shrink = design_.s * LumRandom::uniformClosed(0.2f, 0.8f);
    // Each cycle is the wait plus one second per scale step: a delay of 3 gives 5 seconds. The
    // turn below runs alongside it, and the position is left alone.
    bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(pulseDelay), LumScaleTo::applyScale(1, grow),
        LumScaleTo::applyScale(1, shrink))));
    bubble->applyAction(LumRepeatForever::applyRepeatForever(LumRotateBy::applyRotate(2, 360)));
}

void SceneLayer::park(scenekit::Node* node) const {
    node->setPosition(design_.point(DesignSpace::kParked.x, DesignSpace::kParked.y));
}

void SceneLayer::keyBackClicked() {
    if (chrome_.backId == SceneChrome::kBackToActivity) {
        Layer::keyBackClicked();
        scenekit::log("Open Web View......");
        demoClass::OpenActivityInstance();
    } else if (scenekit::Scene* back = sceneForScreen(chrome_.backId)) {
        LumNavigation::presentView(back);
    }
    // Logged after the action, even when no scene could be made for the back id.
    if (chrome_.logsBackKey) scenekit::log("Back Key Click");
}

// On false, inLayer must not be used, although gl may already hold the new point if the layer was
// flat.
bool SceneLayer::touchPoints(const scenekit::TouchSet& touches, scenekit::Vec2& gl,
                             scenekit::Vec2& inLayer) const {
    if (!scene_touch::glLocation(touches, gl)) return false;
    // A banner report of 0 squeezes the layer flat: nothing of it shows, so nothing is hit.
    if (!nodeToWorldTransform().isInvertible()) return false;
    inLayer = scene_touch::inLayer(*this, gl);
    return true;
}

// Wraps the touch in a set of one so it takes the same path as touchPoints. A null touch leaves
// touchPoint unchanged.
bool SceneLayer::locate(const scenekit::Touch* touch, scenekit::Vec2& inLayer) {
    if (!touch) return false;
    scenekit::TouchSet one{const_cast<scenekit::Touch*>(touch)};
    return touchPoints(one, touchPoint, inLayer);
}

void SceneLayer::logTouch(LogAt where, LogAt now, bool held) const {
    const bool logs =
        where == now || (now == LogAt::After && where == LogAt::AfterWhileHeld && held);
    if (logs)
        scenekit::log("%f,%f", static_cast<double>(touchPoint.x),
                      static_cast<double>(touchPoint.y));
}

void SceneLayer::touchesBegan(const scenekit::TouchSet& touches) {
    if (grip_.held()) return;  // one thing in hand at a time: another finger starts nothing
    const scenekit::Touch* touch = grip_.voice(touches);
    scenekit::Vec2 at;
    if (!locate(touch, at)) return;
    logTouch(touchLog.began, LogAt::Before, false);
    onTouchBegan(at);
    // The grip is taken after the handler because holding() reports what onTouchBegan just picked
    // up. touch cannot be null here, since locate would have failed.
    if (holding()) grip_.take(*touch);
    logTouch(touchLog.began, LogAt::After, false);
}

void SceneLayer::touchesMoved(const scenekit::TouchSet& touches) {
    // Sampled before the handler, so the move that puts the thing down still logs as held.
    const bool held = grip_.held();
    const scenekit::Touch* touch = grip_.voice(touches);  // none: another finger, inert
    scenekit::Vec2 at;
    if (!locate(touch, at)) return;
    logTouch(touchLog.moved, LogAt::Before, held);
    // If this move puts the thing down, the grip is released below without onRelease. The later
    // lift then finds held false and skips onRelease too.
    onTouchMoved(at);
    // A move can put the thing down (it landed) or take one up (a finger in the water).
    if (!holding())
        grip_.release();
    else if (!grip_.held())
        grip_.take(*touch);
    logTouch(touchLog.moved, LogAt::After, held);
}

void SceneLayer::touchesEnded(const scenekit::TouchSet& touches) {
    lift(touches);
}

void SceneLayer::touchesCancelled(const scenekit::TouchSet& touches) {
    lift(touches);  // a lost finger lets go like a lifted one
}

void SceneLayer::lift(const scenekit::TouchSet& touches) {
    const bool held = grip_.held();
    const scenekit::Touch* touch = grip_.voice(touches);
    if (!touch) return;  // another finger while one holds: inert
    scenekit::Vec2 at;
    // Squeezed flat the point has no place in the layer, but the lift still lets go.
    const bool located = locate(touch, at);
    if (located) logTouch(touchLog.ended, LogAt::Before, held);
    // onRelease runs for a lift that ends a hold, with the grip already free. onTouchEnded follows
    // whether or not anything was held, and gets nullopt when the point could not be located.
    if (held) {
        grip_.release();
        onRelease();
    }
    onTouchEnded(located ? std::optional(at) : std::nullopt);
    if (located) logTouch(touchLog.ended, LogAt::After, held);
}
