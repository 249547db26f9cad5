// SPDX-License-Identifier: MIT
#include "LumLayer.h"

#include <cstdint>

#include "scenekit/nodes/window.h"

namespace {

// Returns the layer in its own type, so a factory can add and return it in one step.
template <class T>
T* added(T* layer, scenekit::Node* parent) {
    if (parent) parent->addChild(layer, 0);
    return layer;
}

}  // namespace

LumLayer* LumLayer::layerAdd(scenekit::Node* parent) {
    return added(scenekit::makeAutoreleased<LumLayer>(), parent);
}

LumLayerColor* LumLayer::layerAdd(scenekit::Node* parent, int r, int g, int b, int a) {
    // Read once per call; the layer gets these numbers as a fixed size.
    const scenekit::Size window = scenekit::windowSize();
    return layerAdd(parent, r, g, b, a, window.width, window.height);
}

LumLayerColor* LumLayer::layerAdd(scenekit::Node* parent, int r, int g, int b, int a, float width,
                                  float height) {
    auto* layer = scenekit::makeAutoreleased<LumLayerColor>();
    layer->setColor(
        {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
    layer->setOpacity(static_cast<std::uint8_t>(a));
    layer->setContentSize({width, height});
    return added(layer, parent);
}
