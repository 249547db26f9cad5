// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/render/canvas.h"

namespace scenekit {

class Sprite;
class LayerColor;
class ProgressTimer;
class Label;
class ParticleSystem;
class TransitionScene;
class Node;
class GridBase;

// Each draws one kind of node's own picture in the canvas's current transform (the node's space).
void drawSprite(Canvas& canvas, const Sprite& sprite);
void drawColorLayer(Canvas& canvas, const LayerColor& layer);
void drawProgressTimer(Canvas& canvas, const ProgressTimer& timer);
void drawLabel(Canvas& canvas, Label& label);
void drawParticles(Canvas& canvas, const ParticleSystem& system);
void drawTransition(Canvas& canvas, TransitionScene& transition);

// A node whose grid is active: its picture and children drawn into a texture, then drawn through
// the grid's cells or tiles. `toClip` is the node's space.
void drawThroughGrid(Canvas& canvas, Node& node, const GridBase& grid,
                     const AffineTransform& toClip);

}  // namespace scenekit
