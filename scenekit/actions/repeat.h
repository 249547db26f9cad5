// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/actions/sequence.h"
#include "scenekit/base/ref.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

// Runs an action a number of times in a row (restarting it each time, so relative actions add
// up). Time past the end of one cycle goes into the next.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);  // null when action is null

    FiniteTimeAction* innerAction() const { return inner_.get(); }
    unsigned times() const { return times_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    bool finishCycle();  // false when the node went away meanwhile

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned done_ = 0;  // cycles completed
    bool innerRunning_ = false;
};

// Runs an action again and again until it is stopped; it is never done. Time past the end of one
// cycle goes into the next. An instant (or zero-length) action runs once a tick.
class RepeatForever final : public Action {
public:
    static constexpr int kMaxCyclesPerStep = 10000;

    static RepeatForever* create(FiniteTimeAction* action);  // null when action is null

    FiniteTimeAction* innerAction() const { return inner_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    template <class Inner>
    void stepInner(Inner& inner, float dt) {
        inner.step(dt);
        if (target_ && inner.isDone()) startNextCycles();
    }
    void restartInner();
    void startNextCycles();  // the inner action is done: run it again, maybe more than once

    RefPtr<FiniteTimeAction> inner_;
    ActionInterval* timed_ = nullptr;  // inner_ when it is timed, for its elapsed time
    // inner_ when it is a sequence, what is repeated most: its class is final, so it is stepped
    // through direct calls.
    Sequence* sequence_ = nullptr;
    bool innerRunning_ = false;
};

}  // namespace scenekit
