// SPDX-License-Identifier: MIT
#include "hosts/desktop/desktop_host.h"

#include <SDL_error.h>
#include <SDL_events.h>
#include <SDL_timer.h>

#include "hosts/contract/script.h"
#include "hosts/contract/snapshot.h"
#include "hosts/contract/trace.h"
#include "hosts/desktop/quit_signals.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/render/frame_capture.h"
#include "scenekit/render/png_writer.h"

namespace desktop {
namespace {

constexpr int kFps = 60;
constexpr float kScriptStep = 1.0f / kFps;
// The icon the window manager gets; it scales it for the title bar and the task switcher.
constexpr const char* kWindowIcon = "lintleaf-icon-128.png";

double secondsNow() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

}  // namespace

AutoplayError::AutoplayError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message) {}

DesktopHost::DesktopHost(const DesktopOptions& options, std::unique_ptr<sim::App> app,
                         std::ostream& out)
    : options_(options),
      out_(out),
      services_(options.defaults, options.mute, /*dialogs=*/true, [this] { quit_ = true; }),
      // The window cuts a size this screen cannot hold, remembered or asked for.
      window_("Lintleaf", startingWindow(options, services_.defaults())),
      app_(std::move(app)),
      pacer_(kFps) {
    renderer_.emplace();
    // A frame like the last one is not drawn or swapped: a still screen costs next to nothing.
    renderer_->setSkipUnchangedFrames(true);
    director_.setRenderer(&*renderer_);
    director_.setAnimationInterval(1.0f / kFps);
    // The game's saved values are all that can still be kept when the display goes away.
    setDisplayLostHandler([this] { services_.defaults().flush(); });
    director_.setSceneObserver([](scenekit::Scene* scene) {
        scenekit::log("scene %s", sim::Trace::sceneName(*scene).c_str());
    });
    scenekit::log("window: %s driver, %s", window_.videoDriver().c_str(),
                  window_.glRenderer().c_str());
    loadIcon();
    cursor_.setFullscreen(window_.fullscreen(), secondsNow());
}

void DesktopHost::loadIcon() {
    std::string error = "not in the asset pack";
    if (const auto bytes = scenekit::Assets::read(kWindowIcon)) {
        if (const auto image = scenekit::decodePNG(*bytes, &error)) {
            window_.setIcon(*image);
            return;
        }
    }
    scenekit::log("window: no icon: %s: %s", kWindowIcon, error.c_str());
}

DesktopHost::~DesktopHost() {
    setDisplayLostHandler({});
    director_.setSceneObserver({});
    app_.reset();  // the library lets go of its application while the services still exist
    director_.setRenderer(nullptr);
    renderer_.reset();
}

scenekit::Vec2 DesktopHost::toSurface(scenekit::Vec2 design) const {
    return sim::designToSurface(design, geometry_.pixelWidth, geometry_.pixelHeight);
}

void DesktopHost::start() {
    if (started_) return;
    started_ = true;
    geometry_ = window_.geometry();
    // What the Java side does once its surface exists: the renderer's initialisation, then the
    // banner room (the desktop has no banner: the full height).
    app_->rendererInit(geometry_.pixelWidth, geometry_.pixelHeight);
    app_->bannerRoom("99");
    setInFront(true);
}

void DesktopHost::setInFront(bool inFront) {
    // Only a game being played keeps the screen on; paused behind other windows it may sleep.
    window_.keepScreenAwake(inFront);
}

void DesktopHost::toggleFullscreen() {
    const bool on = !window_.fullscreen();
    if (!window_.setFullscreen(on)) {
        scenekit::log("window: cannot go %s: %s", on ? "full screen" : "back to a window",
                      SDL_GetError());
        return;
    }
    scenekit::log("window: %s", on ? "full screen" : "in a window");
    cursor_.setFullscreen(on, secondsNow());
    rememberWindow(services_.defaults(), window_.state());
}

void DesktopHost::resized() {
    window_.resized();
    rememberWindow(services_.defaults(), window_.state());
    geometry_ = window_.geometry();
    if (scenekit::GLView* view = director_.openGLView())
        view->setFrameSize(static_cast<float>(geometry_.pixelWidth),
                           static_cast<float>(geometry_.pixelHeight));
}

void DesktopHost::apply(const HostEvent& event) {
    using Kind = HostEvent::Kind;
    switch (event.kind) {
        case Kind::Touch:
            director_.handleTouch(event.phase, event.touchId, event.point);
            break;
        case Kind::Back:
            director_.handleBackKey();
            break;
        case Kind::Background:
            scenekit::log("window: background");
            setInFront(false);
            app_->enteredBackground();
            break;
        case Kind::Foreground:
            scenekit::log("window: foreground");
            setInFront(true);
            app_->enteringForeground();
            break;
        case Kind::Resized:
            resized();
            scenekit::log("window: %d x %d pixels", geometry_.pixelWidth, geometry_.pixelHeight);
            break;
        case Kind::Quit:
            quit_ = true;
            break;
        case Kind::ToggleFullscreen:
            toggleFullscreen();
            break;
    }
}

void DesktopHost::pumpEvents(bool scripted) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (isMouseActivity(event)) cursor_.moved(secondsNow());
        // What the window showed may be lost (uncovered without a compositor): draw it again.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            renderer_->redrawNextFrame();
        for (const HostEvent& e : events_.translate(event, geometry_)) {
            // A script plays alone: the person's touches, keys and focus would change its course;
            // the window's size and mode do not.
            using Kind = HostEvent::Kind;
            if (scripted && e.kind != Kind::Resized && e.kind != Kind::Quit &&
                e.kind != Kind::ToggleFullscreen)
                continue;
            apply(e);
        }
    }
}

void DesktopHost::frame(float dt) {
    window_.showCursor(cursor_.visible(secondsNow()));
    renderer_->setSurface({0, geometry_.pixelWidth, geometry_.pixelHeight});
    director_.mainLoop(dt);
    // A stopped director draws nothing, nor does one whose frame is the last one again; the
    // window keeps showing the last frame.
    if (director_.isAnimating() && !renderer_->frameUnchanged()) {
        window_.present();
        ++framesDrawn_;
    }
    if (director_.isEnded()) quit_ = true;
}

void DesktopHost::loop(ScriptPlayer* player) {
    start();
    while (!quit_ && !quitSignalled()) {
        float dt = pacer_.waitForNextFrame();
        pumpEvents(player != nullptr);
        if (quit_ || quitSignalled()) break;
        if (player) {
            try {
                if (!player->beforeFrame(*this)) break;
            } catch (const std::exception& e) {
                throw AutoplayError(player->line(), e.what());
            }
            dt = kScriptStep;
        }
        frame(dt);
    }
    // The window as it is now is how the next launch opens it; the store writes it when it
    // closes (one attempt, so a settings folder that cannot be written costs no extra line).
    rememberWindow(services_.defaults(), window_.state());
}

void DesktopHost::run() {
    loop(nullptr);
}

void DesktopHost::play(std::vector<sim::Command> script) {
    ScriptPlayer player(std::move(script), kFps);
    loop(&player);
    if (!options_.screenshot.empty()) {
        try {
            takeShot(options_.screenshot);
        } catch (const std::exception& e) {
            throw AutoplayError(player.line(), std::string("--screenshot: ") + e.what());
        }
    }
}

void DesktopHost::touch(scenekit::TouchPhase phase, int id, scenekit::Vec2 design) {
    director_.handleTouch(phase, id, toSurface(design));
}

void DesktopHost::surfaceRecreated() {
    // As on a device: the context and everything in it go, a new one comes, and the game is told
    // through its renderer initialisation.
    renderer_->invalidate();
    window_.recreateContext();
    resized();
    app_->rendererInit(geometry_.pixelWidth, geometry_.pixelHeight);
}

void DesktopHost::snapshot() {
    if (scenekit::Scene* scene = director_.runningScene())
        for (const std::string& line : sim::snapshot(*scene)) out_ << line << '\n';
    out_.flush();
}

void DesktopHost::state() {
    out_ << app_->stateLine() << '\n';
    out_.flush();
}

void DesktopHost::shot(const std::filesystem::path& file) {
    takeShot(file);
}

void DesktopHost::takeShot(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    if (file.filename().empty() || !std::filesystem::is_directory(folder, ec))
        throw std::runtime_error("cannot write '" + file.string() + "': '" + folder.string() +
                                 "' is not a folder");
    // A script over before its first frame has nothing on the screen yet: that frame comes first.
    if (framesDrawn_ == 0) frame(kScriptStep);
    if (!director_.runningScene())
        throw std::runtime_error("no frame has been drawn: there is no picture to write");
    // Nothing has changed since the last frame: drawing it again into the back buffer gives the
    // picture that is on the screen.
    const scenekit::RenderSurface surface{0, geometry_.pixelWidth, geometry_.pixelHeight};
    renderer_->setSurface(surface);
    renderer_->redrawNextFrame();
    renderer_->render(director_.runningScene());
    std::string error;
    if (!scenekit::writePNG(file, scenekit::readPixels(surface), error))
        throw std::runtime_error("cannot write '" + file.string() + "': " + error);
}

}  // namespace desktop
