// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/geometry.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

// Moves by a fixed offset from wherever the node is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 end_;  // where the last step puts the node
};

// Moves to an absolute position in the parent's space.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);

    void startWithTarget(Node* target) override;

private:
    Vec2 position_;
};

}  // namespace scenekit
