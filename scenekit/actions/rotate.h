// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/nodes/action.h"

namespace scenekit {

// Turns by an angle (degrees, clockwise) from the rotation the node has when it starts.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float delta_ = 0;
    float start_ = 0;
};

// Turns to an absolute angle the shorter way round (at most 180°), ending exactly on it.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace scenekit
