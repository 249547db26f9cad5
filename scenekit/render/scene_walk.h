// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/geometry.h"
#include "scenekit/nodes/node.h"
#include "scenekit/render/canvas.h"

namespace scenekit {

// Draws a node and its subtree in drawing order: children with negative z, the node's own
// picture, then the other children (equal z in order of arrival). Invisible nodes are skipped with
// everything under them; a node with an active grid is drawn through it. `parentToClip` maps the
// parent's space to clip space.
void visitNode(Canvas& canvas, Node& node, const AffineTransform& parentToClip);

// The same without the node's visibility, transform and grid: its picture and children in the
// space `toClip` maps from.
void visitContent(Canvas& canvas, Node& node, const AffineTransform& toClip);

}  // namespace scenekit
