#pragma once

#include <array>

#include "DesignSpace.h"
#include "LumImage.h"
#include "SceneChrome.h"
#include "scenekit/input/touch.h"
#include "scenekit/nodes/layer.h"

// The layer every game scene but the splash is: its row of the chrome table, the screen-id
// navigation switch, the ambient bubbles, the banner-room scaling, the back key and the touch
// conversion into the layer's own space.
class SceneLayer : public scenekit::Layer {
public:
    static constexpr int kBubbleCount = 20;
    static constexpr int kChromeZ = 50;  // chrome menus and ambient bubbles

    explicit SceneLayer(const SceneChrome& chrome)
        : design_(DesignSpace::current()), chrome_(chrome) {}

    const SceneChrome& chrome() const { return chrome_; }

    // Opens the scene of navigateId when this scene accepts it; otherwise nothing happens.
    void fun_Naviagte(float dt);

    // The twenty ambient bubbles: created invisible at the bottom, then pulsing, spinning and
    // drifting upwards for ever.
    void fun_CreateScreenBubble();
    void fun_ScreenBubbleAction();

    // The banner room: applied at once when the scene is built, animated when a report arrives.
    void ScaleMyView_Init();
    void ScaleMyView(float dt);

    void keyBackClicked() override;

    int navigateId = 0;                                   // the screen id fun_Naviagte opens
    std::array<LumImage*, kBubbleCount> screenBubbles{};  // children of the layer

protected:
    // ScaleMyView on every tick for the life of the scene.
    void scheduleBannerRoom();
    // The touch in GL points and in this layer's own space (where hit tests are made).
    bool touchPoints(const scenekit::TouchSet& touches, scenekit::Vec2& gl,
                     scenekit::Vec2& inLayer) const;

    DesignSpace design_;

private:
    const SceneChrome& chrome_;
};
