#pragma once

#include "scenekit/nodes/node.h"

namespace scenekit {

// The kinds of node the renderer knows how to draw. Anything else draws only its children.
enum class DrawKind { Plain, Sprite, ColorLayer, ProgressTimer, Label, Particles, Transition };

// Subclasses (a game's own sprite or layer) draw as the kind they derive from.
DrawKind drawKindOf(const Node& node);

}  // namespace scenekit
