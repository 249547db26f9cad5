// SPDX-License-Identifier: MIT
#include "GameApplication.h"

#include "DesignSpace.h"
#include "GameState.h"
#include "LumSound.h"
#include "SplashActivity.h"
#include "scenekit/base/service.h"
#include "scenekit/director/director.h"
#include "scenekit/storage/user_defaults.h"

bool GameApplication::applicationDidFinishLaunching() {
    // The Java side opens its home-screen pop-up only after mode selection sets this again.
    if (auto* defaults = scenekit::Service<scenekit::UserDefaults>::get()) {
        defaults->setBool("OpenMainScreenPopup", false);
        defaults->flush();
    }
    scenekit::Director* director = scenekit::Director::get();
    if (!director) return true;
    director->setOpenGLView(platformView());
    // Exact fit: the design space covers the whole surface, x and y stretched independently.
    if (scenekit::GLView* view = director->openGLView())
        view->setDesignResolution(DesignSpace::kWidth, DesignSpace::kHeight,
                                  scenekit::ResolutionPolicy::ExactFit);
    director->runWithScene(SplashActivity::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    if (auto* director = scenekit::Director::get()) director->stopAnimation();
    // With the sound switched off there is nothing to pause (and nothing to resume later).
    if (gameState().status_sound == 1) {
        LumSound::pauseMusic();
        LumSound::pauseAllEffects();
    }
}

void GameApplication::applicationWillEnterForeground() {
    if (auto* director = scenekit::Director::get()) director->startAnimation();
    if (gameState().status_sound == 1) {
        LumSound::resumeMusic();
        LumSound::resumeAllEffects();
    }
}
