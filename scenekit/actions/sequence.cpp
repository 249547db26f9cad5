// SPDX-License-Identifier: MIT
#include "scenekit/actions/sequence.h"

#include <limits>

#include "scenekit/base/timing.h"

namespace scenekit {

Sequence* Sequence::create(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = makeAutoreleased<Sequence>();
    float time = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        Part part;
        part.action = action;
        part.start = time;
        time += action->duration();
        part.end = time;
        sequence->parts_.push_back(std::move(part));
    }
    sequence->initWithDuration(time);
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    forgetShortcut();
    ActionInterval::startWithTarget(target);
    for (Part& part : parts_) part.state = State::Waiting;
    current_ = 0;
}

void Sequence::stop() {
    forgetShortcut();
    for (Part& part : parts_)
        if (part.state == State::Running) {
            part.state = State::Finished;
            part.action->stop();
        }
    ActionInterval::stop();
}

// Step and update share it, each with its own copy inlined.
inline void Sequence::updateTo(float progress) {
    if (!target_) return;
    const float now = progress * duration_;
    if (shortcut_.action && now + kTimeEpsilon < shortcut_.until) {
        const Shortcut& part = shortcut_;
        part.action->update(progress == 1 ? 1 : (now - part.start) / part.span);
        return;
    }
    updateParts(progress, now);
}

void Sequence::step(float dt) {
    updateTo(advance(dt));
}

void Sequence::update(float progress) {
    updateTo(progress);
}

void Sequence::updateParts(float progress, float now) {
    forgetShortcut();
    // Hold the node: a child's call-back may remove it, or stop this sequence (target_ goes null).
    Node* const node = target_;
    while (current_ < parts_.size()) {
        Part& part = parts_[current_];
        if (part.state == State::Waiting) {
            if (now + kTimeEpsilon < part.start) return;  // eased time that went backwards
            part.state = State::Running;
            part.action->startWithTarget(node);
            if (!target_) return;
        }
        const float span = part.end - part.start;
        const bool last = current_ + 1 == parts_.size();
        // The last child also gets eased overshoots past the end; it is finished by stop().
        if (span <= 0 || (!last && now + kTimeEpsilon >= part.end)) {
            part.action->update(1);
            if (!target_) return;
            part.state = State::Finished;
            part.action->stop();
            ++current_;
            continue;
        }
        // Set before the update: a call-back in it that stops or restarts this sequence clears it.
        shortcut_ = {part.action.get(), part.start, span,
                     last ? std::numeric_limits<float>::infinity() : part.end};
        part.action->update(progress == 1 ? 1 : (now - part.start) / span);
        return;
    }
}

}  // namespace scenekit
