// SPDX-License-Identifier: MIT
#include "LumProgressTimerMulti.h"

#include "LumNodeOps.h"

// Keeps a map of picture states and swaps the timer's sprite when the percentage leaves the
// current state's range. addState fills the map and setPercentage searches it; both switch
// pictures through show, which keeps current_ in step with the sprite.
LumProgressTimerMulti* LumProgressTimerMulti::create() {
    return scenekit::makeAutoreleased<LumProgressTimerMulti>();
}

int LumProgressTimerMulti::addState(float from, float to, const std::string& image, float opacity) {
    const int key = states_.empty() ? 0 : states_.rbegin()->first + 1;
    states_.emplace(key, State{from, to, scenekit::Sprite::create(image), lumByte(opacity)});
    if (current_ < 0) show(key);
    return key;
}

void LumProgressTimerMulti::setPercentage(float percent) {
    const auto current = states_.find(current_);
    // The current state is tried first, so a shared bound causes no switch: with 0..50 and
    // 50..100, 50 keeps whichever of the two is showing.
    if (current == states_.end() || !current->second.holds(percent)) {
        for (const auto& [key, state] : states_) {
            if (state.holds(percent)) {
                show(key);
                break;
            }
        }
    }
    ProgressTimer::setPercentage(percent);
}

void LumProgressTimerMulti::show(int key) {
    const State& state = states_.at(key);
    current_ = key;
    setSprite(state.sprite);
    setOpacity(state.opacity);  // the timer passes it on to the picture
}
