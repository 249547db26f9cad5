// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/nodes/action.h"

namespace sim {

// Turns its node clockwise, one full circle every `period` seconds, until stopped. Each cycle
// keeps the overshoot of the one before, so the angle never drifts from the clock.
class TurnForever : public scenekit::ActionInterval {
public:
    static TurnForever* create(float period);

    void startWithTarget(scenekit::Node* target) override;
    void step(float dt) override;
    void update(float progress) override;
    bool isDone() const override { return false; }

private:
    float startAngle_ = 0;
};

}  // namespace sim
