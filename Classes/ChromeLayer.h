// SPDX-License-Identifier: MIT
#pragma once

#include "LumButton.h"
#include "LumButtonImage.h"
#include "SceneLayer.h"

// A play scene with the settings gear (opening a panel of a menu and a sound button) and the
// previous and next buttons, laid out from the scene's row of the chrome table.
class ChromeLayer : public SceneLayer {
public:
    using SceneLayer::SceneLayer;

    // Gear, menu, sound, previous, next, each in its own menu at z 50; then fun_LoadSound on the
    // first tick. The next button only where the table has one.
    void buildChromeButtons();

    void fun_btnSettingAction(scenekit::Ref* sender = nullptr);  // opens or closes the panel
    void fun_btnPreAction(scenekit::Ref* sender = nullptr);
    void fun_btnNextAction(scenekit::Ref* sender = nullptr);
    void fun_btnMenuAction(scenekit::Ref* sender = nullptr);
    void fun_btnSoundAction(scenekit::Ref* sender = nullptr);  // sound on ⇄ off, for the process
    void fun_LoadSound(float dt = 0);                          // shows the current sound state

    int isSettingOpen = 0;  // 0 closed, 1 open
    // Children of the layer (through their menus).
    LumButtonImage* btnSetting = nullptr;
    LumButtonImage* btnMenu = nullptr;
    LumButtonImage* btnSound = nullptr;
    LumButtonImage* btnPre = nullptr;
    LumButtonImage* btnNext = nullptr;
    LumButton* menuOfMenu = nullptr;  // their touches follow the panel
    LumButton* menuOfSound = nullptr;

private:
    const ChromeButtons& buttons() const { return *chrome().buttons; }
    LumButton* addButton(LumButtonImage* button, scenekit::Vec2 designPoint);
    void pressPulse(LumButtonImage* button);
    void navigateLater(int id);
    void turnPanel(bool open);
};
