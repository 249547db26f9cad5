// SPDX-License-Identifier: MIT
// The front-loading washing machine: body, drum seen through the window, door (shut and open),
// programme knob, power switch, powder drawer and the plug.
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/painters.h"

namespace assetgen {
namespace {

// Paints the washing machine as separate pictures that have to fit together when stacked.
// Positions shared between parts are kept as screen points and turned into canvas points by
// fromDesign, given the centre of the picture being drawn; the window's place and radius thus tie
// cabinet, drum and door together. The cabinet leaves a real hole through which the drum can show,
// and the drum is cut slightly larger than that hole. paintMachine picks the painter by part name,
// and parts with two states share one painter with a flag.
constexpr double kDeg = M_PI / 180;

// Where the machine's parts sit on the screen (design points); the pictures are placed around
// these by the layout, so the drawings line up with the separate sprites.
constexpr Pt kBodyCentre{506, 306};
// Shared by the cabinet, the drum and the door, so a change here moves the window in all three. It
// lies 9 to the right of the cabinet's centre and 26 below it, as design y grows upwards while
// canvas y grows downwards.
constexpr Pt kWindow{515, 280};
// Other radii hang on this one: the hole in the cabinet is 144, the drum 150, the cabinet's ring
// 152 and the closed door's ring 138.
constexpr double kWindowRadius = 146;
constexpr Pt kTimer{658, 488};

const Rgb kBodyWhite = Rgb::hex(0xf4f8fd);
const Rgb kPanel = Rgb::hex(0xd3e6f7);

void drawBody(Canvas& c) {
    cairo_t* cr = c.cr();
    const Pt win = c.fromDesign(kWindow.x, kWindow.y, kBodyCentre);
    const double lw = 5;
    // Feet.
    roundRect(cr, 36, c.h() - 22, 50, 20, 6);
    roundRect(cr, c.w() - 86, c.h() - 22, 50, 20, 6);
    fillStroke(cr, Rgb::hex(0x8a96a8), ink::kOutline, 4);
    // Cabinet with the round hole of the window.
    roundRect(cr, 4, 4, c.w() - 8, c.h() - 20, 34);
    circle(cr, win.x, win.y, kWindowRadius - 2);
    // Even-odd leaves the circle unpainted and transparent, so what lies behind the cabinet shows
    // through. Winding is restored because the shapes that follow share the context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, kBodyWhite, ink::kOutline, lw);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Control panel along the top.
    roundRect(cr, 4, 4, c.w() - 8, 106, 34);
    fillStroke(cr, kPanel, ink::kOutline, lw);
    // Fills over the panel's rounded lower corners, and the line at 108 gives it a straight edge.
    // The inset of 8 spares the side outline, which reaches 6.5.
    cairo_rectangle(cr, 8, 84, c.w() - 16, 22);
    fillOnly(cr, kPanel);
    cairo_move_to(cr, 4, 108);
    cairo_line_to(cr, c.w() - 4, 108);
    strokeOnly(cr, ink::kOutline, lw);
    // The drawer slot and the timer display. The knob and the switch carry their own rims: they
    // slide in a little apart from the cabinet, and a socket left in the panel would show empty.
    const Pt box = c.fromDesign(505, 484, kBodyCentre);
    roundRect(cr, box.x - 68, box.y - 30, 136, 62, 10);
    fillStroke(cr, kPanel.darker(0.25), ink::kOutline, 3);
    const Pt timer = c.fromDesign(kTimer.x, kTimer.y, kBodyCentre);
    roundRect(cr, timer.x - 44, timer.y - 21, 88, 42, 10);
    fillStroke(cr, Rgb::hex(0x23304a), ink::kOutline, 3);
    roundRect(cr, timer.x - 38, timer.y - 15, 76, 30, 7);
    fillOnly(cr, Rgb::hex(0x9ff0c8));
    // Ring around the window and a little leaf badge.
    circle(cr, win.x, win.y, kWindowRadius + 6);
    // Centred on 152, the dark coat covers 144 to 160, starting right at the hole's edge. The grey
    // coat covers 147 to 157 and leaves a rim of 3 on each side.
    strokeOnly(cr, ink::kOutline, 16);
    circle(cr, win.x, win.y, kWindowRadius + 6);
    strokeOnly(cr, Rgb::hex(0xb8c6d8), 10);
    {
        Saved s(cr);
        cairo_translate(cr, 44, c.h() - 60);
        cairo_rotate(cr, -30 * kDeg);
        ellipse(cr, 0, 0, 18, 9);
        fillStroke(cr, ink::kGrass, ink::kOutline, 2.5);
        cairo_move_to(cr, -16, 0);
        cairo_line_to(cr, 14, 0);
        strokeOnly(cr, ink::kOutline, 2);
    }
    // Shine along the left of the cabinet.
    roundRect(cr, 18, 130, 12, c.h() - 190, 6);
    fillOnly(cr, ink::kWhite.alpha(0.9));
}

void drawInside(Canvas& c) {
    cairo_t* cr = c.cr();
    const Pt win = c.fromDesign(kWindow.x, kWindow.y, kBodyCentre);
    const double r = kWindowRadius + 4;
    // The light centre is moved up and to the left of the window's middle, so the drum looks lit
    // from there and darkens towards its rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(win.x - 30, win.y - 40, 10, win.x, win.y, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.84, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.42, 0.54);
    circle(cr, win.x, win.y, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context keeps its own reference to its source, so giving up this one here is enough to
    // avoid a leak.
    cairo_pattern_destroy(g);
    // The drum's holes and its three paddles.
    for (int ring = 1; ring <= 3; ++ring) {
        // Dividing by 3.6 rather than 3 keeps the outer ring off the edge: with r = 150 the rings
        // lie at 41.7, 83.3 and 125. Holes grow in step as 8, 16 and 24, so their spacing along
        // each ring stays about 32.7.
        const double rr = r * ring / 3.6;
        const int holes = 8 * ring;
        for (int i = 0; i < holes; ++i) {
            // The extra 0.3 radians per ring twists the rings against each other, so the holes do
            // not line up as spokes.
            const double a = 2 * M_PI * i / holes + ring * 0.3;
            circle(cr, win.x + std::cos(a) * rr, win.y + std::sin(a) * rr, 3.2);
        }
    }
    fillOnly(cr, Rgb::hex(0x2a3346, 0.55));
    for (int i = 0; i < 3; ++i) {
        Saved s(cr);
        cairo_translate(cr, win.x, win.y);
        // The first paddle points straight down and the others follow at 120 degree steps, each
        // drawn along the x axis and turned into place.
        cairo_rotate(cr, (90 + 120 * i) * kDeg);
        roundRect(cr, r * 0.62, -10, r * 0.36, 20, 8);
        fillStroke(cr, Rgb::hex(0xaab6c8), ink::kOutline, 2.5);
    }
    circle(cr, win.x, win.y, r);
    strokeOnly(cr, ink::kOutline, 4);
}

// Tints an oval and adds a gleam at its upper left. Both radii must be non-zero, since they are
// also used as scale factors.
void glass(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx, ry);
    fillOnly(cr, Rgb::hex(0xbfe8ff, 0.32));
    cairo_new_path(cr);
    {
        Saved s(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 0.78, 200 * kDeg, 250 * kDeg);
    }
    // Stroked after the scale is undone; inside the block the pen would be stretched by rx and ry
    // as well.
    strokeOnly(cr, ink::kWhite.alpha(0.85), 10);
}

// The door picture is centred at (518, 306); the ring sits over the window.
void drawDoor(Canvas& c, bool open) {
    cairo_t* cr = c.cr();
    const Pt centre{518, 306};
    const Pt win = c.fromDesign(kWindow.x, kWindow.y, centre);
    const double r = kWindowRadius;
    if (!open) {
        glass(cr, win.x, win.y, r - 14, r - 14);
        circle(cr, win.x, win.y, r - 8);
        // Centred on 138, this coat covers 124 to 152 and so hides the edge of the glass at 132.
        // The grey one on top leaves a rim of 4 on each side.
        strokeOnly(cr, ink::kOutline, 28);
        circle(cr, win.x, win.y, r - 8);
        strokeOnly(cr, Rgb::hex(0xc9d4e2), 20);
        circle(cr, win.x, win.y, r - 14);
        strokeOnly(cr, ink::kWhite.alpha(0.8), 3);
        // 652 is 137 to the right of the window's centre, which puts the handle on the door's
        // ring.
        const Pt h = c.fromDesign(652, 274, centre);
        roundRect(cr, h.x - 14, h.y - 38, 28, 76, 12);
        fillStroke(cr, Rgb::hex(0x8a96a8), ink::kOutline, 4);
        return;
    }
    // Swung open to the left, seen at an angle.
    const Pt d = c.fromDesign(392, 282, centre);
    // The full height with 0.46 of the width makes the circle look turned towards the viewer's
    // side.
    const double rx = r * 0.46;
    const double ry = r;
    // The hinge goes down before the door's ring, which covers its left end.
    roundRect(cr, d.x + rx - 10, d.y - 30, 30, 60, 10);
    fillStroke(cr, Rgb::hex(0x8a96a8), ink::kOutline, 4);
    glass(cr, d.x, d.y, rx - 12, ry - 14);
    ellipse(cr, d.x, d.y, rx - 6, ry - 8);
    strokeOnly(cr, ink::kOutline, 26);
    ellipse(cr, d.x, d.y, rx - 6, ry - 8);
    strokeOnly(cr, Rgb::hex(0xc9d4e2), 18);
    const Pt grip = c.fromDesign(322, 282, centre);
    roundRect(cr, grip.x - 10, grip.y - 34, 20, 68, 9);
    fillStroke(cr, Rgb::hex(0x8a96a8), ink::kOutline, 4);
}

void drawKnob(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2;
    const double cy = c.h() / 2;
    const double r = std::min(cx, cy) - 4;
    for (int i = 0; i < 12; ++i) {
        // Twelve bumps, 30 degrees apart, form the grip. The disc painted next covers their inner
        // halves and leaves a scalloped edge.
        const double a = i * M_PI / 6;
        circle(cr, cx + std::cos(a) * r * 0.88, cy + std::sin(a) * r * 0.88, r * 0.2);
    }
    fillStroke(cr, Rgb::hex(0x3a86f0), ink::kOutline, 3);
    circle(cr, cx, cy, r * 0.86);
    fillStroke(cr, Rgb::hex(0x3a86f0), ink::kOutline, 3);
    circle(cr, cx, cy, r * 0.6);
    fillOnly(cr, Rgb::hex(0x5ea0ff));
    // The pointer points up; the game turns the knob.
    roundRect(cr, cx - 5, cy - r * 0.84, 10, r * 0.6, 5);
    fillStroke(cr, ink::kWhite, ink::kOutline, 2.5);
    shine(cr, cx, cy, r * 0.8, 0.6);
}

void drawSwitch(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2;
    const double cy = c.h() / 2;
    const double r = std::min(cx, cy) - 3;
    circle(cr, cx, cy, r + 1);
    fillStroke(cr, kPanel.darker(0.15), ink::kOutline, 3);
    if (on) {
        circle(cr, cx, cy, r - 1);
        fillOnly(cr, Rgb::hex(0xb8ffb0, 0.8));
    }
    circle(cr, cx, cy, r * 0.86);
    fillStroke(cr, on ? Rgb::hex(0x43c45a) : Rgb::hex(0xf0433a), ink::kOutline, 3);
    cairo_new_path(cr);
    // Sweeps 300 degrees clockwise through the bottom and leaves a gap of 60 degrees at the top,
    // where the upright bar passes.
    cairo_arc(cr, cx, cy, r * 0.44, -60 * kDeg, 240 * kDeg);
    strokeOnly(cr, ink::kWhite, 4.5);
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_line_to(cr, cx, cy - r * 0.12);
    strokeOnly(cr, ink::kWhite, 4.5);
    shine(cr, cx, cy, r * 0.8, 0.5);
}

void drawDrawer(Canvas& c, bool open) {
    cairo_t* cr = c.cr();
    const double w = c.w();
    const double h = c.h();
    if (open) {
        // Pulled out: the tray with its two compartments shows above the front.
        roundedPolygon(cr, {{10, h * 0.42}, {w * 0.2, 4}, {w * 0.8, 4}, {w - 10, h * 0.42}}, 6);
        fillStroke(cr, Rgb::hex(0xe7eef7), ink::kOutline, 3);
        roundedPolygon(
            cr, {{w * 0.22, h * 0.38}, {w * 0.28, 12}, {w * 0.48, 12}, {w * 0.47, h * 0.38}}, 4);
        fillStroke(cr, Rgb::hex(0x8fd8ff), ink::kOutline, 2);
        roundedPolygon(
            cr, {{w * 0.53, h * 0.38}, {w * 0.52, 12}, {w * 0.72, 12}, {w * 0.78, h * 0.38}}, 4);
        fillStroke(cr, Rgb::hex(0xffe066), ink::kOutline, 2);
    }
    // When open, the front's top drops from 0.16 to 0.4 of the height, just above the tray's lower
    // edge at 0.42, so the front hides where the tray ends.
    const double top = open ? h * 0.4 : h * 0.16;
    roundRect(cr, 6, top, w - 12, h - top - 6, 10);
    fillStroke(cr, Rgb::hex(0xf4f8fd), ink::kOutline, 3);
    roundRect(cr, w * 0.34, top + (h - top) * 0.45, w * 0.32, 10, 5);
    fillStroke(cr, Rgb::hex(0x8a96a8), ink::kOutline, 2);
    for (int i = 0; i < 3; ++i) {
        circle(cr, w * (0.14 + 0.05 * i), top + (h - top) * 0.35 + (i % 2) * 6, 4.5 - i);
    }
    fillStroke(cr, Rgb::hex(0xd9efff), Rgb::hex(0x3a86f0), 1.5);
}

// The plug's head is at its anchor (70 % up); the cable hangs from it.
void drawPlug(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w();
    const double h = c.h();
    const double headY = h * 0.3;
    // The cable starts 2 above the head's lower edge, so the head painted later covers its end.
    cairo_move_to(cr, w / 2, headY + 18);
    cairo_curve_to(cr, w * 0.1, h * 0.6, w * 0.9, h * 0.75, w * 0.5, h);
    strokeOnly(cr, ink::kOutline, 11);
    cairo_move_to(cr, w / 2, headY + 18);
    cairo_curve_to(cr, w * 0.1, h * 0.6, w * 0.9, h * 0.75, w * 0.5, h);
    strokeOnly(cr, Rgb::hex(0x555f73), 6);
    // Prongs end at headY - 10 while the head starts at headY - 16, an overlap of 6. Their length
    // headY - 12 needs a canvas taller than 40 to stay positive.
    roundRect(cr, w * 0.3, 2, 6, headY - 12, 2);
    roundRect(cr, w * 0.7 - 6, 2, 6, headY - 12, 2);
    fillStroke(cr, Rgb::hex(0xe2c15a), ink::kOutline, 2);
    roundRect(cr, w * 0.12, headY - 16, w * 0.76, 36, 10);
    fillStroke(cr, Rgb::hex(0xff9320), ink::kOutline, 3.5);
    roundRect(cr, w * 0.22, headY - 10, w * 0.2, 8, 4);
    fillOnly(cr, ink::kWhite.alpha(0.7));
}

}  // namespace

// Params: part=body|inside|door|dooropen|knob|switchoff|switchon|drawer|draweropen|plug.
void paintMachine(Canvas& c, const PaintJob& job) {
    const std::string part = job.text("part");
    if (part == "body") {
        drawBody(c);
    } else if (part == "inside") {
        drawInside(c);
    } else if (part == "door" || part == "dooropen") {
        drawDoor(c, part == "dooropen");
    } else if (part == "knob") {
        drawKnob(c);
    } else if (part == "switchoff" || part == "switchon") {
        drawSwitch(c, part == "switchon");
    } else if (part == "drawer" || part == "draweropen") {
        drawDrawer(c, part == "draweropen");
    } else if (part == "plug") {
        drawPlug(c);
    } else {
        // Raised before any painting, so the canvas is left as it was.
        throw std::runtime_error("machine: unknown part=" + part);
    }
}

}  // namespace assetgen
