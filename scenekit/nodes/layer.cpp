// SPDX-License-Identifier: MIT
#include "scenekit/nodes/layer.h"

#include "scenekit/base/service.h"
#include "scenekit/nodes/window.h"

namespace scenekit {

// Connects a node to the touch and keypad dispatchers while it is in the running scene. The
// setters store a flag and, on a running layer, act on it at once; otherwise the flag waits until
// onEnter reads it. Touch registration goes through a virtual method, so a subclass chooses the
// kind of touches, while removal covers both kinds. LayerColor adds a fill colour and a chosen
// size.
Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(windowSize());
}

Layer::~Layer() {
    unregisterTouches();
}

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

void Layer::registerWithTouchDispatcher() {
    if (auto* d = Service<TouchDispatcher>::get()) d->addStandardDelegate(this, this);
}

void Layer::unregisterTouches() {
    if (auto* d = Service<TouchDispatcher>::get()) {
        // Both interfaces are removed because a subclass may have registered under either one, as
        // Menu does with the targeted one.
        d->removeDelegate(static_cast<StandardTouchDelegate*>(this));
        d->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterTouches();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (auto* d = Service<KeypadDispatcher>::get()) {
        if (enabled)
            d->addDelegate(this, this);
        else
            d->removeDelegate(this);
    }
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_)
        if (auto* d = Service<KeypadDispatcher>::get()) d->addDelegate(this, this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterTouches();
    if (keypadEnabled_)
        if (auto* d = Service<KeypadDispatcher>::get()) d->removeDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create(Color4B color) {
    const Size win = windowSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = makeAutoreleased<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    // The alpha is kept as opacity: {255, 0, 0, 128} becomes colour (255, 0, 0) and opacity 128,
    // which fillColor() joins again.
    layer->setOpacity(color.a);
    layer->setContentSize({width, height});
    return layer;
}

}  // namespace scenekit
