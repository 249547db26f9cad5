// SPDX-License-Identifier: MIT
#include "scenekit/nodes/scene.h"

#include "scenekit/nodes/window.h"

namespace scenekit {

// Sizes a root node from the window once, at construction, and makes its position refer to its
// lower-left corner.
Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(windowSize());
}

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

}  // namespace scenekit
