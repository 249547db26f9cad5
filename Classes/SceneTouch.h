// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "scenekit/input/touch.h"
#include "scenekit/nodes/node.h"

// Where a touch of a set landed. Hit tests compare it with node boxes in the scene layer's own
// space, which is not the window's once the banner room squeezes the layer, so every hit test
// converts first; at full height both points are the same.
namespace scene_touch {

// Where a touch phase logs the point ("%f,%f"): not at all, before or after the scene acts on it,
// or after and only when something was held as the touch came.
enum class LogAt : std::uint8_t { Never, Before, After, AfterWhileHeld };
struct TouchLog {
    LogAt began = LogAt::Never;
    LogAt moved = LogAt::Never;
    LogAt ended = LogAt::Never;
};

// Any one touch of the set (the first), from view pixels into GL (design) points; false when
// the set is empty.
bool glLocation(const scenekit::TouchSet& touches, scenekit::Vec2& gl);

// A GL point in `layer`'s own space, where its children's bounding boxes live.
scenekit::Vec2 inLayer(const scenekit::Node& layer, scenekit::Vec2 gl);

}  // namespace scene_touch
