// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <typeinfo>

#include "scenekit/nodes/node.h"

namespace scenekit {

// The kinds of node the renderer knows how to draw. Anything else draws only its children.
enum class DrawKind { Plain, Sprite, ColorLayer, ProgressTimer, Label, Particles, Transition };

// Subclasses (a game's own sprite or layer) draw as the kind they derive from.
DrawKind drawKindOf(const Node& node);

// drawKindOf remembered by dynamic class: a scene has a few classes of node and many of each, and
// a class's kind never changes. Classes beyond the first few are looked up each time.
class DrawKindCache {
public:
    DrawKind of(const Node& node);

private:
    struct Entry {
        const std::type_info* type = nullptr;
        DrawKind kind = DrawKind::Plain;
    };
    std::array<Entry, 16> entries_{};
    std::size_t size_ = 0;
};

}  // namespace scenekit
