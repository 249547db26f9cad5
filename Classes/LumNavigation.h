// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/nodes/scene.h"

// Scene changes through the director. Every scene change of the game is presentView(scene): at
// once, without a transition. Without a director every call does nothing.
class LumNavigation {
public:
    LumNavigation() = delete;

    // Replaces the running scene (the old one is destroyed) at the end of this tick.
    static void presentView(scenekit::Scene* scene);
    // The same through transition `kind` (0..33) lasting `duration` seconds; any other kind
    // does nothing at all and the running scene stays.
    static void presentView(scenekit::Scene* scene, int kind, float duration);
    static void pushView(scenekit::Scene* scene);
    static void popView();
    static void popToRootView();
    static void end();
    static void pause();
    static void resume();
};
