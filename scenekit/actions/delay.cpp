// SPDX-License-Identifier: MIT
#include "scenekit/actions/delay.h"

namespace scenekit {

DelayTime* DelayTime::create(float duration) {
    auto* action = makeAutoreleased<DelayTime>();
    action->initWithDuration(duration);
    return action;
}

}  // namespace scenekit
