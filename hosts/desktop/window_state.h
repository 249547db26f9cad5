// SPDX-License-Identifier: MIT
#pragma once

#include "hosts/desktop/options.h"
#include "scenekit/storage/user_defaults.h"

namespace desktop {

// How the window was when the game last ended: its size in a window (kept while it is full
// screen) and whether it was full screen. Kept among the user defaults, in the settings folder.
struct WindowState {
    int width = static_cast<int>(DesignSpace::kWidth);
    int height = static_cast<int>(DesignSpace::kHeight);
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;
};

// Smaller remembered sides are not a window anyone meant to keep; they start at the design size.
inline constexpr int kMinRememberedSide = 64;

// The window to open: the command line's size and mode where given, else the remembered ones (a
// remembered size that is no usable window counts as none), else the design size in a window.
WindowState startingWindow(const DesktopOptions& options, const scenekit::UserDefaults& defaults);
// Notes the window's state for the next launch (written with the user defaults).
void rememberWindow(scenekit::UserDefaults& defaults, const WindowState& state);

// When the mouse cursor shows: always in a window; in full screen it hides once the mouse has
// been still for kHideAfter seconds and shows again when it moves. Times are seconds on any
// steady clock.
class CursorHider {
public:
    static constexpr double kHideAfter = 3;

    void moved(double now) { lastMoved_ = now; }
    void setFullscreen(bool fullscreen, double now) {
        fullscreen_ = fullscreen;
        lastMoved_ = now;  // a fresh start: the cursor shows where it is before it goes
    }
    bool visible(double now) const { return !fullscreen_ || now - lastMoved_ < kHideAfter; }

private:
    bool fullscreen_ = false;
    double lastMoved_ = 0;
};

}  // namespace desktop
