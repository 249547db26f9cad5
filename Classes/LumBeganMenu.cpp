// SPDX-License-Identifier: MIT
#include "LumBeganMenu.h"

#include "scenekit/base/service.h"

using scenekit::Touch;

void LumBeganMenu::registerWithTouchDispatcher() {
    if (auto* d = scenekit::Service<scenekit::TouchDispatcher>::get())
        d->addTargetedDelegate(this, this, kTouchPriority, false);
}

bool LumBeganMenu::touchBegan(Touch* touch) {
    if (isTrackingTouch() || !canTakeTouches()) return false;
    scenekit::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    // The call-back may remove this menu or replace the scene: hold both until it returns.
    scenekit::RefPtr<LumBeganMenu> self(this);
    scenekit::RefPtr<scenekit::MenuItem> pressed(item);
    startTracking(item);
    item->activate();
    return true;
}

// The press already happened when the finger went down.
void LumBeganMenu::touchEnded(Touch* /*touch*/) {
    stopTracking();
}

void LumBeganMenu::touchCancelled(Touch* /*touch*/) {
    stopTracking();
}
