// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/random.h"

// Uniform draws from the game's one random source, one 32-bit draw each, so a seeded run replays
// exactly. Computed in double: the float product of a 32-bit draw would drop its low bits.
struct LumRandom {
    // [0, 1)
    static float unitOpen() { return static_cast<float>(scenekit::random32() / 4294967296.0); }
    // [a, b]
    static float uniformClosed(float a, float b) {
        return a + static_cast<float>(scenekit::random32() / 4294967295.0 * (b - a));
    }
    // [a, b)
    static float uniformOpen(float a, float b) {
        return a +
               static_cast<float>(scenekit::random32() * static_cast<double>(b - a) / 4294967296.0);
    }
};
