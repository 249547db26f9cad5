// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "hosts/contract/app.h"
#include "hosts/desktop/desktop_services.h"
#include "hosts/desktop/frame_pacer.h"
#include "hosts/desktop/game_window.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/script_player.h"
#include "hosts/desktop/window_events.h"
#include "scenekit/director/director.h"
#include "scenekit/render/renderer.h"

namespace desktop {

// A script command that cannot be carried out where it is reached; what() reads "line N: ...".
class AutoplayError : public std::runtime_error {
public:
    AutoplayError(int line, const std::string& message);
};

// Plays the Java side around the game in a desktop window: starts it with the window's size and
// the banner report "99", then runs frames at 60 per second, drawing each with the GL renderer and
// handing the game the window's touches, back key, lifecycle and size. Closing the window, or the
// back key of the first screens, ends it. With a script it plays that instead of the person in
// front of it (one script frame per frame, each 1/60 s of game time) and ends with the script.
// The window opens as it was when the game last ended (size and full screen, kept with the user
// defaults), shows the game's icon, goes full screen and back with F11 or Alt+Enter, hides a
// still mouse cursor in full screen and keeps the screen saver off while the game is in front.
class DesktopHost : private ScriptTarget {
public:
    // Throws WindowError when there is no window to play in.
    DesktopHost(const DesktopOptions& options, std::unique_ptr<sim::App> app, std::ostream& out);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void play(std::vector<sim::Command> script);  // autoplay; throws AutoplayError
    void run();                                   // until the window is closed or the game ends

    scenekit::Director& director() { return director_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

private:
    void start();
    void loop(ScriptPlayer* player);
    void pumpEvents(bool scripted);
    void apply(const HostEvent& event);
    void frame(float dt);
    void resized();
    void toggleFullscreen();
    void setInFront(bool inFront);
    void loadIcon();
    scenekit::Vec2 toSurface(scenekit::Vec2 design) const;
    void takeShot(const std::filesystem::path& file);

    // ScriptTarget
    void touch(scenekit::TouchPhase phase, int id, scenekit::Vec2 design) override;
    void back() override { director_.handleBackKey(); }
    void banner(const std::string& text) override { app_->bannerRoom(text); }
    void adAvailable() override { app_->adAvailable(); }
    void adShown() override { app_->adShown(); }
    void background() override { app_->enteredBackground(); }
    void foreground() override { app_->enteringForeground(); }
    void surfaceRecreated() override;
    void snapshot() override;
    void state() override;
    void shot(const std::filesystem::path& file) override;

    DesktopOptions options_;
    std::ostream& out_;
    bool quit_ = false;
    DesktopServices services_;  // provided until the director has torn its scene down
    GameWindow window_;         // opened as the defaults remember it
    CursorHider cursor_;
    scenekit::Director director_;
    std::optional<scenekit::Renderer> renderer_;  // made and destroyed with the context current
    std::unique_ptr<sim::App> app_;
    EventTranslator events_;
    WindowGeometry geometry_;
    FramePacer pacer_;
    std::uint64_t framesDrawn_ = 0;
    bool started_ = false;
};

}  // namespace desktop
