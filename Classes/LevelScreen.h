// SPDX-License-Identifier: MIT
#pragma once

#include "LumButton.h"
#include "LumButtonImage.h"
#include "LumImage.h"
#include "LumParticle.h"
#include "SceneLayer.h"
#include "scenekit/nodes/scene.h"

// Mode selection (screen 2): the washing-machine picture hops in from the left, the hand-wash
// picture from the right; they meet, squash, tilt and spring apart. A tap on one remembers the
// path (SourceView) and opens its first scene 0.9 s later. Every entry also draws the cloth set
// of the coming play-through, asks for a full-screen advert and shows the promotion button.
class LevelScreen : public SceneLayer {
public:
    LevelScreen() : SceneLayer(scene_chrome::kLevelScreen) {}
    static scenekit::Scene* scene();
    static LevelScreen* create();

    bool init() override;  // the build step

    void touchesBegan(const scenekit::TouchSet& touches) override;
    void touchesMoved(const scenekit::TouchSet& touches) override;
    void touchesEnded(const scenekit::TouchSet& touches) override;

    void fun_btnBackAction(scenekit::Ref* sender = nullptr);
    void fun_continueBackAction(float dt);  // 4.5 s: the back button starts its slow pulse
    void fun_resetParticle(float dt);       // the burst over the chosen picture

    // The Java side's promotion button.
    void showMore();
    void hideMore();

    scenekit::Vec2 touchPoint;  // last touch, in GL points
    // Children of the layer, which owns them.
    LumImage* levelBg = nullptr;
    LumImage* machineWash = nullptr;
    LumImage* handWash = nullptr;
    LumImage* chooseBanner = nullptr;
    LumParticle* choiceParticle = nullptr;
    LumButtonImage* btnBack = nullptr;
    LumButton* backMenu = nullptr;

private:
    void enterPicture(LumImage* picture, float tilt, float restX);
    // The chosen picture pulls back and goes to `toX`; the other leaves towards `awayX`.
    void choose(int sourceView, LumImage* chosen, float toX, LumImage* other, float awayX,
                int screenId);
};
