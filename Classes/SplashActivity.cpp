// SPDX-License-Identifier: MIT
#include "SplashActivity.h"

#include <cstdlib>

#include "DesignSpace.h"
#include "GameState.h"
#include "HelloWorld.h"
#include "LayerFactory.h"
#include "LumNavigation.h"
#include "LumSound.h"
#include "demoClass.h"
#include "scenekit/actions/scale.h"
#include "scenekit/base/log.h"
#include "scenekit/director/director.h"

namespace {
// Builds the launch screen, then runs it from touches and a frame tick. Each touch phase stores
// the finger's point, and the lift tests it against the play picture before HelloWorld is
// presented. Meanwhile the tick watches the shared GameState for a banner report and squeezes the
// whole layer, pictures included, once for each.
constexpr scenekit::Vec2 kPlayPoint{538, 203};  // design point of the play picture
constexpr float kBannerSeconds = 0.5f;
}  // namespace

scenekit::Scene* SplashActivity::scene() {
    return sceneWithLayer<SplashActivity>();
}

SplashActivity* SplashActivity::create() {
    return createLayer<SplashActivity>();
}

bool SplashActivity::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    if (auto* director = scenekit::Director::get()) winSize = director->winSize();
    demoClass::LumPromotion_HideMoreButton();

    // The window is always wider than tall, so the landscape art is used, at scale 1 with the
    // design resolution.
    artScaleX = winSize.width / DesignSpace::kWidth;
    artScaleY = winSize.height / DesignSpace::kHeight;
    splashArt = scenekit::Sprite::create("splash_orlavo_landscape.png");
    splashArt->setPosition(winSize.width / 2, winSize.height / 2);
    splashArt->setScale(artScaleX, artScaleY);
    addChild(splashArt);
    playArt = scenekit::Sprite::create("play_portrait.png");
    // The design point is stretched by the same ratios as the art, so the picture keeps its place
    // on it: in a window twice the design size it sits at (1076, 406) at scale 2.
    playArt->setPosition(winSize.width / DesignSpace::kWidth * kPlayPoint.x,
                         winSize.height / DesignSpace::kHeight * kPlayPoint.y);
    playArt->setScale(artScaleX, artScaleY);
    addChild(playArt);

    // Interval 0 ticks on every frame; a report flagged before this scene was built is still
    // picked up if its flag is set.
    schedule(&SplashActivity::ScaleMyViewTopAds, 0);
    return true;
}

void SplashActivity::updateTouchPoint(const scenekit::TouchSet& touches) {
    if (touches.empty()) return;
    const scenekit::Touch* touch = touches.front();
    scenekit::Vec2 gl = touch->location();
    if (auto* director = scenekit::Director::get())
        gl = director->convertToGL(touch->locationInView());
    // The play picture's box is in this layer's space, so the point must be too, or taps would
    // miss once the layer is squeezed.
    touchPoint = convertToNodeSpace(gl);
}

void SplashActivity::touchesBegan(const scenekit::TouchSet& touches) {
    updateTouchPoint(touches);
}

void SplashActivity::touchesMoved(const scenekit::TouchSet& touches) {
    updateTouchPoint(touches);
}

void SplashActivity::touchesEnded(const scenekit::TouchSet& touches) {
    if (touches.empty()) return;
    // Store the lift's own point first, or the test below would use the last began or moved
    // position.
    updateTouchPoint(touches);
    // Only where the finger lifts counts.
    if (playArt && playArt->boundingBox().containsPoint(touchPoint)) {
        // The splash only runs at launch, while the sound is still on.
        LumSound::playMusic("BG.m4a", true);
        LumSound::applyMusicVolume(1.0f);
        LumNavigation::presentView(HelloWorld::scene());
        scenekit::log("method called");
    }
    scenekit::log("ccp(POSX*%2.0f,POSY*%2.0f)", static_cast<double>(touchPoint.x),
                  static_cast<double>(touchPoint.y));
}

void SplashActivity::keyBackClicked() {
    Layer::keyBackClicked();
    scenekit::log("Open Web View......");
    demoClass::OpenActivityInstance();
}

void SplashActivity::applyBannerRoom(scenekit::Vec2 anchor) {
    GameState& state = gameState();
    if (!state.IsScaleWithAnimation) return;
    setAnchorPoint(anchor);
    // ScalePixels counts as a percentage and its sign is dropped: 85 and -85 both give a height of
    // 0.85, with the width kept at 1.
    const float height = static_cast<float>(std::abs(state.ScalePixels)) / 100.0f;
    runAction(scenekit::ScaleTo::create(kBannerSeconds, 1.0f, height));
    // Cleared so that the next tick does not start the same animation again.
    state.IsScaleWithAnimation = 0;
}

void SplashActivity::ScaleMyViewTopAds(float /*dt*/) {
    applyBannerRoom({0.5f, 0.0f});
}

void SplashActivity::ScaleMyViewBottomAds(float /*dt*/) {
    applyBannerRoom({0.5f, 1.0f});
}
