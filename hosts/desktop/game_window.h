// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "hosts/desktop/window_events.h"
#include "hosts/desktop/window_state.h"
#include "scenekit/nodes/image_png.h"

struct SDL_Window;

namespace desktop {

// Why there is no window to play in; what() is one line for the user.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's window: SDL's video, a resizable window and an OpenGL ES 2.0 context for it, current
// on this thread. Without a display (SDL would quietly use its offscreen driver) it refuses.
// Full screen covers the desktop at its own resolution (no mode change); the window keeps the size
// it had before, to return to.
class GameWindow {
public:
    // Opens at `start`, each side cut down to the display's usable area and to what the GL
    // implementation draws (a remembered size from a bigger screen, a --size no screen here
    // holds), with one log line when it was. Throws WindowError.
    GameWindow(const std::string& title, const WindowState& start);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    WindowGeometry geometry() const;  // sizes of at least 1 x 1, even minimised
    void present();                   // shows the frame just drawn
    // Lets the GL context go and makes a new one, as when a device's surface is destroyed; every
    // GL object of the old one is gone. Throws WindowError when no new context can be made.
    void recreateContext();

    std::string videoDriver() const;
    std::string glRenderer() const;  // the GPU's name, e.g. llvmpipe

    void setIcon(const scenekit::DecodedImage& image);
    // False (and the window as it was) when the display refuses; SDL_GetError() says why.
    bool setFullscreen(bool fullscreen);
    bool fullscreen() const;
    // The size in a window and the mode, as they are now: what the next launch starts with.
    WindowState state() const;
    // Called on every size change: a new size in a window is the one to come back to.
    void resized();
    void showCursor(bool visible);
    // Keeps the screen saver (and the display's power saving) off while true.
    void keepScreenAwake(bool awake);
    bool screenKeptAwake() const;

private:
    void makeContext();
    void fitGlLimits();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    bool cursorShown_ = true;
};

// `width` x `height` cut down, side by side, to at most `maxWidth` x `maxHeight` (a limit of 0 is
// none); true when a side was cut.
bool capSize(int& width, int& height, int maxWidth, int maxHeight);

// When the display goes away under the running game (the X server ends), Xlib ends the process on
// the spot. This runs `last` first (saving what must be saved, nothing that needs the display),
// says so in one line and ends with status kDisplayLost. Empty: nothing is run first.
constexpr int kDisplayLost = 3;
void setDisplayLostHandler(std::function<void()> last);

// Whether this process has a display to open a window on, judged from the environment alone.
bool hasDisplayEnvironment();

}  // namespace desktop
