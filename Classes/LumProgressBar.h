// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "LumProgressTimerMulti.h"

// Progress bars of the toolkit.
class LumProgressBar {
public:
    LumProgressBar() = delete;

    // A bar of one state (image for from..to), turned 90° and filling along its x axis from its
    // far corner (change rate (1, 0), midpoint (1, 1)), at `position`, showing `percentage`.
    // Not added anywhere.
    static LumProgressTimerMulti* addProgressBar(const std::string& image, float from, float to,
                                                 float percentage, scenekit::Vec2 position);
};
