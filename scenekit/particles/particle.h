// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/color.h"
#include "scenekit/base/geometry.h"

namespace scenekit {

// One live particle. What the renderer reads: drawPosition, color, size and rotation.
struct Particle {
    Vec2 position;      // from the emitter's origin at birth
    Vec2 origin;        // the emitter's origin at birth: in the world (free), in the parent
                        // (relative) or zero (grouped)
    Vec2 drawPosition;  // in the system's own space, as of the last update
    Color4F color;
    Color4F deltaColor;  // per second
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;  // degrees, clockwise
    float deltaRotation = 0;
    float timeToLive = 0;

    // Gravity mode
    Vec2 direction;  // velocity, points per second
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    // Radius mode
    float angle = 0;         // radians
    float angularSpeed = 0;  // radians per second
    float radius = 0;
    float deltaRadius = 0;
};

}  // namespace scenekit
