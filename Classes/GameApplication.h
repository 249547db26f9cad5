// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/director/application.h"

// The game's application object: sets up the design space and starts the splash screen at
// launch, and keeps the sound in step with background and foreground. One exists per process
// (the first renderer initialisation makes it); it holds nothing that others read.
class GameApplication : public scenekit::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
