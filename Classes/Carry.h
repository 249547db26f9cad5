// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include "DesignSpace.h"
#include "LumActions.h"
#include "LumImage.h"
#include "scenekit/base/geometry.h"
#include "scenekit/nodes/node.h"

// Dragging a thing onto a target, as data: one row per draggable thing of a scene (a cloth kind,
// a bottle, a tool), in the style of the layout rows. The scene's own held field (dragMode,
// dragState, heldTool) says which row is carried; the row says what is carried, how high it is
// drawn meanwhile, where it lands and what landing does, and how it flies home when let go short.
namespace carry {

// The way home of a thing let go off its target: an optional first leg to a way point, the leg
// home, and a turn on the way.
struct Flight {
    float seconds = 0;       // the leg home
    float viaSeconds = 0;    // the leg to the way point first; 0: straight home
    float spin = 0;          // degrees turned during the leg home
    bool stopsFirst = true;  // what the thing was doing ends first
};

// Sends the thing home (window points), through `via` when the flight has a first leg.
inline void flyHome(scenekit::Node* node, scenekit::Vec2 home, const Flight& flight,
                    scenekit::Vec2 via = {}) {
    if (flight.stopsFirst) node->stopAllActions();
    scenekit::FiniteTimeAction* last = LumMoveTo::applyMove(flight.seconds, home.x, home.y);
    if (flight.spin != 0)
        last = LumSpawn::applySpawn(last, LumRotateBy::applyRotate(flight.seconds, flight.spin));
    if (flight.viaSeconds > 0)
        last =
            LumSequence::applySequence(LumMoveTo::applyMove(flight.viaSeconds, via.x, via.y), last);
    node->runAction(last);
}

// The thing under the finger; true when its box now meets the target's.
inline bool follow(scenekit::Node* node, scenekit::Vec2 at, const scenekit::Node* target) {
    node->setPosition(at);
    return target && node->boundingBox().intersectsRect(target->boundingBox());
}

// One draggable thing of scene S.
template <class S>
struct Row {
    int mode = 0;                    // the scene's held field while this thing is carried
    LumImage* S::*node = nullptr;    // a single thing; null for clothes, which the scene indexes
    int heldZ = -1;                  // its z-order while carried; -1 leaves it
    LumImage* S::*target = nullptr;  // the hit area it lands on
    void (S::*land)() = nullptr;     // what landing does
    scenekit::Vec2 home{};           // design point a single thing flies back to
    Flight flight{};
    void (S::*settle)(float) = nullptr;  // scheduled once, settleDelay after it starts home
    float settleDelay = 0;
};

// The row carried in `mode`; null when no row has it (nothing is carried).
template <class S, std::size_t N>
const Row<S>* carried(const std::array<Row<S>, N>& rows, int mode) {
    for (const Row<S>& row : rows)
        if (row.mode == mode) return &row;
    return nullptr;
}

}  // namespace carry
