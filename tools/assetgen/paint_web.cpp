// SPDX-License-Identifier: MIT
// The browser page's own pictures, outside the game: the maskable home-screen icon (full bleed,
// its shirt inside the middle circle a launcher may cut it to), the "turn the device" picture a
// phone held upright shows, and the "the picture is gone, wait" picture of a lost WebGL context.
// No words in any of them: the players cannot read.
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/assetgen/cloth_drawing.h"
#include "tools/assetgen/painters.h"

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;

void bubble(cairo_t* cr, double x, double y, double r, double lw) {
    circle(cr, x, y, r);
    fillStroke(cr, ink::kWhite.alpha(0.45), ink::kWhite, lw * 0.7);
    shine(cr, x, y, r, 0.9);
}

// Launchers cut a maskable icon to a shape of their own; all that matters stays inside the
// circle of 40 % of its size around the middle.
void maskableIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = std::min(c.w(), c.h());
    const double lw = s / 40;
    cairo_rectangle(cr, 0, 0, c.w(), c.h());
    fillVertical(cr, 0, c.h(), ink::kSky.lighter(0.25), ink::kWaterDeep);
    cairo_new_path(cr);
    bubble(cr, s * 0.7, s * 0.7, s * 0.06, lw);
    bubble(cr, s * 0.3, s * 0.72, s * 0.045, lw);
    cairo_move_to(cr, s * 0.16, s * 0.36);
    cairo_curve_to(cr, s * 0.38, s * 0.42, s * 0.62, s * 0.42, s * 0.84, s * 0.36);
    strokeOnly(cr, ink::kWhite, lw * 1.2);
    const Box shirt{s * 0.32, s * 0.38, s * 0.36, s * 0.34};
    drawCloth(cr, shirt, clothStyle("tshirt", "red", "star"), lw);
    for (double u : {0.2, 0.8}) {
        const Pt at = shirt.at(u, 0.02);
        roundRect(cr, at.x - s * 0.02, at.y - s * 0.055, s * 0.04, s * 0.09, s * 0.012);
        fillStroke(cr, ink::kWood, ink::kOutline, lw * 0.8);
    }
}

// A phone of width w and height h (either way round) centred on (cx, cy), its screen lit or dark.
void phone(cairo_t* cr, double cx, double cy, double w, double h, bool lit, double lw) {
    const double r = std::min(w, h) * 0.14;
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, r);
    fillStroke(cr, ink::kOutline.lighter(0.15), ink::kOutline, lw);
    const double m = std::min(w, h) * 0.09;
    roundRect(cr, cx - w / 2 + m, cy - h / 2 + m, w - 2 * m, h - 2 * m, r * 0.5);
    if (lit) {
        fillVertical(cr, cy - h / 2, cy + h / 2, ink::kSky.lighter(0.3), ink::kSky);
        cairo_new_path(cr);
        const double side = std::min(w, h) * 0.5;
        drawCloth(cr, Box{cx - side / 2, cy - side * 0.4, side, side * 0.85},
                  clothStyle("tshirt", "red", "plain"), lw * 0.6);
    } else {
        fillOnly(cr, ink::kOutline.lighter(0.35));
    }
}

// A fat arrow along a circle about (cx, cy) from angle a0 to a1 (radians, clockwise in y down).
void curvedArrow(cairo_t* cr, double cx, double cy, double radius, double a0, double a1,
                 double thick, double lw) {
    const double head = thick * 1.1;
    const double end = a1 - head / radius;  // the shaft stops where the head starts
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius + thick / 2, a0, end);
    const Pt tip{cx + radius * std::cos(a1), cy + radius * std::sin(a1)};
    const double out = radius + thick / 2 + head * 0.6, in = radius - thick / 2 - head * 0.6;
    cairo_line_to(cr, cx + out * std::cos(end), cy + out * std::sin(end));
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, cx + in * std::cos(end), cy + in * std::sin(end));
    cairo_arc_negative(cr, cx, cy, radius - thick / 2, end, a0);
    cairo_close_path(cr);
    fillStroke(cr, ink::kGold, ink::kOutline, lw);
}

// The phone upright, an arrow turning it, and the phone on its side with the game lit on it.
void turnDevice(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    const double lw = lineFor(w, h);
    phone(cr, w * 0.17, h * 0.55, h * 0.42, h * 0.78, false, lw);
    phone(cr, w * 0.78, h * 0.66, h * 0.72, h * 0.4, true, lw);
    curvedArrow(cr, w * 0.48, h * 0.5, w * 0.16, kPi * 1.12, kPi * 1.88, h * 0.08, lw);
}

// A tablet whose picture has gone dark, with an hourglass on it: wait, it comes back.
void contextLost(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    const double lw = lineFor(w, h);
    phone(cr, w / 2, h / 2, w * 0.9, h * 0.68, false, lw);
    const double cx = w / 2, cy = h / 2, gw = h * 0.2, gh = h * 0.24;
    // The glass: two bulbs meeting at the waist, sand above and below.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - gw / 2, cy - gh);
    cairo_line_to(cr, cx + gw / 2, cy - gh);
    cairo_curve_to(cr, cx + gw / 2, cy - gh * 0.3, cx + gw * 0.08, cy - gh * 0.1, cx + gw * 0.08,
                   cy);
    cairo_curve_to(cr, cx + gw * 0.08, cy + gh * 0.1, cx + gw / 2, cy + gh * 0.3, cx + gw / 2,
                   cy + gh);
    cairo_line_to(cr, cx - gw / 2, cy + gh);
    cairo_curve_to(cr, cx - gw / 2, cy + gh * 0.3, cx - gw * 0.08, cy + gh * 0.1, cx - gw * 0.08,
                   cy);
    cairo_curve_to(cr, cx - gw * 0.08, cy - gh * 0.1, cx - gw / 2, cy - gh * 0.3, cx - gw / 2,
                   cy - gh);
    cairo_close_path(cr);
    fillStroke(cr, ink::kWhite.alpha(0.85), ink::kOutline, lw);
    cairo_move_to(cr, cx - gw * 0.3, cy - gh * 0.55);
    cairo_line_to(cr, cx + gw * 0.3, cy - gh * 0.55);
    cairo_line_to(cr, cx, cy - gh * 0.08);
    cairo_close_path(cr);
    fillOnly(cr, ink::kYellow);
    cairo_move_to(cr, cx, cy + gh * 0.5);
    cairo_line_to(cr, cx + gw * 0.42, cy + gh * 0.95);
    cairo_line_to(cr, cx - gw * 0.42, cy + gh * 0.95);
    cairo_close_path(cr);
    fillOnly(cr, ink::kYellow);
    for (double y : {cy - gh, cy + gh}) {
        roundRect(cr, cx - gw * 0.62, y - h * 0.02, gw * 1.24, h * 0.04, h * 0.015);
        fillStroke(cr, ink::kWood, ink::kOutline, lw * 0.8);
    }
}

}  // namespace

void paintWebPicture(Canvas& c, const PaintJob& job) {
    const std::string which = job.text("which");
    if (which == "maskable") return maskableIcon(c);
    if (which == "turn") return turnDevice(c);
    if (which == "lost") return contextLost(c);
    throw std::runtime_error("webpicture: no picture '" + which + "'");
}

}  // namespace assetgen
