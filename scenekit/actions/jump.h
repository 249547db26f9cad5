// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/geometry.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

// Travels by an offset in a number of equal hops (parabolas of the given height) from where the
// node is when it starts.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 end_;  // where the last step puts the node
    float height_ = 0;
    int jumps_ = 1;
};

// The same hops, ending on an absolute position.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);

    void startWithTarget(Node* target) override;

private:
    Vec2 position_;
};

}  // namespace scenekit
