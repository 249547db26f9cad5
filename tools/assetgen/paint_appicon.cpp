// SPDX-License-Identifier: MIT
// The game's own icon (menus, the window, the task bar): a red T-shirt pegged to a line on a sky
// tile with soap bubbles. Drawn for each size on its own, so the small ones stay readable:
// below 32 pixels the line, pegs and bubbles give way to the shirt alone.
#include <cmath>

#include "tools/assetgen/cloth_drawing.h"
#include "tools/assetgen/painters.h"

namespace assetgen {
namespace {

void tile(cairo_t* cr, double s, double lw) {
    // The margin hicolor icons leave around their shape, and a corner as round as a phone's.
    const double m = s * 0.06;
    roundRect(cr, m, m, s - 2 * m, s - 2 * m, s * 0.22);
    fillVertical(cr, m, s - m, ink::kSky.lighter(0.25), ink::kWaterDeep);
    strokeOnly(cr, ink::kOutline, lw);
}

void bubbles(cairo_t* cr, double s, double lw) {
    const struct {
        double x, y, r;
    } kBubbles[] = {{0.78, 0.76, 0.085}, {0.2, 0.8, 0.06}, {0.86, 0.56, 0.045}};
    for (const auto& b : kBubbles) {
        circle(cr, b.x * s, b.y * s, b.r * s);
        fillStroke(cr, ink::kWhite.alpha(0.45), ink::kWhite, lw * 0.7);
        shine(cr, b.x * s, b.y * s, b.r * s, 0.9);
    }
}

void lineAndPegs(cairo_t* cr, double s, double lw, const Box& shirt) {
    cairo_move_to(cr, s * 0.1, s * 0.26);
    cairo_curve_to(cr, s * 0.35, s * 0.33, s * 0.65, s * 0.33, s * 0.9, s * 0.26);
    strokeOnly(cr, ink::kWhite, lw * 1.2);
    for (double u : {0.2, 0.8}) {
        const Pt at = shirt.at(u, 0.02);
        roundRect(cr, at.x - s * 0.025, at.y - s * 0.07, s * 0.05, s * 0.11, s * 0.015);
        fillStroke(cr, ink::kWood, ink::kOutline, lw * 0.8);
    }
}

}  // namespace

void paintAppIcon(Canvas& c, const PaintJob&) {
    cairo_t* cr = c.cr();
    const double s = std::min(c.w(), c.h());
    const bool small = s < 32;
    const double lw = std::max(1.0, s / 40);
    tile(cr, s, lw);
    const Box shirt = small ? Box{s * 0.16, s * 0.2, s * 0.68, s * 0.62}
                            : Box{s * 0.24, s * 0.29, s * 0.52, s * 0.5};
    if (!small) bubbles(cr, s, lw);
    // The star needs room to read as one; smaller, it is a smudge.
    drawCloth(cr, shirt, clothStyle("tshirt", "red", s >= 48 ? "star" : "plain"), lw);
    if (!small) lineAndPegs(cr, s, lw, shirt);
}

}  // namespace assetgen
