// SPDX-License-Identifier: MIT
#include "hosts/game/game_app.h"

#include "Classes/AnalyticsSettings.h"
#include "Classes/GameState.h"
#include "Classes/NativeEntries.h"
#include "Classes/ScenePictures.h"
#include "hosts/game/state_line.h"
#include "scenekit/base/service.h"
#include "scenekit/nodes/texture.h"

namespace gamehost {
namespace {

// Adapts the game's native entry functions to the host's App interface, so a host drives the game
// without knowing those functions. Construction resets the shared game state and sets the
// analytics endpoint before any entry is called. Destruction runs the native shutdown while the
// settings and their service still exist, because members go after the destructor's body.
class GameApp : public sim::App {
public:
    explicit GameApp(const std::string& analyticsUrl) {
        resetGameState();
        settings_.setEndpoint(analyticsUrl);
    }
    ~GameApp() override { nativeShutdown(); }
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    void rendererInit(int surfaceWidth, int surfaceHeight) override {
        // The plan goes in ahead of the native initialisation, and again each time a recreated
        // surface brings a new call. Without a cache only this step is skipped.
        if (scenekit::TextureCache* cache = scenekit::TextureCache::get())
            installPicturePlan(*cache);
        nativeRendererInit(surfaceWidth, surfaceHeight);
    }
    void bannerRoom(const std::string& percent) override { nativeScaleMyView(percent); }
    void adAvailable() override { nativeIsAdColonyAdAvailable(); }
    void adShown() override { nativeAdColonyVideoShown(); }
    void enteredBackground() override { nativeEnteredBackground(); }
    void enteringForeground() override { nativeEnteringForeground(); }

    std::string stateLine() const override { return gameStateLine(gameState()); }

private:
    AnalyticsSettings settings_;
    // Declared after settings_, which it refers to, so it is built later and destroyed sooner.
    scenekit::ProvidedService<AnalyticsSettings> settingsService_{settings_};
};

}  // namespace

std::unique_ptr<sim::App> makeGameApp(const std::string& analyticsUrl) {
    return std::make_unique<GameApp>(analyticsUrl);
}

}  // namespace gamehost
