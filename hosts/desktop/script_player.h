// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hosts/contract/script.h"
#include "scenekit/base/geometry.h"
#include "scenekit/input/touch.h"

namespace desktop {

// What a script does to the game, in the words of the window host. Points are design points
// (DesignSpace, y up); the host turns them into pixels of its surface as it is at that moment.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void touch(scenekit::TouchPhase phase, int id, scenekit::Vec2 design) = 0;
    virtual void back() = 0;
    virtual void banner(const std::string& text) = 0;
    virtual void adAvailable() = 0;
    virtual void adShown() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void surfaceRecreated() = 0;
    virtual void snapshot() = 0;
    virtual void state() = 0;
    virtual void shot(const std::filesystem::path& file) = 0;  // may throw
};

// Plays a simulator script frame by frame, so a window host can run it in real time: before each
// frame the host asks for that frame's inputs. Frames are counted as in the simulator: `wait S`
// is round(S × fps) frames, every input is followed by one frame, printing and pictures take
// none.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<sim::Command> script, int fps = 60);

    // Gives the target what happens before the next frame. False when the script is over and no
    // frame is due.
    bool beforeFrame(ScriptTarget& target);
    int line() const { return line_; }  // the line of the command being played (0: none yet)

private:
    struct Step {
        std::function<void(ScriptTarget&)> act;  // may be empty
        std::uint64_t frames = 0;                // frames that follow it
    };
    std::vector<Step> stepsFor(const sim::Command& command) const;

    std::vector<sim::Command> script_;
    int fps_;
    std::size_t nextCommand_ = 0;
    std::vector<Step> steps_;  // of the current command
    std::size_t nextStep_ = 0;
    std::uint64_t framesLeft_ = 0;
    int line_ = 0;
};

}  // namespace desktop
