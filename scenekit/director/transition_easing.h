// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>

namespace scenekit {

// The few curves the transitions move along; t is clamped to 0..1.
inline float easeOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * (2 - t);
}

// Where t lies within [begin, end], as 0..1.
inline float phase(float t, float begin, float end) {
    return std::clamp((t - begin) / (end - begin), 0.0f, 1.0f);
}

// Height of a hop path at progress t with `hops` hops: 0 at every landing, 1 at the tops.
inline float hopHeight(float t, int hops) {
    const float f = std::fmod(std::clamp(t, 0.0f, 1.0f) * static_cast<float>(hops), 1.0f);
    return 4 * f * (1 - f);
}

}  // namespace scenekit
