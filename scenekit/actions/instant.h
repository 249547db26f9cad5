// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/geometry.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float progress) override;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float progress) override;
};

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float progress) override;
};

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    void update(float progress) override;

private:
    Vec2 position_;
};

}  // namespace scenekit
