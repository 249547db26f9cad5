// SPDX-License-Identifier: MIT
#include "scenekit/render/scene_walk.h"

#include "scenekit/director/transition_scene.h"
#include "scenekit/nodes/grid.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/progress_timer.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/particles/particle_system.h"
#include "scenekit/render/draw_functions.h"
#include "scenekit/render/node_kind.h"
#include "scenekit/text/label.h"

namespace scenekit {
namespace {

// Walks a node tree depth first and draws it onto a canvas. visitNode composes the node's
// transform with its parent's, then hands over to the grid path or to visitContent, which draws
// the picture between the two groups of children and recurses through visitNode. The picture's
// drawing function is chosen by a cached kind, and each static_cast relies on that kind matching
// the node's real type.
void drawOwnPicture(Canvas& canvas, Node& node) {
    // Per thread: renderers on different threads each walk their own scenes.
    thread_local DrawKindCache kinds;
    switch (kinds.of(node)) {
        case DrawKind::Sprite:
            drawSprite(canvas, static_cast<const Sprite&>(node));
            return;
        case DrawKind::ColorLayer:
            drawColorLayer(canvas, static_cast<const LayerColor&>(node));
            return;
        case DrawKind::ProgressTimer:
            drawProgressTimer(canvas, static_cast<const ProgressTimer&>(node));
            return;
        case DrawKind::Label:
            drawLabel(canvas, static_cast<Label&>(node));
            return;
        case DrawKind::Particles:
            drawParticles(canvas, static_cast<const ParticleSystem&>(node));
            return;
        case DrawKind::Transition:
            drawTransition(canvas, static_cast<TransitionScene&>(node));
            return;
        case DrawKind::Plain:
            return;
    }
}

}  // namespace

void visitContent(Canvas& canvas, Node& node, const AffineTransform& toClip) {
    const std::vector<Node*>& children = node.children();
    std::size_t i = 0;
    // Relies on children standing in ascending z: with -2, -1, 0, 3 the loop stops at index 2, and
    // the later loop resumes there.
    for (; i < children.size() && children[i]->zOrder() < 0; ++i)
        visitNode(canvas, *children[i], toClip);
    // Set only now, because visiting the children above leaves their own transforms on the canvas.
    canvas.setTransform(toClip);
    drawOwnPicture(canvas, node);
    for (; i < children.size(); ++i) visitNode(canvas, *children[i], toClip);
}

void visitNode(Canvas& canvas, Node& node, const AffineTransform& parentToClip) {
    if (!node.isVisible()) return;
    const AffineTransform toClip = parentToClip.after(node.nodeToParentTransform());
    // An inactive grid counts as none. visitContent does not test for a grid, so content can be
    // drawn through it without coming back to this branch.
    if (const GridBase* grid = node.grid(); grid && grid->isActive()) {
        drawThroughGrid(canvas, node, *grid, toClip);
        return;
    }
    visitContent(canvas, node, toClip);
}

}  // namespace scenekit
