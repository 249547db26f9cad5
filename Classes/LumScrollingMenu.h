// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "scenekit/nodes/menu.h"

// A menu for items on a sliding strip: a press counts only when the finger moved less than
// kTapSlop horizontally between going down and coming up, so a drag of the strip presses nothing.
class LumScrollingMenu : public scenekit::Menu {
public:
    static constexpr float kTapSlop = 10;

    static LumScrollingMenu* createWithArray(const std::vector<scenekit::MenuItem*>& items);

    bool touchBegan(scenekit::Touch* touch) override;
    void touchEnded(scenekit::Touch* touch) override;

private:
    float beganX_ = 0;
};
