// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "hosts/contract/app.h"
#include "hosts/contract/script.h"
#include "hosts/contract/trace.h"
#include "hosts/sim/clock.h"
#include "hosts/sim/options.h"
#include "hosts/sim/platform_services.h"
#include "hosts/sim/shot_camera.h"
#include "scenekit/base/service.h"
#include "scenekit/director/director.h"

namespace sim {

// A command that cannot be carried out where it is reached; what() reads "line N: ...".
class RunError : public std::runtime_error {
public:
    RunError(int line, const std::string& message);
};

// Plays the Java side around the game: starts it, runs frames at a fixed rate and feeds it the
// script's touches, keys and lifecycle calls, with the trace recording what happens. While it
// lives it provides the engine's platform services (PlatformServices).
//
// Frames: `wait S` runs round(S × fps) frames, `frames N` runs N. Every input (tap, down, move, up,
// each point of a drag or stroke, back, banner, the advert and lifecycle calls, surface-recreated)
// is followed by one frame. `drag A B N` is `down A`, `stroke A B N`, `up B`; a stroke moves touch
// 0 through N evenly spaced points after A, the last one B. Trace times are those of the frame
// that an event happens in or just before.
class Runner {
public:
    Runner(std::unique_ptr<App> app, std::ostream& out, const SimOptions& options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Renderer initialisation with the surface size, the banner report (unless turned off) and the
    // first frame, in which the first scene starts running.
    void start();
    void run(const std::vector<Command>& script);  // throws RunError
    void execute(const Command& command);

    scenekit::Director& director() { return director_; }
    PlatformServices& platform() { return platform_; }
    const SimClock& clock() const { return clock_; }
    // A design point (y up) as a surface pixel (y down), where the platform reports touches.
    scenekit::Vec2 toSurface(scenekit::Vec2 design) const;

private:
    void frame();
    void runFrames(std::uint64_t count);
    void touch(scenekit::TouchPhase phase, int id, scenekit::Vec2 design);
    void stroke(scenekit::Vec2 from, scenekit::Vec2 to, std::uint64_t moves);

    SimOptions options_;
    SimClock clock_;
    Trace trace_;  // outlives the director, which may still log while it tears the scene down
    // Services stay provided until the director, declared after them, has torn its scene down.
    PlatformServices platform_;
    scenekit::Director director_;
    ShotCamera camera_;  // `shot`: the GL renderer in an offscreen context, made on demand
    std::unique_ptr<App> app_;
};

}  // namespace sim
