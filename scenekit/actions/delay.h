// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/nodes/action.h"

namespace scenekit {

// Changes nothing for a while: a pause inside a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

}  // namespace scenekit
