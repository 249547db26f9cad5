// SPDX-License-Identifier: MIT
// Bubbles, foam and lather, water drops, the running water stream, splashes, and the small
// textures of the particle effects.
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/painters.h"

namespace assetgen {
namespace {

// Paints bubbles, water and particle textures with cairo. Each of the three painters picks a
// drawing by a text parameter and throws std::runtime_error for a value it does not know. Animated
// water is worked out from the frame number alone, with nothing kept between frames, so frames can
// be painted in any order. The teardrop outline is shared by the water drop and the drop texture.
// Angles are written in degrees and converted with this factor, and they run clockwise from the
// right because y grows downwards.
constexpr double kDeg = M_PI / 180;

// A see-through soap bubble with a coloured rim and a shine.
void soapBubble(cairo_t* cr, double cx, double cy, double r, bool rainbow) {
    circle(cr, cx, cy, r);
    fillOnly(cr, Rgb::hex(0xdff4ff, 0.3));
    if (rainbow) {
        const Rgb tints[] = {Rgb::hex(0xff9ecb), Rgb::hex(0xffe066), Rgb::hex(0x8fe3b0),
                             Rgb::hex(0x8fc8ff)};
        for (int i = 0; i < 4; ++i) {
            // Without a fresh path cairo_arc would join the current point to the arc's start with
            // a straight line. The four arcs span 70 degrees with gaps of 20: 10 to 80, 100 to 170
            // and so on.
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r * 0.9, (10 + 90 * i) * kDeg, (80 + 90 * i) * kDeg);
            strokeOnly(cr, tints[i].alpha(0.55), r * 0.12);
        }
    }
    // The radius is cut by half the line width, so the rim's outer edge lands on r. Below a radius
    // of 18.75 the 1.5 pixel minimum takes over and the rim reaches slightly past r, which
    // paintBubble's margin leaves room for.
    circle(cr, cx, cy, r - r * 0.04);
    strokeOnly(cr, Rgb::hex(0x5fb4e6, 0.95), std::max(1.5, r * 0.08));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.68, 195 * kDeg, 255 * kDeg);
    strokeOnly(cr, ink::kWhite.alpha(0.95), std::max(1.5, r * 0.14));
    circle(cr, cx + r * 0.42, cy + r * 0.4, r * 0.08);
    fillOnly(cr, ink::kWhite.alpha(0.9));
}

// A white foam bubble that shows on water and on light floors alike.
void foamBubble(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillStroke(cr, ink::kWhite.alpha(0.95), Rgb::hex(0x9fb7cc), std::max(1.2, r * 0.12));
    circle(cr, cx - r * 0.3, cy - r * 0.3, r * 0.25);
    fillOnly(cr, Rgb::hex(0xd4ecff));
}

}  // namespace

// Params: style=soap|rainbow|foam|lather.
void paintBubble(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const std::string style = job.text("style", "soap");
    const double r = std::min(c.w(), c.h()) / 2 - 1.5;
    if (style == "soap" || style == "rainbow") {
        soapBubble(cr, c.w() / 2, c.h() / 2, r, style == "rainbow");
    } else if (style == "foam") {
        foamBubble(cr, c.w() / 2, c.h() / 2, r);
    } else if (style == "lather") {
        // A clump of small bubbles.
        const double spots[][3] = {{0.5, 0.55, 0.3},   {0.28, 0.42, 0.2},  {0.72, 0.4, 0.2},
                                   {0.36, 0.74, 0.17}, {0.68, 0.74, 0.18}, {0.5, 0.25, 0.16}};
        // Rows hold centre x, centre y and radius as fractions. The radius scales with the width
        // alone, so the bubbles stay round on a canvas that is not square, and later rows cover
        // earlier ones.
        for (const auto& s : spots) {
            foamBubble(cr, c.w() * s[0], c.h() * s[1], c.w() * s[2]);
        }
    } else {
        throw std::runtime_error("bubble: unknown style=" + style);
    }
}

namespace {

// Builds a teardrop with its tip at (cx, top) and a half circle of radius w / 2 as its base. With
// top 0, w 20 and h 30 the circle's centre is at 20 and the drop ends at 30. It leaves the path
// open to the caller, who fills it.
void dropPath(cairo_t* cr, double cx, double top, double w, double h) {
    const double r = w / 2;
    const double by = top + h - r;
    cairo_move_to(cr, cx, top);
    // The second control point lies straight above the arc's start, so side and base meet without
    // a corner.
    cairo_curve_to(cr, cx + r * 0.3, top + h * 0.3, cx + r, by - r * 0.6, cx + r, by);
    cairo_arc(cr, cx, by, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, by - r * 0.6, cx - r * 0.3, top + h * 0.3, cx, top);
    cairo_close_path(cr);
}

void drop(Canvas& c) {
    cairo_t* cr = c.cr();
    dropPath(cr, c.w() / 2, 1.5, c.w() - 4, c.h() - 3.5);
    fillStroke(cr, ink::kWater, ink::kWaterDeep.darker(0.2), 2);
    ellipse(cr, c.w() * 0.38, c.h() * 0.66, c.w() * 0.1, c.h() * 0.12);
    fillOnly(cr, ink::kWhite.alpha(0.85));
}

// Running water from a tap: a wavy column with drops sliding down and a splash at the bottom.
// Frames move the pattern 8 px down each, so twelve frames make one seamless cycle.
void stream(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double w = c.w();
    const double h = c.h();
    // Frame 1 has no shift. Twelve frames add up to 96 px, which is two 48 px waves of the edges
    // and three 32 px gaps between the drops; changing one of these numbers can break the loop.
    const double shift = (frame - 1) * 8.0;
    const double cx = w / 2;
    cairo_new_path(cr);
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double y = h * 0.84 * i / steps;
        const double half = w * 0.13 + w * 0.04 * std::sin((y + shift) * 2 * M_PI / 48);
        if (i == 0) {
            cairo_move_to(cr, cx - half, y);
        } else {
            cairo_line_to(cr, cx - half, y);
        }
    }
    // The right edge is walked back upwards, so both edges form one closed outline. Its 1.4 radian
    // offset keeps it from mirroring the left, which makes the column sway as well as swell.
    for (int i = steps; i >= 0; --i) {
        const double y = h * 0.84 * i / steps;
        const double half = w * 0.13 + w * 0.04 * std::sin((y + shift) * 2 * M_PI / 48 + 1.4);
        cairo_line_to(cr, cx + half, y);
    }
    cairo_close_path(cr);
    fillStroke(cr, ink::kWater.alpha(0.85), ink::kWaterDeep.alpha(0.9), 2);
    // Starts one gap above the canvas so a drop can enter from the top. At frame 3 the shift is
    // 16, giving -16, 16, 48 and so on, and the first is skipped.
    for (double y = std::fmod(shift, 32.0) - 32; y < h * 0.8; y += 32) {
        if (y < 2) continue;
        ellipse(cr, cx - w * 0.03, y, w * 0.04, 6);
        fillOnly(cr, ink::kWhite.alpha(0.8));
    }
    // The splash where the water lands.
    const double sy = h * 0.88;
    ellipse(cr, cx, sy, w * 0.42, h * 0.06);
    fillStroke(cr, ink::kWater.alpha(0.8), ink::kWaterDeep.alpha(0.9), 2);
    for (int i = 0; i < 3; ++i) {
        // The three droplets run a third of a cycle apart and repeat every four frames, so they
        // also fit the twelve-frame loop. At frame 1 the phases are 0.25, 0.58 and 0.92, lifting
        // them 2.5, 5.8 and 9.2 px.
        const double phase = std::fmod(frame * 0.25 + i / 3.0, 1.0);
        const double x = cx + (i - 1) * w * 0.3;
        circle(cr, x, sy - 4 - phase * 10, 2.8);
    }
    fillOnly(cr, ink::kWaterDeep.alpha(0.85));
}

// A crown splash whose droplets rise and fall over the frames.
void splash(Canvas& c, int frame, int frames) {
    cairo_t* cr = c.cr();
    const double w = c.w();
    const double h = c.h();
    // Runs from 0 at the first frame to 1 at the last; the max avoids dividing by zero for a
    // single frame. With seven frames, frame 4 gives 0.5, where rise peaks at 1.
    const double t = (frame - 1) / static_cast<double>(std::max(1, frames - 1));
    const double rise = std::sin(t * M_PI);
    const double cx = w / 2;
    const double base = h * 0.8;
    ellipse(cr, cx, base, w * (0.28 + 0.14 * t), h * 0.1);
    fillStroke(cr, ink::kWater.alpha(0.85), ink::kWaterDeep, 2);
    const int spikes = 5;
    for (int i = 0; i < spikes; ++i) {
        const double u = (i + 0.5) / spikes;
        const double x = cx + (u - 0.5) * w * 0.5;
        // The middle spike is the tallest and the outer two reach 0.6 of its height: at the peak
        // that is 0.55 of the canvas height against 0.33.
        const double top = base - h * (0.2 + 0.35 * rise) * (1 - std::fabs(u - 0.5));
        cairo_move_to(cr, x - 6, base);
        cairo_curve_to(cr, x - 4, top + 10, x - 2, top, x, top);
        cairo_curve_to(cr, x + 2, top, x + 4, top + 10, x + 6, base);
        cairo_close_path(cr);
    }
    // The spikes are gathered in one path and filled together, so the translucent colour is not
    // laid twice where neighbours overlap.
    fillStroke(cr, ink::kWater.alpha(0.9), ink::kWaterDeep, 2);
    for (int i = 0; i < 4; ++i) {
        // The angles 200, 245, 290 and 335 all lie in the upper half, so the sine lifts the
        // droplets a little, the inner two more than the outer.
        const double a = (200 + 45 * i) * kDeg;
        const double d = w * (0.25 + 0.2 * rise);
        circle(cr, cx + std::cos(a) * d, base - h * 0.55 * rise + std::sin(a) * 8 - 6, 3.5);
    }
    fillStroke(cr, ink::kWater, ink::kWaterDeep, 1.5);
}

}  // namespace

// Params: what=drop|stream|splash, frames=N; the first number is the frame.
void paintWater(Canvas& c, const PaintJob& job) {
    const std::string what = job.text("what");
    if (what == "drop") {
        drop(c);
    } else if (what == "stream") {
        stream(c, job.number(0));
    } else if (what == "splash") {
        splash(c, job.number(0), job.params().integer("frames", 7));
    } else {
        throw std::runtime_error("water: unknown what=" + what);
    }
}

// Params: what=bubble|star|drop|soft|steam|confetti. White or light pictures that the particle
// colours tint, but for the confetti, which carries its own colours.
void paintParticleTexture(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const std::string what = job.text("what");
    const double cx = c.w() / 2;
    const double cy = c.h() / 2;
    const double r = std::min(cx, cy) - 1;
    if (what == "bubble") {
        circle(cr, cx, cy, r * 0.92);
        fillOnly(cr, ink::kWhite.alpha(0.25));
        circle(cr, cx, cy, r * 0.86);
        // The ring covers 0.79 to 0.93 of r, so it stays within the texture and hides the edge of
        // the faint disc.
        strokeOnly(cr, ink::kWhite.alpha(0.95), r * 0.14);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.55, 200 * kDeg, 255 * kDeg);
        strokeOnly(cr, ink::kWhite, r * 0.16);
    } else if (what == "star") {
        starPath(cr, cx, cy, r, r * 0.32, 4);
        fillOnly(cr, ink::kWhite);
        // Slightly wider than the star's inner radius, 0.35 against 0.32, so the core reads as
        // round.
        circle(cr, cx, cy, r * 0.35);
        fillOnly(cr, ink::kWhite);
    } else if (what == "drop") {
        dropPath(cr, cx, 1, r * 1.3, c.h() - 2);
        fillOnly(cr, ink::kWhite.alpha(0.95));
    } else if (what == "soft" || what == "steam") {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        const double core = what == "soft" ? 0.95 : 0.7;
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, core);
        // Opacity falls to half at 0.55 of the radius and to nothing at the rim, so the puff shows
        // no edge: 0.95, 0.475, 0 for soft and 0.7, 0.35, 0 for steam.
        cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, core * 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        circle(cr, cx, cy, r);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so this releases just the one
        // made here.
        cairo_pattern_destroy(g);
    } else if (what == "confetti") {
        // A handful of pieces in the clothes' colours, scattered and turned: the tint stays
        // white, so the burst shows the palette itself and never a muddy mix.
        struct Piece {
            double x, y, turn;  // centre in 0..1 of the texture, degrees
            bool round;
            const char* colour;
        };
        static constexpr Piece kPieces[] = {
            {0.26, 0.24, 25, false, "red"},  {0.74, 0.22, -40, false, "blue"},
            {0.50, 0.52, 0, true, "yellow"}, {0.22, 0.74, -70, false, "green"},
            {0.76, 0.76, 15, false, "pink"}, {0.52, 0.88, 80, true, "purple"},
        };
        // Piece sizes are written for a texture 96 px wide; at 48 px the unit is 0.5 and a strip
        // of 28 by 12 becomes 14 by 6.
        const double unit = c.w() / 96.0;
        for (const Piece& p : kPieces) {
            // Saved and restored round each piece, or its shift and turn would carry over to the
            // next one.
            cairo_save(cr);
            cairo_translate(cr, p.x * c.w(), p.y * c.h());
            cairo_rotate(cr, p.turn * kDeg);
            if (p.round) {
                circle(cr, 0, 0, 7 * unit);
            } else {
                roundRect(cr, -14 * unit, -6 * unit, 28 * unit, 12 * unit, 3 * unit);
            }
            fillStroke(cr, namedColour(p.colour), ink::kOutline, 1.8 * unit);
            cairo_restore(cr);
        }
    } else {
        throw std::runtime_error("fxtexture: unknown what=" + what);
    }
}

}  // namespace assetgen
