// SPDX-License-Identifier: MIT
#pragma once

#include "LumNodeOps.h"
#include "scenekit/nodes/layer.h"

// The toolkit's layer operations, shared by plain and colour layers.
template <class Base>
class LumLayerOps : public LumNodeOps<Base> {
public:
    void applyContentSize(float width, float height) { this->setContentSize({width, height}); }
    bool checkHidden() const { return this->isVisible(); }  // true when visible
    bool checkTouchEnabled() const { return this->isTouchEnabled(); }
    // From world coordinates into this layer's own.
    scenekit::Vec2 LumconvertToNodeSpace(scenekit::Vec2 point) const {
        return this->convertToNodeSpace(point);
    }
};

class LumLayerColor;

// A plain layer; its factories also make colour layers. Each adds the new layer to `parent`.
class LumLayer : public LumLayerOps<scenekit::Layer> {
public:
    static LumLayer* layerAdd(scenekit::Node* parent);
    // Filled with (r, g, b) at opacity a (8 bits each), covering the window.
    static LumLayerColor* layerAdd(scenekit::Node* parent, int r, int g, int b, int a);
    // The same, w × h.
    static LumLayerColor* layerAdd(scenekit::Node* parent, int r, int g, int b, int a, float width,
                                   float height);
};

// A colour layer with the toolkit's layer operations.
class LumLayerColor : public LumLayerOps<scenekit::LayerColor> {};
