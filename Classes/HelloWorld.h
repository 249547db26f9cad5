// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "LumButton.h"
#include "LumButtonImage.h"
#include "LumImage.h"
#include "LumParticle.h"
#include "SceneLayer.h"
#include "scenekit/nodes/scene.h"

// The home screen (screen 1). A short opening: the title rises in a soap bubble that bursts, the
// play button rises in another one, foam and bubbles rise from the basin, the tap drips and music
// notes float from the sound sign while the sound is on. From 6 s on it takes touches: play leads
// to mode selection, the sound sign switches all sound, a tap on the title says it and wobbles it.
class HelloWorld : public SceneLayer {
public:
    static constexpr int kWashBubbleCount = 7;
    static constexpr int kWhiteBubbleCount = 50;
    static constexpr int kWhiteBubbleSpotCount = 27;

    HelloWorld() : SceneLayer(scene_chrome::kHelloWorld) {}
    static scenekit::Scene* scene();
    static HelloWorld* create();

    bool init() override;  // the build step

    void touchesBegan(const scenekit::TouchSet& touches) override;
    void touchesMoved(const scenekit::TouchSet& touches) override;
    void touchesEnded(const scenekit::TouchSet& touches) override;

    // The opening, on the clock.
    void fun_ResetBubbleParticle(float dt);  // 2 s: the title's bubble bursts
    void fun_ResetMoreBubble(float dt);      // 4 s: the same off screen
    void fun_ResetPlayBubble(float dt);      // 5 s: the play button's bubble bursts
    void fun_soundImages(float dt = 0);      // 2 s and after every sound switch: the notes
    void enableTouch(float dt);              // 6 s
    void fun_titleSoundReset(float dt);      // the spoken title may start again

    // Buttons.
    void fun_PlayAction(scenekit::Ref* sender = nullptr);
    void fun_SoundAction(scenekit::Ref* sender = nullptr);
    void fun_MoreAction(scenekit::Ref* sender = nullptr) { (void)sender; }

    void fun_bubbleCreate();
    void fun_SetWhiteBubblePosition();
    void fun_createWhiteBubble();
    void fun_WhiteBubbleAction();

    scenekit::Vec2 touchPoint;  // last touch, in GL points
    int titleSoundBusy = 0;
    std::array<scenekit::Vec2, kWhiteBubbleSpotCount> whiteBubbleSpots{};
    // Children of the layer, which owns them.
    std::array<LumImage*, kWhiteBubbleCount> whiteBubbles{};
    std::array<LumImage*, kWashBubbleCount> washBubbles{};
    LumImage* homeBg = nullptr;
    LumImage* bubbleDecor = nullptr;
    LumImage* titleImage = nullptr;
    LumImage* titleBubble = nullptr;
    LumParticle* blastParticle = nullptr;
    LumButtonImage* btnMore = nullptr;
    LumButton* moreMenu = nullptr;
    LumImage* moreBubble = nullptr;
    LumButtonImage* btnPlay = nullptr;
    LumButton* playMenu = nullptr;
    LumImage* playBubble = nullptr;
    LumButtonImage* btnHomeSound = nullptr;
    LumButton* soundMenu = nullptr;
    LumImage* soundNote1 = nullptr;
    LumImage* soundNote2 = nullptr;
    LumImage* waterDrop = nullptr;

private:
    void burst(scenekit::Node* at, LumImage* bubble, float fade, scenekit::Node* grown);
};
