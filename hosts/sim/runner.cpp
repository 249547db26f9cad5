// SPDX-License-Identifier: MIT
#include "hosts/sim/runner.h"

#include "hosts/contract/snapshot.h"
#include "scenekit/nodes/scene.h"

namespace sim {

// Drives the app from script commands against a simulated clock. Commands become app calls,
// touches or plain frames, and each frame runs the director's loop and then moves the clock that
// stamps the trace. start() has to come before any command, since it initialises the app's
// renderer and runs the first frame. Errors thrown here begin with the script's line number.
RunError::RunError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message) {}

Runner::Runner(std::unique_ptr<App> app, std::ostream& out, const SimOptions& options)
    : options_(options),
      clock_(options.fps),
      trace_(out, clock_),
      platform_(options.defaults),
      camera_(options.surfaceWidth, options.surfaceHeight),
      app_(std::move(app)) {
    // The observer holds this runner's address, which stays valid because the runner can be
    // neither copied nor moved.
    director_.setSceneObserver([this](scenekit::Scene* scene) { trace_.sceneEntered(*scene); });
    director_.setAnimationInterval(clock_.frameSeconds());
}

Runner::~Runner() {
    // The app shuts down first, while the director and the platform services still exist. The
    // observer is removed after that, so it is not called while the director itself is destroyed.
    app_.reset();
    director_.setSceneObserver({});
}

scenekit::Vec2 Runner::toSurface(scenekit::Vec2 design) const {
    return designToSurface(design, options_.surfaceWidth, options_.surfaceHeight);
}

void Runner::start() {
    app_->rendererInit(options_.surfaceWidth, options_.surfaceHeight);
    if (options_.bannerReport) app_->bannerRoom("99");
    frame();
}

void Runner::frame() {
    director_.mainLoop(clock_.frameSeconds());
    // Advancing last gives everything inside a frame that frame's start time: at 60 fps the first
    // three frames carry 0, 16 and 33 ms.
    clock_.advance();
}

void Runner::runFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) frame();
}

void Runner::touch(scenekit::TouchPhase phase, int id, scenekit::Vec2 design) {
    director_.handleTouch(phase, id, toSurface(design));
    // One frame per touch event means a tap's press and release land in different frames, as they
    // would for a real finger.
    frame();
}

void Runner::stroke(scenekit::Vec2 from, scenekit::Vec2 to, std::uint64_t moves) {
    // Counts from 1 because the start point was already touched: 4 moves from x 0 to 100 go to 25,
    // 50, 75 and 100. With 0 moves nothing happens.
    for (std::uint64_t i = 1; i <= moves; ++i)
        touch(scenekit::TouchPhase::Moved, 0, strokePoint(from, to, i, moves));
}

void Runner::run(const std::vector<Command>& script) {
    for (const Command& command : script) execute(command);
}

void Runner::execute(const Command& c) {
    using scenekit::TouchPhase;
    switch (c.op) {
        case Op::Wait:
            // At 60 fps a wait of 0.5 seconds is 30 frames.
            runFrames(waitFrames(c.seconds, clock_.fps()));
            break;
        case Op::Frames:
            runFrames(c.count);
            break;
        case Op::Tap:
            touch(TouchPhase::Began, 0, c.from);
            touch(TouchPhase::Ended, 0, c.from);
            break;
        case Op::Down:
            touch(TouchPhase::Began, c.touchId, c.from);
            break;
        case Op::Move:
            touch(TouchPhase::Moved, c.touchId, c.from);
            break;
        case Op::Up:
            touch(TouchPhase::Ended, c.touchId, c.from);
            break;
        // Takes two frames more than its count: 10 moves make 12 frames with the press and the
        // release.
        case Op::Drag:
            touch(TouchPhase::Began, 0, c.from);
            stroke(c.from, c.to, c.count);
            touch(TouchPhase::Ended, 0, c.to);
            break;
        // Sends moves only, for touch 0, so the script puts that touch down beforehand and lifts
        // it afterwards.
        case Op::Stroke:
            stroke(c.from, c.to, c.count);
            break;
        case Op::Back:
            director_.handleBackKey();
            frame();
            break;
        case Op::Banner:
            app_->bannerRoom(c.text);
            frame();
            break;
        case Op::AdAvailable:
            app_->adAvailable();
            frame();
            break;
        case Op::AdShown:
            app_->adShown();
            frame();
            break;
        case Op::Background:
            app_->enteredBackground();
            frame();
            break;
        case Op::Foreground:
            app_->enteringForeground();
            frame();
            break;
        case Op::SurfaceRecreated:
            // The camera lets go of its old context first, then the app gets the same
            // initialisation as at start, but without the banner report.
            camera_.surfaceRecreated();
            app_->rendererInit(options_.surfaceWidth, options_.surfaceHeight);
            frame();
            break;
        case Op::Snapshot:
            // Snapshot, state and shot only look: they run no frame, so the clock stands still.
            // Without a running scene a snapshot prints nothing.
            if (scenekit::Scene* scene = director_.runningScene())
                for (const std::string& line : snapshot(*scene)) trace_.print(line);
            break;
        case Op::State:
            trace_.print(app_->stateLine());
            break;
        case Op::Shot:
            try {
                camera_.take(director_.runningScene(), c.text);
            } catch (const ShotError& e) {
                // The camera does not know the script, so the line number and file name are added
                // here.
                throw RunError(c.line, "shot " + c.text + ": " + e.what());
            }
            break;
    }
}

}  // namespace sim
