// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "scenekit/base/geometry.h"

namespace sim {

enum class Op {
    Wait,
    Frames,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    Stroke,
    Back,
    Banner,
    AdAvailable,
    AdShown,
    Background,
    Foreground,
    SurfaceRecreated,
    Snapshot,
    State,
    Shot,
};

// One script line. Points are design points (DesignSpace, y up).
struct Command {
    Op op = Op::Frames;
    int line = 0;
    double seconds = 0;       // wait
    std::uint64_t count = 0;  // frames; the moves of drag and stroke
    scenekit::Vec2 from;      // tap, down, move, up; start of drag and stroke
    scenekit::Vec2 to;        // end of drag and stroke
    int touchId = 0;
    std::string text;  // banner text, shot file
};

// A line that does not parse; what() reads "line N: ...".
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// The whole script, parsed before anything runs, so a bad line anywhere stops the run with
// nothing done. One command a line, '#' starts a comment, blank lines are skipped.
std::vector<Command> parseScript(std::string_view text);

std::string_view opName(Op op);

// How every host plays a script's points and frames, so that a script means the same in each.
// A design point (y up) as a pixel of a surface of that size (y down), where a platform reports
// touches; the engine's exact-fit conversion takes it back.
scenekit::Vec2 designToSurface(scenekit::Vec2 design, int surfaceWidth, int surfaceHeight);
// Point i (1..moves) of a stroke: evenly spaced after `from`, the last exactly `to`.
scenekit::Vec2 strokePoint(scenekit::Vec2 from, scenekit::Vec2 to, std::uint64_t i,
                           std::uint64_t moves);
// The frames of `wait S` at `fps`: round(S × fps).
std::uint64_t waitFrames(double seconds, int fps);

}  // namespace sim
