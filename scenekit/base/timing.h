// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace scenekit {

// Frame times are summed in floats; a step that lands within this of a deadline counts as reaching
// it, so a 0.5 s wait at 60 fps ends on the 30th tick and not one later.
inline constexpr float kTimeEpsilon = 1e-4f;

// Durations that are zero, negative, NaN or infinite count as zero.
inline float sanitizeDuration(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

}  // namespace scenekit
