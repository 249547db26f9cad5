// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/nodes/action.h"
#include "scenekit/nodes/node.h"

// The entry animation kinds of LumActionEffects::LumEntryAction.
enum ActionEffects {
    kEntryFromLeft = 0,
    kEntryFromRight,
    kEntryFromTop,
    kEntryFromBottom,
    kEntryGrow,           // from nothing up to its size
    kEntryShrink,         // from twice its size down to it
    kEntryUnfoldX,        // from a vertical line
    kEntryUnfoldY,        // from a horizontal line
    kEntryFromLowerLeft,  // along the diagonal
    kEntryFromUpperRight,
    kEntrySpin,  // grows from nothing while turning a full turn
    kEntryKindCount
};

// Ready-made entrances for a sprite, a button or a menu: the node is put away from where it is
// (off the window by a window's width or height, or at another size) at once, waits `delay`, and
// comes back over `duration` with a springy back-out ease.
class LumActionEffects {
public:
    LumActionEffects() = delete;

    // The action now running on `node`; null (and nothing done) for a null node or a kind
    // outside 0..10.
    static scenekit::Action* LumEntryAction(scenekit::Node* node, float duration, float delay,
                                            int kind);
    static scenekit::Action* LumEntryAction(scenekit::Node* node, float duration, int kind) {
        return LumEntryAction(node, duration, 0, kind);
    }
    static scenekit::Action* LumEntryAction(scenekit::Node* node, int kind) {
        return LumEntryAction(node, 0, 0, kind);
    }
};
