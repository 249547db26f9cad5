// SPDX-License-Identifier: MIT
#pragma once

#include "LumSound.h"

// A looped effect that plays while something goes on (the soap on the cloth, the hose held),
// switched through the scene's own flag, 1 while it plays. A loop is ended the way the scenes end
// their loops: by stopping all effects.
struct LoopSound {
    int& on;
    const char* file;
    bool loops = true;  // false: a one-shot that is not played again until stopped

    void start() const {
        if (on != 0) return;
        LumSound::playEffect(file, loops);
        on = 1;
    }
    void stop() const {
        if (on != 1) return;
        LumSound::stopAllEffects();
        on = 0;
    }
};

// True the first time only: the step behind it runs once, and the scene's flag says it ran.
inline bool once(int& done) {
    if (done != 0) return false;
    done = 1;
    return true;
}

// A counted stroke over a target: every move with the tool over it counts and keeps its loop
// playing; a move off it counts nothing and stops the loop.
struct Rub {
    int& count;
    int goal;
    LoopSound loop;

    // One move of the tool; true when it was over the target and counted.
    bool stroke(bool over) const {
        if (!over) {
            loop.stop();
            return false;
        }
        loop.start();
        ++count;
        return true;
    }
    bool reached() const { return count >= goal; }
};
