// SPDX-License-Identifier: MIT
#include "hosts/desktop/script_player.h"

namespace desktop {

using scenekit::TouchPhase;
using sim::Op;

// Turns simulator commands into actions on a ScriptTarget, spread over frames. beforeFrame() takes
// one command at a time, has stepsFor() expand it into steps, and runs steps until one claims a
// frame; further frames are counted down on later calls. A step pairs an optional action with the
// frames after it, so a step with zero frames runs in the same call as the one that follows. A
// rate of zero or less becomes 60, which keeps the wait conversion on a positive rate.
ScriptPlayer::ScriptPlayer(std::vector<sim::Command> script, int fps)
    : script_(std::move(script)), fps_(fps > 0 ? fps : 60) {}

std::vector<ScriptPlayer::Step> ScriptPlayer::stepsFor(const sim::Command& c) const {
    auto touch = [](TouchPhase phase, int id, scenekit::Vec2 at) {
        // Captured by value: the step is stored and runs in a later call, when these parameters
        // are gone.
        return Step{[=](ScriptTarget& t) { t.touch(phase, id, at); }, 1};
    };
    auto stroke = [&](std::vector<Step>& steps) {
        for (std::uint64_t i = 1; i <= c.count; ++i)
            steps.push_back(
                touch(TouchPhase::Moved, 0, sim::strokePoint(c.from, c.to, i, c.count)));
    };
    auto call = [](void (ScriptTarget::*method)()) {
        return Step{[method](ScriptTarget& t) { (t.*method)(); }, 1};
    };
    std::vector<Step> steps;
    switch (c.op) {
        case Op::Wait:
            // No action, only frames: a wait of 2 seconds at 60 fps is 120 of them.
            steps.push_back({{}, sim::waitFrames(c.seconds, fps_)});
            break;
        case Op::Frames:
            steps.push_back({{}, c.count});
            break;
        case Op::Tap:
            steps.push_back(touch(TouchPhase::Began, 0, c.from));
            steps.push_back(touch(TouchPhase::Ended, 0, c.from));
            break;
        case Op::Down:
            steps.push_back(touch(TouchPhase::Began, c.touchId, c.from));
            break;
        case Op::Move:
            steps.push_back(touch(TouchPhase::Moved, c.touchId, c.from));
            break;
        case Op::Up:
            steps.push_back(touch(TouchPhase::Ended, c.touchId, c.from));
            break;
        // A count of 3 gives one Began, three Moved and one Ended, so five frames; a count of 0
        // leaves just the press and the release.
        case Op::Drag:
            steps.push_back(touch(TouchPhase::Began, 0, c.from));
            stroke(steps);
            steps.push_back(touch(TouchPhase::Ended, 0, c.to));
            break;
        case Op::Stroke:
            // Only moves of finger 0, so the press and the release have to come from other
            // commands.
            stroke(steps);
            break;
        case Op::Back:
            steps.push_back(call(&ScriptTarget::back));
            break;
        case Op::Banner:
            steps.push_back({[text = c.text](ScriptTarget& t) { t.banner(text); }, 1});
            break;
        case Op::AdAvailable:
            steps.push_back(call(&ScriptTarget::adAvailable));
            break;
        case Op::AdShown:
            steps.push_back(call(&ScriptTarget::adShown));
            break;
        case Op::Background:
            steps.push_back(call(&ScriptTarget::background));
            break;
        case Op::Foreground:
            steps.push_back(call(&ScriptTarget::foreground));
            break;
        case Op::SurfaceRecreated:
            steps.push_back(call(&ScriptTarget::surfaceRecreated));
            break;
        case Op::Snapshot:
            steps.push_back({[](ScriptTarget& t) { t.snapshot(); }, 0});
            break;
        case Op::State:
            steps.push_back({[](ScriptTarget& t) { t.state(); }, 0});
            break;
        case Op::Shot:
            steps.push_back({[file = c.text](ScriptTarget& t) { t.shot(file); }, 0});
            break;
    }
    return steps;
}

bool ScriptPlayer::beforeFrame(ScriptTarget& target) {
    for (;;) {
        // Frames still owed go first, so the next step waits until the last one has had its full
        // share.
        if (framesLeft_ > 0) {
            --framesLeft_;
            return true;
        }
        if (nextStep_ >= steps_.size()) {
            // Reached with no frame owed, and any closing zero-frame steps have already run in
            // this call.
            if (nextCommand_ >= script_.size()) return false;
            const sim::Command& command = script_[nextCommand_++];
            line_ = command.line;
            // The result may be empty, as for a stroke with a count of 0; the loop then moves on
            // to the next command.
            steps_ = stepsFor(command);
            nextStep_ = 0;
            continue;
        }
        Step& step = steps_[nextStep_++];
        // Set before acting, as is the step index, so if the action throws, the next call goes on
        // after this step and does not repeat it.
        framesLeft_ = step.frames;
        if (step.act) step.act(target);
    }
}

}  // namespace desktop
