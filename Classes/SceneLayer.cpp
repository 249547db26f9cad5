#include "SceneLayer.h"

#include <cmath>

#include "GameState.h"
#include "HelloWorld.h"
#include "LevelScreen.h"
#include "LumActions.h"
#include "LumNavigation.h"
#include "LumTimer.h"
#include "SceneTouch.h"
#include "ScreenScene.h"
#include "demoClass.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"

namespace {
constexpr float kBannerSeconds = 0.5f;
constexpr int kBannerActionTag = 0x6261;  // the running banner animation, replaced by a new one

// Uniform in [a, b] and [a, b) from one 32-bit draw.
float uniformClosed(float a, float b) {
    return a + static_cast<float>(scenekit::random32() / 4294967295.0 * (b - a));
}
float uniformOpen(float a, float b) {
    return a + static_cast<float>(scenekit::random32() * (b - a) / 4294967296.0);
}

float bannerHeight() {
    return static_cast<float>(std::abs(gameState().ScalePixels)) / 100.0f;
}
}  // namespace

void SceneLayer::fun_Naviagte(float /*dt*/) {
    if (!ScreenId::accepts(navigateId, chrome_.firstId, chrome_.lastId)) return;
    if (scenekit::Scene* next = sceneForScreen(navigateId)) LumNavigation::presentView(next);
}

void SceneLayer::fun_CreateScreenBubble() {
    for (LumImage*& bubble : screenBubbles) {
        const float x = uniformOpen(0, DesignSpace::kWidth);
        bubble = LumImage::imageAdd(this, "Machine_bubble.png", x * design_.sx, 1 * design_.sy);
        bubble->applyScale(0);  // invisible until its first pulse grows it
        // Added after the chrome buttons at the same z, so drawn in front of them.
        reorderChild(bubble, kChromeZ);
    }
}

void SceneLayer::fun_ScreenBubbleAction() {
    for (LumImage* bubble : screenBubbles) {
        if (!bubble) continue;
        // Drawn once: every bubble repeats its own path and rhythm.
        const float d1 = uniformClosed(1, 5);
        const float d2 = uniformClosed(1, 5);
        const float k1 = uniformClosed(0.5f, 1.1f);
        const float k2 = uniformClosed(0.2f, 0.9f);
        const float d3 = uniformClosed(1, 3);
        const float d4 = uniformClosed(0.5f, 8);
        const float d5 = uniformClosed(12, 18);
        const float x1 = uniformOpen(0, DesignSpace::kWidth);
        const float x2 = uniformOpen(0, DesignSpace::kWidth);
        const float y1 = uniformOpen(500, DesignSpace::kHeight);

        bubble->stopAllActions();
        bubble->applyAction(LumRepeatForever::applyRepeatForever(
            LumSequence::applySequence(LumScaleTo::applyScale(d1, design_.s * k1),
                                       LumScaleTo::applyScale(d2, design_.s * k2))));
        bubble->applyAction(
            LumRepeatForever::applyRepeatForever(scenekit::RotateBy::create(d3, 360)));
        const scenekit::Vec2 top = design_.point(x1, y1);
        const scenekit::Vec2 bottom = design_.point(x2, 1);
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumDelayTime::applyDelayTime(d4), LumMoveTo::applyMove(d5, top.x, top.y),
            LumMoveTo::applyMove(0, bottom.x, bottom.y))));
    }
}

void SceneLayer::ScaleMyView_Init() {
    setAnchorPoint({0.5f, 0.0f});  // the bottom edge stays where it is
    setScale(1.0f, bannerHeight());
    gameState().IsScaleWithAnimation = 0;
}

void SceneLayer::ScaleMyView(float /*dt*/) {
    GameState& state = gameState();
    if (!state.IsScaleWithAnimation) return;
    setAnchorPoint({0.5f, 0.0f});
    stopActionByTag(kBannerActionTag);
    scenekit::Action* squeeze = scenekit::ScaleTo::create(kBannerSeconds, 1.0f, bannerHeight());
    squeeze->setTag(kBannerActionTag);
    runAction(squeeze);
    state.IsScaleWithAnimation = 0;
}

void SceneLayer::scheduleBannerRoom() {
    LumTimer::LumSchedule(this, &SceneLayer::ScaleMyView, 0);
}

void SceneLayer::keyBackClicked() {
    switch (chrome_.back) {
        case BackKey::JavaActivity:
            Layer::keyBackClicked();
            scenekit::log("Open Web View......");
            demoClass::OpenActivityInstance();
            break;
        case BackKey::HomeScreen:
            LumNavigation::presentView(HelloWorld::scene());
            break;
        case BackKey::ModeSelection:
            LumNavigation::presentView(LevelScreen::scene());
            break;
    }
    if (chrome_.logsBackKey) scenekit::log("Back Key Click");
}

bool SceneLayer::touchPoints(const scenekit::TouchSet& touches, scenekit::Vec2& gl,
                             scenekit::Vec2& inLayer) const {
    if (!scene_touch::glLocation(touches, gl)) return false;
    inLayer = scene_touch::inLayer(*this, gl);
    return true;
}
