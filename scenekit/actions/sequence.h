// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <vector>

#include "scenekit/base/ref.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

// Runs actions one after the other; it lasts as long as all of them together. Each child starts
// (and takes the node's state then) when the sequence's time reaches it, and is finished with
// progress 1 as the time passes its end, so instant children act on the step that reaches them
// and a sequence of instant actions acts within one tick. Null actions are skipped.
class Sequence final : public ActionInterval {
public:
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    std::size_t actionCount() const { return parts_.size(); }
    FiniteTimeAction* actionAt(std::size_t i) const { return parts_.at(i).action.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    // Its own, so that the update in it is inline (the class is final).
    void step(float dt) override;
    void update(float progress) override;

private:
    enum class State { Waiting, Running, Finished };
    struct Part {
        RefPtr<FiniteTimeAction> action;
        float start = 0;  // seconds into the sequence
        float end = 0;
        State state = State::Waiting;
    };

    // The update: straight to the running part while its time lasts, else through the parts.
    void updateTo(float progress);
    // Starts, finishes and updates parts as the time says; the way a step takes when the part
    // running has no shortcut yet or its time is up.
    void updateParts(float progress, float now);
    void forgetShortcut() { shortcut_ = {}; }

    std::vector<Part> parts_;
    std::size_t current_ = 0;  // the first part not finished yet
    // The part running now, kept here so that a step within it goes straight to its action, with
    // no search and no walk of the parts: valid while `now + kTimeEpsilon < until`.
    struct Shortcut {
        FiniteTimeAction* action = nullptr;  // held by parts_
        float start = 0;
        float span = 0;
        float until = 0;  // the part's end, or infinity for the last part
    } shortcut_;
};

}  // namespace scenekit
