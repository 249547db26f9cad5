// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sim {

// The game as the platform sees it: the native entries and lifecycle callbacks that the Java side
// calls, all on the GL thread between frames. Constructing it is the library load. It reaches the
// engine through the host's director (scenekit::Director::get()).
class App {
public:
    virtual ~App() = default;

    // Renderer initialisation, each time the GL surface is created: the first call starts the
    // game, later ones only restore GL state after the context was lost.
    virtual void rendererInit(int surfaceWidth, int surfaceHeight) = 0;
    virtual void bannerRoom(const std::string& percent) = 0;  // the banner-room report
    virtual void adAvailable() = 0;
    virtual void adShown() = 0;
    virtual void enteredBackground() = 0;
    virtual void enteringForeground() = 0;

    // One "state ..." line describing the game's shared state.
    virtual std::string stateLine() const = 0;
};

}  // namespace sim
