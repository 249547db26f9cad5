#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "hosts/desktop/window_events.h"

struct SDL_Window;

namespace desktop {

// Why there is no window to play in; what() is one line for the user.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's window: SDL's video, a resizable window and an OpenGL ES 2.0 context for it, current
// on this thread. Without a display (SDL would quietly use its offscreen driver) it refuses.
class GameWindow {
public:
    GameWindow(const std::string& title, int width, int height);  // throws WindowError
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

private:
    void makeContext();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
};

// When the display goes away under the running game (the X server ends), Xlib ends the process on
// the spot. This runs `last` first (saving what must be saved, nothing that needs the display),
// says so in one line and ends with status kDisplayLost. Empty: nothing is run first.
constexpr int kDisplayLost = 3;
void setDisplayLostHandler(std::function<void()> last);

// Whether this process has a display to open a window on, judged from the environment alone.
bool hasDisplayEnvironment();

}  // namespace desktop
