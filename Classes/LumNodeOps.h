// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>

#include "scenekit/base/geometry.h"
#include "scenekit/nodes/action.h"
#include "scenekit/nodes/node.h"

// Opacities and colour channels come in as floats: truncated, negatives (and NaN) give 0, and only
// the low 8 bits are kept, so 256.5 gives 0 and 127.9 gives 127.
inline std::uint8_t lumByte(float value) {
    if (!std::isfinite(value) || value <= 0) return 0;
    return static_cast<std::uint8_t>(std::fmod(std::trunc(value), 256.0f));
}

// The apply… (set) and fetch… (read) operations every toolkit node view shares. It adds no state
// and nothing virtual: a LumImage is a sprite, a LumButton a menu.
template <class Base>
class LumNodeOps : public Base {
public:
    void applyPosition(float x, float y) { this->setPosition(x, y); }
    void applyPositionX(float x) { this->setPosition(x, this->position().y); }
    void applyPositionY(float y) { this->setPosition(this->position().x, y); }
    void applyRotation(float degrees) { this->setRotation(degrees); }
    void applyScale(float s) { this->setScale(s); }
    void applyScaleX(float s) { this->setScaleX(s); }
    void applyScaleY(float s) { this->setScaleY(s); }
    void applyHidden(bool hidden) { this->setVisible(!hidden); }
    void applyAlpha(float alpha) { this->setOpacity(lumByte(alpha)); }
    void applyTag(int tag) { this->setTag(tag); }
    void applyAnchorPoint(float ax, float ay) { this->setAnchorPoint({ax, ay}); }
    scenekit::Action* applyAction(scenekit::Action* action) {
        return action ? this->runAction(action) : nullptr;
    }
    void applyReorder(scenekit::Node* child, int zOrder) {
        if (child && child->parent() == this) this->reorderChild(child, zOrder);
    }
    void addObject(scenekit::Node* child) {
        if (child) this->addChild(child, 0);
    }
    // The engine's flag is "ignore the anchor"; the toolkit's argument says the opposite.
    void applyIgnoreAnchorePoint(bool useAnchor) {
        this->setIgnoreAnchorPointForPosition(!useAnchor);
    }
    bool fetchIgnoreAnchorePoint() const { return this->ignoresAnchorPointForPosition(); }

    scenekit::Vec2 fetchPosition() const { return this->position(); }
    float fetchPositionX() const { return this->position().x; }
    float fetchPositionY() const { return this->position().y; }
    float fetchScale() const { return this->scale(); }
    float fetchScaleX() const { return this->scaleX(); }
    float fetchScaleY() const { return this->scaleY(); }
    float fetchRotation() const { return this->rotation(); }
    int fetchTag() const { return this->tag(); }
    // The engine's visibility flag unchanged: true when the node is visible.
    bool fetchHidden() const { return this->isVisible(); }
    float fetchAlpha() const { return static_cast<float>(this->opacity()); }
    int fetchRunAction() const { return static_cast<int>(this->runningActionCount()); }
    float fetchWidth() const { return this->contentSize().width; }
    float fetchHeight() const { return this->contentSize().height; }
};
