// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/LumNavigation.h"
#include "scenekit/base/geometry.h"
#include "scenekit/nodes/node.h"
#include "tests/support/game_run.h"

namespace fronttest {

// The real game in the simulator's runner, with the front screens' and the chrome's images at
// the asset pack's sizes (hit areas are image boxes, so the sizes matter).
class FrontRun : public shelltest::GameRun {
public:
    FrontRun() : FrontRun(Setup{}) {}
    explicit FrontRun(const Setup& setup);

    // From a fresh start through the splash tap; frames(1) later the home screen runs.
    void toHome();
    // Home, its opening, the play button; the mode-selection screen runs afterwards.
    void toModeSelection();
    // Straight into a new scene of class T (as a navigation would), one frame later.
    template <class T>
    T* enter() {
        LumNavigation::presentView(T::scene());
        frames(1);
        return runningLayer<T>();
    }

    // Events without the lines every scene entry or touch brings (banner, analytics, touch logs).
    std::vector<std::string> takeQuietEvents();
};

// A short burst of a few fx_bubble.png particles under each name, standing in for the pack's
// particle files (their looks do not matter to the scenes' logic).
void writeBurstParticles(const testing_assets::AssetFolder& assets,
                         std::initializer_list<const char*> names);

// A node's box, rounded to hundredths, as "x0,y0,x1,y1" (what a snapshot line shows).
std::string boxText(const scenekit::Node* node);

}  // namespace fronttest
