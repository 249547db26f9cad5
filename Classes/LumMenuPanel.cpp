// SPDX-License-Identifier: MIT
#include "LumMenuPanel.h"

#include "scenekit/base/service.h"

// Registers the menu as its own targeted touch delegate; the final false leaves touches
// unswallowed.
void LumMenuPanel::registerWithTouchDispatcher() {
    if (auto* d = scenekit::Service<scenekit::TouchDispatcher>::get())
        d->addTargetedDelegate(this, this, kTouchPriority, false);
}
