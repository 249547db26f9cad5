// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"

namespace scenekit {

// One finger. View locations are surface pixels with y down; locations are design points (y up),
// converted by the director with the design resolution.
class Touch : public Ref {
public:
    Touch(int id, Vec2 view, Vec2 design) : id_(id) {
        moveTo(view, design);
        previousView_ = view_;
        previous_ = location_;
    }

    int id() const { return id_; }
    Vec2 locationInView() const { return view_; }
    Vec2 previousLocationInView() const { return previousView_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }

    void moveTo(Vec2 view, Vec2 design) {
        previousView_ = view_;
        previous_ = location_;
        view_ = view;
        location_ = design;
    }

private:
    int id_;
    Vec2 view_, previousView_;
    Vec2 location_, previous_;
};

using TouchSet = std::vector<Touch*>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A handler that claims single touches (menus): began returns whether it claims the touch.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* /*touch*/) {}
    virtual void touchEnded(Touch* /*touch*/) {}
    virtual void touchCancelled(Touch* /*touch*/) {}
};

// A handler that takes every remaining touch of an event at once (multi-touch layers).
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet& /*touches*/) {}
    virtual void touchesMoved(const TouchSet& /*touches*/) {}
    virtual void touchesEnded(const TouchSet& /*touches*/) {}
    virtual void touchesCancelled(const TouchSet& /*touches*/) {}
};

}  // namespace scenekit
