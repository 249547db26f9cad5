// SPDX-License-Identifier: MIT
#include "NativeEntries.h"

#include <climits>
#include <memory>

#include "GameApplication.h"
#include "GameState.h"
#include "scenekit/base/log.h"
#include "scenekit/base/service.h"
#include "scenekit/director/director.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/platform/gl_context_hooks.h"
#include "scenekit/platform/message_box.h"
#include "scenekit/platform/notification_center.h"
#include "scenekit/storage/user_defaults.h"

namespace {

// The library's one application object: made by the first renderer initialisation, it lives as
// long as the library is loaded (or until a host shuts the game down).
std::unique_ptr<GameApplication>& application() {
    // Built empty on the first call. Callers get a reference to the pointer itself, so
    // initialisation can fill it and shutdown can empty it, and it is null before and after.
    static std::unique_ptr<GameApplication> app;
    return app;
}

// The GL context was lost and a new one made: the engine's GL state is rebuilt, nothing else.
void restoreGLContext() {
    scenekit::GLContextHooks& hooks = scenekit::glContextHooks();
    // Cached state describes the lost context, so it goes before the steps that issue new GL
    // calls.
    hooks.invalidateStateCache();
    hooks.reloadShaders();
    hooks.reinitPrimitives();
    if (auto* notifications = scenekit::Service<scenekit::NotificationCenter>::get())
        notifications->postNotification("event_come_to_foreground");
    hooks.restoreDirectorDefaults();
}

void setAdAvailable(const char* message, bool available) {
    scenekit::showMessageBox(message, message);
    if (auto* defaults = scenekit::Service<scenekit::UserDefaults>::get()) {
        defaults->setBool("isAdColonyAdAvailable", available);
        defaults->flush();
    }
}

// The set std::isspace accepts in the "C" locale, but independent of the locale and defined for
// negative char values.
bool isLeadingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

void nativeRendererInit(int surfaceWidth, int surfaceHeight) {
    scenekit::Director* director = scenekit::Director::get();
    if (!director) {
        scenekit::log("renderer initialisation without a director: ignored");
        return;
    }
    // The open view, not the application object, marks a later call: after nativeShutdown, while
    // the director keeps its view, this still only restores GL state.
    if (director->openGLView()) {
        restoreGLContext();
        return;
    }
    scenekit::GLView* view = scenekit::GLView::create(static_cast<float>(surfaceWidth),
                                                      static_cast<float>(surfaceHeight));
    std::unique_ptr<GameApplication>& app = application();
    if (!app) app = std::make_unique<GameApplication>();
    app->run(view);
}

void nativeScaleMyView(std::string_view percentText) {
    const int n = parseBannerRoom(percentText);
    GameState& state = gameState();
    state.IsScaleWithAnimation = 1;
    // Cannot overflow, as the parser returns at most INT_MAX - 1. "50" stores 51, and text without
    // digits stores 1.
    state.ScalePixels = n + 1;
    scenekit::log("%d View Scale", n);
}

void nativeIsAdColonyAdAvailable() {
    setAdAvailable("AdColony ad Available", true);
}

void nativeAdColonyVideoShown() {
    setAdAvailable("AdColony Video Compelte", false);
}

void nativeEnteredBackground() {
    if (auto* app = application().get()) app->applicationDidEnterBackground();
}

void nativeEnteringForeground() {
    if (auto* app = application().get()) app->applicationWillEnterForeground();
}

void nativeShutdown() {
    // Leaves the pointer empty, so a repeated call does nothing and the lifecycle entries skip
    // their callbacks.
    application().reset();
}

int parseBannerRoom(std::string_view text) {
    constexpr long long kMax = INT_MAX - 1;
    constexpr long long kMin = INT_MIN + 1;
    std::size_t i = 0;
    while (i < text.size() && isLeadingSpace(text[i])) ++i;
    bool negative = false;
    // Takes one sign at most: "+-5" stops at the '-' and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate the magnitude and stop once it is beyond the range: the rest cannot matter.
    long long magnitude = 0;
    // Breaking just past kMax keeps the magnitude far inside long long: "99999999999" stops after
    // ten digits. Trailing text ends the loop too, so "12%" gives 12.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kMax) break;
    }
    // The early break suits negatives as well: the smallest magnitude that breaks is kMax + 1,
    // exactly that of kMin, so any longer number clamps to kMin.
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(value > kMax ? kMax : value < kMin ? kMin : value);
}
