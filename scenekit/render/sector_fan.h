// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "scenekit/base/geometry.h"

namespace scenekit {

// The part of `rect` swept by a clock hand turning about `centre` (inside the rectangle or on its
// edge): from `startDegrees` for `spanDegrees`, both clockwise from 12 o'clock. A triangle fan,
// the centre first; empty when the span is 0, the whole rectangle from 360 on.
std::vector<Vec2> sectorFan(const Rect& rect, Vec2 centre, float startDegrees, float spanDegrees);

}  // namespace scenekit
