// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/input/touch.h"
#include "scenekit/input/touch_dispatcher.h"
#include "scenekit/nodes/node.h"

namespace scenekit {

// A full-window node that can take touches (all fingers at once) and the back key while it is in
// the running scene.
class Layer : public Node,
              public StandardTouchDelegate,
              public TargetedTouchDelegate,
              public KeypadDelegate {
public:
    Layer();
    static Layer* create();
    ~Layer() override;

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeypadEnabled(bool enabled);

    // Registers for touches when the layer enters the scene; the default takes the touch set.
    // Layers that want single, claimable touches register a targeted handler here instead.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch* /*touch*/) override { return false; }
    std::string_view kindName() const override { return "layer"; }

protected:
    virtual bool init() { return true; }

private:
    void unregisterTouches();
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    LayerColor() = default;
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    Color4B fillColor() const { return {color().r, color().g, color().b, opacity()}; }

protected:
};

}  // namespace scenekit
