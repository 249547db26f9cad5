// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/input/touch.h"

// What the finger holds. The touch that picked a thing owns it until that touch lifts or is lost:
// only its moves move the thing, only its lift puts it down, and every other touch is inert
// meanwhile. SceneLayer keeps one grip per scene and takes it for the touch that began (or moved)
// the scene into holding something.
class Grip {
public:
    bool held() const { return owner_ >= 0; }
    bool owns(const scenekit::Touch& touch) const { return held() && touch.id() == owner_; }
    void take(const scenekit::Touch& touch) { owner_ = touch.id(); }
    void release() { owner_ = -1; }

    // The touch of the set that speaks for it: the owner's while something is held (none when
    // the owner is not in the set), else the first of the set.
    const scenekit::Touch* voice(const scenekit::TouchSet& touches) const {
        for (const scenekit::Touch* touch : touches)
            if (touch && (!held() || owns(*touch))) return touch;
        return nullptr;
    }
    // The owner is in the set (it moved or lifted).
    bool ownerIn(const scenekit::TouchSet& touches) const {
        for (const scenekit::Touch* touch : touches)
            if (touch && owns(*touch)) return true;
        return false;
    }

private:
    int owner_ = -1;  // touch id; -1 while nothing is held
};
