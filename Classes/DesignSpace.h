// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/geometry.h"
#include "scenekit/director/director.h"

// Positions are authored on a 1024 × 768 design screen and written as fractions of the window;
// scales are either uniform (s, buttons and bubbles) or per axis (sx, sy, pictures). With the
// exact-fit design resolution every factor is 1, but the arithmetic stays honest for any window.
struct DesignSpace {
    static constexpr float kWidth = 1024;
    static constexpr float kHeight = 768;
    // A design point far outside the screen. A node waiting there is out of sight and out of
    // reach of every hit test; the scenes park nodes there instead of removing them.
    static constexpr scenekit::Vec2 kParked{10000, 10000};

    float sx = 1;  // W / 1024
    float sy = 1;  // H / 768
    float s = 1;   // (sx + sy) / 2

    // The current director's window; a 1024 × 768 window without one.
    static DesignSpace current() {
        DesignSpace d;
        if (auto* director = scenekit::Director::get()) {
            const scenekit::Size win = director->winSize();
            if (win.width > 0 && win.height > 0) {
                d.sx = win.width / kWidth;
                d.sy = win.height / kHeight;
                d.s = (d.sx + d.sy) / 2;
            }
        }
        return d;
    }

    // A design point in window points.
    scenekit::Vec2 point(float x, float y) const { return {x * sx, y * sy}; }
    scenekit::Vec2 point(scenekit::Vec2 p) const { return point(p.x, p.y); }
};
