// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/sprite.h"

// The first screen: the maker's splash art with a play picture on it. A tap that ends on the
// play picture starts the background music and opens the home screen; the back key goes to the
// Java activity; a banner-room report squeezes the layer towards its bottom edge.
class SplashActivity : public scenekit::Layer {
public:
    static scenekit::Scene* scene();
    static SplashActivity* create();

    bool init() override;  // the build step

    void touchesBegan(const scenekit::TouchSet& touches) override;
    void touchesMoved(const scenekit::TouchSet& touches) override;
    void touchesEnded(const scenekit::TouchSet& touches) override;
    void keyBackClicked() override;

    // The banner-room tick, on every frame: animates a new report with the bottom edge kept.
    void ScaleMyViewTopAds(float dt);
    // The same with the top edge kept; nothing schedules it.
    void ScaleMyViewBottomAds(float dt);

    scenekit::Sprite* splashPicture() const { return splashArt; }
    scenekit::Sprite* playPicture() const { return playArt; }
    scenekit::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    void updateTouchPoint(const scenekit::TouchSet& touches);
    void applyBannerRoom(scenekit::Vec2 anchor);

    scenekit::Size winSize;
    scenekit::Sprite* splashArt = nullptr;  // children of the layer, which owns them
    scenekit::Sprite* playArt = nullptr;
    scenekit::Vec2 touchPoint;
    float artScaleX = 1;
    float artScaleY = 1;
};
