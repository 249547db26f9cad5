// SPDX-License-Identifier: MIT
#include "LumScrollingMenu.h"

#include <cmath>

using scenekit::Touch;

LumScrollingMenu* LumScrollingMenu::createWithArray(const std::vector<scenekit::MenuItem*>& items) {
    auto* menu = scenekit::makeAutoreleased<LumScrollingMenu>();
    menu->initWithArray(items);
    return menu;
}

bool LumScrollingMenu::touchBegan(Touch* touch) {
    if (!Menu::touchBegan(touch)) return false;
    beganX_ = touch->location().x;
    return true;
}

void LumScrollingMenu::touchEnded(Touch* touch) {
    if (!isTrackingTouch()) return;
    // The call-back may remove this menu or replace the scene: hold both ends of the press.
    scenekit::RefPtr<LumScrollingMenu> self(this);
    scenekit::RefPtr<scenekit::MenuItem> released(itemForTouch(touch));
    stopTracking();
    if (released && std::abs(touch->location().x - beganX_) < kTapSlop) released->activate();
}
