// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>

#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"
#include "scenekit/base/timing.h"

namespace scenekit {

class Node;

// Something that changes a node over time. The action manager steps it once per tick; composite
// actions drive their children through update(t) with t the progress in [0, 1].
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Action* create();  // a bare action: done at once, changes nothing

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float progress);
    virtual bool isDone() const;
    // Never done, whatever isDone() is asked: the runner need not ask it every tick.
    bool isEndless() const { return endless_; }

    Node* target() const { return target_; }
    Node* originalTarget() const { return originalTarget_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    bool endless_ = false;  // set by an action whose isDone() is always false

private:
    int tag_ = kInvalidTag;
};

// An action with a duration (zero for instant actions).
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float seconds);

protected:
    float duration_ = 0;
};

// A timed action: the first step after it starts applies progress 0, each later step adds its dt,
// and it ends at the first step where the elapsed time reaches the duration.
class ActionInterval : public FiniteTimeAction {
public:
    static ActionInterval* create(float duration);  // a bare timed action that changes nothing

    void startWithTarget(Node* target) override;
    void step(float dt) override { update(advance(dt)); }
    bool isDone() const override { return !firstTick_ && elapsed_ + kTimeEpsilon >= duration_; }
    float elapsed() const { return elapsed_; }

protected:
    void initWithDuration(float seconds);
    // A step's time: none on the first step after the start, dt on every later one. Gives the
    // progress, in [0, 1]. Inline, for the final classes whose step is a direct call.
    float advance(float dt) {
        if (firstTick_) {
            firstTick_ = false;
            elapsed_ = 0;
        } else {
            elapsed_ += sanitizeDuration(dt);
        }
        const float progress =
            duration_ > 0 && elapsed_ + kTimeEpsilon < duration_ ? elapsed_ / duration_ : 1.0f;
        return std::clamp(progress, 0.0f, 1.0f);
    }
    // The value at `progress` on the way from `from` to `to`, exactly `to` at the end: in floats
    // from + (to − from) · 1 can miss `to`, by far when `from` is large, and a value that is
    // left a little off (or at 0) stays that way once the action is done.
    static float between(float from, float to, float progress) {
        return progress == 1 ? to : from + (to - from) * progress;
    }
    static Vec2 between(Vec2 from, Vec2 to, float progress) {
        return {between(from.x, to.x, progress), between(from.y, to.y, progress)};
    }

    float elapsed_ = 0;
    bool firstTick_ = true;
};

// Acts completely on the step that reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }
};

}  // namespace scenekit
