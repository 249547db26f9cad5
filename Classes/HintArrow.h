// SPDX-License-Identifier: MIT
#pragma once

#include "DesignSpace.h"
#include "LumActions.h"
#include "LumImage.h"
#include "scenekit/base/geometry.h"

// The bobbing hint arrows: where an arrow stands, how it is turned and how it moves there, as a
// pose row, so a scene's arrow poses are a table and its arrow functions one-line calls.
namespace hint_arrow {

// The endless motion about the arrow's place: to leg1, then to leg2 (design units from the
// place, x by the width factor, y by the height factor or, where `yByWidth`, the width factor),
// each leg taking `seconds`.
struct Bob {
    scenekit::Vec2 leg1;
    scenekit::Vec2 leg2;
    float seconds = 0.3f;
    bool yByWidth = false;
};

struct Pose {
    scenekit::Vec2 at;  // design point
    float rotation = 0;
    Bob bob;
    bool keepsRotation = false;  // the arrow stays turned as it was
};

// Starts the bob about where the arrow stands now (its running actions stop first).
inline void bob(LumImage* arrow, const Bob& b, const DesignSpace& d) {
    arrow->stopAllActions();
    const scenekit::Vec2 at = arrow->position();
    const float fy = b.yByWidth ? d.sx : d.sy;
    arrow->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
        LumMoveTo::applyMove(b.seconds, at.x + b.leg1.x * d.sx, at.y + b.leg1.y * fy),
        LumMoveTo::applyMove(b.seconds, at.x + b.leg2.x * d.sx, at.y + b.leg2.y * fy))));
}

// Puts the arrow in the pose: stopped, placed, turned, bobbing.
inline void show(LumImage* arrow, const Pose& pose, const DesignSpace& d) {
    arrow->stopAllActions();
    arrow->setPosition(d.point(pose.at));
    if (!pose.keepsRotation) arrow->applyRotation(pose.rotation);
    bob(arrow, pose.bob, d);
}

// Out of sight and still, at the parking point.
inline void park(LumImage* arrow, const DesignSpace& d) {
    arrow->stopAllActions();
    arrow->setPosition(d.point(DesignSpace::kParked));
}

}  // namespace hint_arrow
