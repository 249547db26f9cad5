// SPDX-License-Identifier: MIT
#include "SceneTouch.h"

#include "scenekit/director/director.h"

namespace scene_touch {

// Reads the first touch's point through the director, or its own location when there is no
// director, for inLayer to map into a layer; a false return leaves gl unwritten.
bool glLocation(const scenekit::TouchSet& touches, scenekit::Vec2& gl) {
    if (touches.empty() || !touches.front()) return false;
    const scenekit::Touch* touch = touches.front();
    gl = touch->location();
    if (auto* director = scenekit::Director::get())
        gl = director->convertToGL(touch->locationInView());
    return true;
}

scenekit::Vec2 inLayer(const scenekit::Node& layer, scenekit::Vec2 gl) {
    return layer.convertToNodeSpace(gl);
}

}  // namespace scene_touch
