// SPDX-License-Identifier: MIT
#pragma once

#include "LumArray.h"
#include "scenekit/actions/animate.h"

// Frame animations from image files.
class LumFrameAnimation {
public:
    LumFrameAnimation() = delete;

    // Shows the images named by `frames` (LumString file names, other objects skipped) in order,
    // `delay` seconds each, once, and leaves the last one showing. Null when `frames` is null.
    static scenekit::Animate* applyFrame(float delay, LumArray* frames);
};
