// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

#include "scenekit/nodes/progress_timer.h"
#include "scenekit/nodes/sprite.h"

// A progress timer whose picture depends on the percentage: each state shows its own image (at
// its own opacity) for a range of percentages. States are keyed by the order they were added.
// The pictures switch through this class's setPercentage; the engine's progress actions set the
// percentage through the plain timer and leave the picture as it is.
class LumProgressTimerMulti : public scenekit::ProgressTimer {
public:
    static LumProgressTimerMulti* create();  // no picture until the first state

    // Shows `image` for percentages from..to (both included); the first state added also becomes
    // the picture now. Returns the state's key.
    int addState(float from, float to, const std::string& image, float opacity = 255);
    // Switches to the first state (by key) whose range holds p, unless the current one does, then
    // shows p percent. A p that no state holds keeps the current picture.
    void setPercentage(float percent);

    int currentState() const { return current_; }  // -1 before the first state
    int stateCount() const { return static_cast<int>(states_.size()); }

private:
    struct State {
        float from, to;
        scenekit::RefPtr<scenekit::Sprite> sprite;
        std::uint8_t opacity;
        bool holds(float p) const { return p >= from && p <= to; }
    };
    void show(int key);

    std::map<int, State> states_;
    int current_ = -1;
};
