// SPDX-License-Identifier: MIT
#include "scenekit/actions/instant.h"

#include "scenekit/nodes/node.h"

namespace scenekit {

// Each action here changes one property of its target when update() is called. The progress value
// is ignored, so every call applies the whole effect, and without a target nothing happens.
Show* Show::create() {
    return makeAutoreleased<Show>();
}
void Show::update(float /*progress*/) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return makeAutoreleased<Hide>();
}
void Hide::update(float /*progress*/) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return makeAutoreleased<ToggleVisibility>();
}
void ToggleVisibility::update(float /*progress*/) {
    // The result depends on the current state, so a second update() undoes the first.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(Vec2 position) {
    auto* action = makeAutoreleased<Place>();
    action->position_ = position;
    return action;
}
void Place::update(float /*progress*/) {
    if (target_) target_->setPosition(position_);
}

}  // namespace scenekit
