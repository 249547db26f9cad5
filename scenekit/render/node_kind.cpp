// SPDX-License-Identifier: MIT
#include "scenekit/render/node_kind.h"

#include "scenekit/director/transition_scene.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/progress_timer.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/particles/particle_system.h"
#include "scenekit/text/label.h"

namespace scenekit {

// Sorts nodes into draw kinds by trying casts in turn, so a subclass gets the kind of its base.
// DrawKindCache runs those casts once for a class it has room to remember, then finds the kind by
// the address of the class's type_info.
DrawKind drawKindOf(const Node& node) {
    if (dynamic_cast<const Sprite*>(&node)) return DrawKind::Sprite;
    if (dynamic_cast<const LayerColor*>(&node)) return DrawKind::ColorLayer;
    if (dynamic_cast<const Label*>(&node)) return DrawKind::Label;
    if (dynamic_cast<const ParticleSystem*>(&node)) return DrawKind::Particles;
    if (dynamic_cast<const ProgressTimer*>(&node)) return DrawKind::ProgressTimer;
    if (dynamic_cast<const TransitionScene*>(&node)) return DrawKind::Transition;
    return DrawKind::Plain;
}

}  // namespace scenekit

namespace scenekit {

// If a class had two type_info objects, it would only take two entries with the same kind.
DrawKind DrawKindCache::of(const Node& node) {
    const std::type_info* type = &typeid(node);
    for (std::size_t i = 0; i < size_; ++i)
        if (entries_[i].type == type) return entries_[i].kind;
    const DrawKind kind = drawKindOf(node);
    if (size_ < entries_.size()) entries_[size_++] = {type, kind};
    return kind;
}

}  // namespace scenekit
