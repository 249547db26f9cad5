// SPDX-License-Identifier: MIT
#include "hosts/desktop/window_state.h"

namespace desktop {
namespace {

// Carries the desktop window's size and mode from one launch to the next through three
// user-default keys. The reader and the writer share these names, so changing one drops what is
// already stored under it.
constexpr const char* kWidthKey = "DesktopWindowWidth";
constexpr const char* kHeightKey = "DesktopWindowHeight";
constexpr const char* kFullscreenKey = "DesktopWindowFullscreen";

bool usableSide(int side) {
    return side >= kMinRememberedSide && side <= sim::kMaxSurfaceSide;
}

}  // namespace

WindowState startingWindow(const DesktopOptions& options, const scenekit::UserDefaults& defaults) {
    WindowState state;
    const int width = defaults.getInt(kWidthKey, 0);
    const int height = defaults.getInt(kHeightKey, 0);
    // Both sides must pass or neither is used: a stored 800 by 20 keeps the design size instead of
    // pairing 800 with the default height.
    if (usableSide(width) && usableSide(height)) {
        state.width = width;
        state.height = height;
    }
    state.fullscreen = defaults.getBool(kFullscreenKey, false);
    if (options.sizeGiven) {
        state.width = options.width;
        state.height = options.height;
    }
    // An unset option keeps the remembered mode, while an explicit false overrides a remembered
    // true.
    if (options.fullscreen) state.fullscreen = *options.fullscreen;
    return state;
}

void rememberWindow(scenekit::UserDefaults& defaults, const WindowState& state) {
    defaults.setInt(kWidthKey, state.width);
    defaults.setInt(kHeightKey, state.height);
    defaults.setBool(kFullscreenKey, state.fullscreen);
}

}  // namespace desktop
