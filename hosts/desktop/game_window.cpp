// SPDX-License-Identifier: MIT
#include "hosts/desktop/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <unistd.h>

#include "scenekit/base/log.h"
#include "scenekit/render/gl.h"

// Last: Xlib's macros (None, Status, Bool ...) would clash with the names above.
#include <X11/Xlib.h>

namespace desktop {
namespace {

constexpr const char* kWindowClass = "lintleaf";
constexpr const char* kHowToRun =
    "; run it on a desktop, or under a virtual display: xvfb-run ./play";

// Xlib's error handlers are plain C call-backs of the whole process, so what to do is kept here.
std::function<void()>& displayLostHandler() {
    static std::function<void()> handler;
    return handler;
}

// The process that set the handler: a message box's helper process (SDL forks one to show it)
// inherits the handler but has no game to end.
pid_t& handlerOwner() {
    static pid_t owner = 0;
    return owner;
}

int displayWentAway(Display*) {
    if (getpid() != handlerOwner()) std::_Exit(1);
    std::fputs("lintleaf: the display went away; the game ends\n", stderr);
    if (displayLostHandler()) displayLostHandler()();
    std::_Exit(kDisplayLost);  // no destructors: they would talk to the display that is gone
}

}  // namespace

void setDisplayLostHandler(std::function<void()> last) {
    displayLostHandler() = std::move(last);
}

bool hasDisplayEnvironment() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

GameWindow::GameWindow(const std::string& title, const WindowState& start)
    : windowedWidth_(start.width), windowedHeight_(start.height) {
    // GLX gives no OpenGL ES context on these machines; EGL does.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The name desktops show for the game, e.g. in the list of what keeps the screen awake, and
    // the class its menu entry knows the window by (StartupWMClass), whatever the program file
    // is called; the person's own choice in the environment stands.
    SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
    SDL_SetHint(SDL_HINT_SCREENSAVER_INHIBIT_ACTIVITY_NAME, "Playing");
    handlerOwner() = getpid();
    XSetIOErrorHandler(displayWentAway);
    if (!hasDisplayEnvironment())
        throw WindowError(std::string("no display: DISPLAY and WAYLAND_DISPLAY are unset") +
                          kHowToRun);
    // With only an X display named, SDL need not probe Wayland (and print its complaints) first.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("no display: ") + SDL_GetError() + kHowToRun);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(std::string("no display: SDL found only its '") +
                          (driver ? driver : "none") + "' video driver" + kHowToRun);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // A remembered size from a bigger screen, or one asked for that no screen here holds: every
    // frame of a window larger than the screen would be drawn whole and mostly never seen.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const int wanted[2] = {windowedWidth_, windowedHeight_};
        if (capSize(windowedWidth_, windowedHeight_, usable.w, usable.h)) {
            scenekit::log("window: %dx%d is larger than the screen allows (%dx%d); opening %dx%d",
                          wanted[0], wanted[1], usable.w, usable.h, windowedWidth_,
                          windowedHeight_);
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (start.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowedWidth_, windowedHeight_, flags);
    if (!window_) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open the window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, 1, 1);
    try {
        makeContext();
        fitGlLimits();
    } catch (...) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
}

GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::makeContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        throw WindowError(std::string("no OpenGL ES 2.0 context for the window: ") +
                          SDL_GetError());
    if (SDL_GL_MakeCurrent(window_, context_) != 0)
        throw WindowError(std::string("the GL context cannot be made current: ") + SDL_GetError());
    // The frame pacer keeps time; a swap that waits for the screen as well only helps on top.
    SDL_GL_SetSwapInterval(1);
}

void GameWindow::fitGlLimits() {
    GLint viewport[2] = {0, 0};
    GLint texture = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    // The frame is drawn in one viewport and, for transitions and shots, into a texture.
    int maxWidth = viewport[0], maxHeight = viewport[1];
    if (texture > 0) {
        maxWidth = maxWidth > 0 ? std::min<int>(maxWidth, texture) : texture;
        maxHeight = maxHeight > 0 ? std::min<int>(maxHeight, texture) : texture;
    }
    if (fullscreen()) return;  // the screen's own size: nothing to choose
    const WindowGeometry g = geometry();
    int pixelWidth = g.pixelWidth, pixelHeight = g.pixelHeight;
    if (!capSize(pixelWidth, pixelHeight, maxWidth, maxHeight)) return;
    // Back to screen points (a high-density screen has more pixels than points).
    const int width =
        std::max(1, static_cast<int>(static_cast<long long>(pixelWidth) * g.width / g.pixelWidth));
    const int height = std::max(
        1, static_cast<int>(static_cast<long long>(pixelHeight) * g.height / g.pixelHeight));
    scenekit::log(
        "window: %dx%d pixels is more than the GL implementation draws (%dx%d); the "
        "window is %dx%d",
        g.pixelWidth, g.pixelHeight, maxWidth, maxHeight, width, height);
    SDL_SetWindowSize(window_, width, height);
    windowedWidth_ = width;
    windowedHeight_ = height;
}

bool capSize(int& width, int& height, int maxWidth, int maxHeight) {
    const int w = maxWidth > 0 ? std::min(width, maxWidth) : width;
    const int h = maxHeight > 0 ? std::min(height, maxHeight) : height;
    const bool cut = w != width || h != height;
    width = w;
    height = h;
    return cut;
}

void GameWindow::recreateContext() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    makeContext();
}

WindowGeometry GameWindow::geometry() const {
    WindowGeometry g;
    SDL_GetWindowSize(window_, &g.width, &g.height);
    SDL_GL_GetDrawableSize(window_, &g.pixelWidth, &g.pixelHeight);
    g.width = std::max(g.width, 1);
    g.height = std::max(g.height, 1);
    g.pixelWidth = std::max(g.pixelWidth, 1);
    g.pixelHeight = std::max(g.pixelHeight, 1);
    return g;
}

void GameWindow::present() {
    SDL_GL_SwapWindow(window_);
}

std::string GameWindow::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

void GameWindow::setIcon(const scenekit::DecodedImage& image) {
    // SDL reads the pixels as they lie: RGBA bytes in this order, rows from the top.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

bool GameWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool GameWindow::setFullscreen(bool on) {
    if (on == fullscreen()) return true;
    if (on) resized();  // the size to come back to
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    // A window manager puts the window back as it was; without one (a bare X server) it would
    // stay as large as the screen.
    if (!on) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    return true;
}

WindowState GameWindow::state() const {
    return {windowedWidth_, windowedHeight_, fullscreen()};
}

void GameWindow::resized() {
    // Full screen's size is the display's; a minimised window's means nothing.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED))
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) {
        windowedWidth_ = w;
        windowedHeight_ = h;
    }
}

void GameWindow::showCursor(bool visible) {
    if (visible == cursorShown_) return;
    cursorShown_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void GameWindow::keepScreenAwake(bool awake) {
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool GameWindow::screenKeptAwake() const {
    return !SDL_IsScreenSaverEnabled();
}

std::string GameWindow::glRenderer() const {
    const auto* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace desktop
