// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "scenekit/base/geometry.h"
#include "scenekit/nodes/node.h"

// Where a finger can touch a thing the child sees: a point of its box that no other thing of the
// set drawn after it covers. Read from the parent's drawing order, as the renderer draws it.
namespace scenetest {

inline std::optional<scenekit::Vec2> pointOnTop(const scenekit::Node* node,
                                                const std::vector<scenekit::Node*>& others) {
    const scenekit::Node* parent = node->parent();
    if (!parent) return std::nullopt;
    const std::vector<scenekit::Node*>& drawn = parent->children();
    const auto order = [&](const scenekit::Node* n) {
        return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
    };
    std::vector<scenekit::Rect> over;
    for (const scenekit::Node* other : others)
        if (other != node && other->parent() == parent && order(other) > order(node))
            over.push_back(other->boundingBox());
    const scenekit::Rect box = node->boundingBox();
    const scenekit::Vec2 centre{box.midX(), box.midY()};
    // From the centre outwards, so the point is well inside what shows.
    std::optional<scenekit::Vec2> best;
    float bestDistance = 0;
    for (float y = box.minY() + 2; y <= box.maxY() - 2; y += 3) {
        for (float x = box.minX() + 2; x <= box.maxX() - 2; x += 3) {
            const scenekit::Vec2 p{x, y};
            if (std::any_of(over.begin(), over.end(),
                            [p](const scenekit::Rect& r) { return r.containsPoint(p); }))
                continue;
            const float d = std::hypot(x - centre.x, y - centre.y);
            if (!best || d < bestDistance) {
                best = p;
                bestDistance = d;
            }
        }
    }
    return best;
}

inline std::string pointText(scenekit::Vec2 p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// A script's wait of so many seconds, for waits worked out from a scene's own timings.
inline std::string waitText(float seconds) {
    return "wait " + std::to_string(seconds);
}

}  // namespace scenetest
