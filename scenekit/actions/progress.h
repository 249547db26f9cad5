// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/nodes/action.h"

namespace scenekit {

// Drives a progress timer's percentage (0..100) from one value to another. Nodes that are not
// progress timers are left alone.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);

    void update(float progress) override;

protected:
    float from_ = 0;
    float to_ = 100;
};

// From the timer's percentage at the start to a value. A timer that is already full starts
// again from 0, so that repeating a progress to 100 replays the fill.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percent);

    void startWithTarget(Node* target) override;
};

}  // namespace scenekit
