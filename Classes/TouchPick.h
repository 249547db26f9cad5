// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "scenekit/base/geometry.h"
#include "scenekit/nodes/node.h"

// Which of several overlapping things a finger takes: the one the child sees on top, that is
// the one drawn last (the highest z, then the later arrival), never one hidden beneath it.
namespace touch_pick {

// What a finger can touch of a hit area, a node never drawn that lends its box: not shrunk to
// nothing, a transform that can be undone, and a box (not the empty one of a missing picture)
// that holds `at`, in the parent's space.
inline bool inArea(const scenekit::Node* area, scenekit::Vec2 at) {
    if (!area || area->scaleX() == 0 || area->scaleY() == 0) return false;
    if (!area->nodeToParentTransform().isInvertible()) return false;
    const scenekit::Rect box = area->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(at);
}

// What a finger can touch of a thing the child sees: the same, and drawn. A hidden or shrunk
// thing, or a picture that could not be loaded, takes no touch.
inline bool hits(const scenekit::Node* node, scenekit::Vec2 at) {
    return node && node->isVisible() && inArea(node, at);
}

// One thing that may be picked: its node (a child of the scene's layer), its kind and index.
struct Candidate {
    scenekit::Node* node = nullptr;
    int kind = 0;
    int index = 0;
};

// True when sibling a is drawn over sibling b.
inline bool drawnOver(const scenekit::Node* a, const scenekit::Node* b) {
    if (a->zOrder() != b->zOrder()) return a->zOrder() > b->zOrder();
    return a->orderOfArrival() > b->orderOfArrival();
}

// The candidate drawn on top that `at` hits (in the parent's space); none when it hits none.
inline std::optional<Candidate> topmostAt(std::span<const Candidate> candidates,
                                          scenekit::Vec2 at) {
    std::optional<Candidate> top;
    for (const Candidate& c : candidates) {
        if (!hits(c.node, at)) continue;
        if (!top || drawnOver(c.node, top->node)) top = c;
    }
    return top;
}

// Gives every node z-order z in the order they are drawn now, so the stack the child sees stays
// as it was (a re-order is a new arrival: re-ordering in any other order would shuffle it).
inline void restack(scenekit::Node& parent, std::vector<scenekit::Node*> nodes, int z) {
    std::sort(nodes.begin(), nodes.end(),
              [](const scenekit::Node* a, const scenekit::Node* b) { return drawnOver(b, a); });
    for (scenekit::Node* node : nodes) parent.reorderChild(node, z);
}

}  // namespace touch_pick
