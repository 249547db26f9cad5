#pragma once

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
class RepeatForever : public Action {
public:
    static constexpr int kMaxCyclesPerStep = 10000;

    static RepeatForever* create(FiniteTimeAction* action);  // null when action is null

    FiniteTimeAction* innerAction() const { return inner_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    void restartInner();

    RefPtr<FiniteTimeAction> inner_;
    bool innerRunning_ = false;
};

}  // namespace scenekit
