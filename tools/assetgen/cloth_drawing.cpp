// SPDX-License-Identifier: MIT
#include "tools/assetgen/cloth_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// Silhouettes in a unit box, y down.
std::vector<Pt> outline(std::string_view kind) {
    // Corners are fractions of the box, listed in order around the shape; clothPath scales them
    // and rounds the corners. drawDetails places seams in the same fractions, so moving a corner
    // here means moving its seams there. A kind that matches no name falls through to the tshirt
    // at the end.
    if (kind == "shirt") {
        return {{0.36, 0.03}, {0.12, 0.09}, {0.0, 0.80},  {0.14, 0.85}, {0.24, 0.40},
                {0.24, 0.97}, {0.76, 0.97}, {0.76, 0.40}, {0.86, 0.85}, {1.0, 0.80},
                {0.88, 0.09}, {0.64, 0.03}, {0.5, 0.12}};
    }
    if (kind == "vest") {
        return {{0.27, 0.0},  {0.37, 0.0},  {0.42, 0.17}, {0.58, 0.17}, {0.63, 0.0},  {0.73, 0.0},
                {0.76, 0.25}, {0.88, 0.38}, {0.88, 0.98}, {0.12, 0.98}, {0.12, 0.38}, {0.24, 0.25}};
    }
    if (kind == "trousers") {
        // The point at (0.5, 0.32) is where the legs part; the shorts have theirs at 0.52. The fly
        // seam in drawDetails stops just above it.
        return {{0.08, 0.0}, {0.92, 0.0},  {0.99, 0.98}, {0.57, 0.98},
                {0.5, 0.32}, {0.43, 0.98}, {0.01, 0.98}};
    }
    if (kind == "shorts") {
        return {{0.05, 0.0}, {0.95, 0.0},  {1.0, 0.96}, {0.57, 0.96},
                {0.5, 0.52}, {0.43, 0.96}, {0.0, 0.96}};
    }
    if (kind == "dress") {
        return {{0.32, 0.0},  {0.41, 0.12}, {0.59, 0.12}, {0.68, 0.0},  {0.78, 0.05},
                {0.71, 0.40}, {1.0, 0.97},  {0.0, 0.97},  {0.29, 0.40}, {0.22, 0.05}};
    }
    if (kind == "sock") {
        return {{0.12, 0.0},  {0.64, 0.0},  {0.64, 0.55}, {0.97, 0.70},
                {0.98, 0.98}, {0.40, 0.98}, {0.10, 0.80}};
    }
    if (kind == "towel") {
        return {{0.01, 0.01}, {0.99, 0.01}, {0.99, 0.99}, {0.01, 0.99}};
    }
    // tshirt
    return {{0.36, 0.03}, {0.12, 0.10}, {0.0, 0.36},  {0.17, 0.46}, {0.24, 0.37},
            {0.24, 0.97}, {0.76, 0.97}, {0.76, 0.37}, {0.83, 0.46}, {1.0, 0.36},
            {0.88, 0.10}, {0.64, 0.03}, {0.57, 0.11}, {0.5, 0.13},  {0.43, 0.11}};
}

// Scales with the shorter side: a 100 x 200 box gives a radius of 7, or 8 for a towel.
double cornerFor(const Box& box, std::string_view kind) {
    const double m = std::min(box.w, box.h);
    return kind == "towel" ? m * 0.08 : m * 0.07;
}

// Only adds a separate piece to the current path, so a caller can collect several seams and stroke
// them together.
void line(cairo_t* cr, Pt a, Pt b) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
}

// Draws past the edges of the cloth and relies on the caller's clip to trim it. A "plain" or
// unknown pattern draws nothing.
void drawPattern(cairo_t* cr, const Box& box, const ClothStyle& style) {
    const Rgb light = style.fill.lighter(0.45);
    if (style.pattern == "stripes") {
        // Five stripes, at 0.16, 0.36, 0.56, 0.76 and 0.96; the last would reach 1.03 and is cut
        // by the clip.
        for (double v = 0.16; v < 1.0; v += 0.2) {
            cairo_rectangle(cr, box.x, box.y + v * box.h, box.w, box.h * 0.07);
        }
        fillOnly(cr, light);
    } else if (style.pattern == "dots") {
        const double r = std::min(box.w, box.h) * 0.045;
        int row = 0;
        for (double v = 0.18; v < 1.0; v += 0.16, ++row) {
            // Odd rows start 0.08 further right, half of the 0.16 step, which staggers the dots.
            for (double u = (row % 2 ? 0.18 : 0.1); u < 1.0; u += 0.16)
                circle(cr, box.at(u, v).x, box.at(u, v).y, r);
        }
        fillOnly(cr, light);
    } else if (style.pattern == "star") {
        // On a dress the star sits higher, because drawDetails later paints a sash from 0.38 to
        // 0.46 that would cover it.
        const Pt c = box.at(0.5, style.kind == "dress" ? 0.25 : 0.52);
        const double r = std::min(box.w, box.h) * 0.17;
        starPath(cr, c.x, c.y, r, r * 0.45, 5);
        fillStroke(cr, ink::kYellow, ink::kOutline, std::max(1.5, r * 0.12));
    } else if (style.pattern == "heart") {
        const Pt c = box.at(0.5, 0.55);
        const double r = std::min(box.w, box.h) * 0.12;
        // Starts at the bottom tip, curves up the left side to the notch and returns as a mirror
        // image on the right. With r = 10 the tip is 11 below the centre and the notch 5 above it.
        cairo_move_to(cr, c.x, c.y + r * 1.1);
        cairo_curve_to(cr, c.x - r * 2.0, c.y - r * 0.2, c.x - r * 0.9, c.y - r * 1.6, c.x,
                       c.y - r * 0.5);
        cairo_curve_to(cr, c.x + r * 0.9, c.y - r * 1.6, c.x + r * 2.0, c.y - r * 0.2, c.x,
                       c.y + r * 1.1);
        cairo_close_path(cr);
        fillStroke(cr, Rgb::hex(0xffffff), ink::kOutline, std::max(1.5, r * 0.14));
    }
}

// Adds seams, collars and trims by kind, in the box fractions used by `outline`. Called under
// drawCloth's clip, so parts that overshoot the silhouette are trimmed. A kind without a branch
// gets no details.
void drawDetails(cairo_t* cr, const Box& b, const ClothStyle& s, double lw) {
    const Rgb detail = s.white ? s.line : s.fill.lighter(0.5);  // seams as light stitching
    // Seams are thinner than the outline but stay visible on small pictures: lw 4 gives 2.4, and
    // lw 1 gives 1.2.
    const double dl = std::max(1.2, lw * 0.6);
    cairo_new_path(cr);
    if (s.kind == "tshirt") {
        // The neckline begins and ends on the two neck corners of the tshirt outline, (0.36, 0.03)
        // and (0.64, 0.03).
        cairo_move_to(cr, b.at(0.36, 0.03).x, b.at(0.36, 0.03).y);
        cairo_curve_to(cr, b.at(0.40, 0.17).x, b.at(0.40, 0.17).y, b.at(0.60, 0.17).x,
                       b.at(0.60, 0.17).y, b.at(0.64, 0.03).x, b.at(0.64, 0.03).y);
        line(cr, b.at(0.05, 0.31), b.at(0.20, 0.41));
        line(cr, b.at(0.95, 0.31), b.at(0.80, 0.41));
        strokeOnly(cr, detail, dl);
    } else if (s.kind == "shirt") {
        line(cr, b.at(0.5, 0.14), b.at(0.5, 0.97));
        line(cr, b.at(0.03, 0.72), b.at(0.17, 0.77));
        line(cr, b.at(0.97, 0.72), b.at(0.83, 0.77));
        strokeOnly(cr, detail, dl);
        const Rgb collar = s.white ? ink::kWhite : s.fill.lighter(0.55);
        // Both collar flaps meet at (0.5, 0.14), where the front seam begins. They are painted
        // after that seam so their fill lies on top.
        roundedPolygon(cr, {b.at(0.36, 0.03), b.at(0.5, 0.14), b.at(0.40, 0.23)}, b.w * 0.02);
        fillStroke(cr, collar, s.line, dl);
        roundedPolygon(cr, {b.at(0.64, 0.03), b.at(0.5, 0.14), b.at(0.60, 0.23)}, b.w * 0.02);
        fillStroke(cr, collar, s.line, dl);
        // Four buttons, at 0.32, 0.49, 0.66 and 0.83, set a little right of the front seam.
        for (double v = 0.32; v < 0.95; v += 0.17) {
            circle(cr, b.at(0.56, v).x, b.at(0.56, v).y, std::max(1.5, b.w * 0.022));
        }
        fillOnly(cr, s.white ? s.line : ink::kWhite);
    } else if (s.kind == "vest") {
        line(cr, b.at(0.14, 0.90), b.at(0.86, 0.90));
        strokeOnly(cr, detail, dl);
    } else if (s.kind == "trousers" || s.kind == "shorts") {
        const double band = s.kind == "trousers" ? 0.08 : 0.13;
        line(cr, b.at(0.06, band), b.at(0.94, band));
        line(cr, b.at(0.5, band), b.at(0.5, s.kind == "trousers" ? 0.30 : 0.48));
        // The left pocket; the right one below mirrors it about 0.5, so 0.12 pairs with 0.88.
        // Change both together.
        cairo_move_to(cr, b.at(0.12, band).x, b.at(0.12, band).y);
        cairo_curve_to(cr, b.at(0.16, band + 0.1).x, b.at(0.16, band + 0.1).y,
                       b.at(0.26, band + 0.12).x, b.at(0.26, band + 0.12).y, b.at(0.32, band).x,
                       b.at(0.32, band).y);
        cairo_move_to(cr, b.at(0.88, band).x, b.at(0.88, band).y);
        cairo_curve_to(cr, b.at(0.84, band + 0.1).x, b.at(0.84, band + 0.1).y,
                       b.at(0.74, band + 0.12).x, b.at(0.74, band + 0.12).y, b.at(0.68, band).x,
                       b.at(0.68, band).y);
        const double hem = s.kind == "trousers" ? 0.91 : 0.86;
        // Two separate hems, leaving the gap between the legs free.
        line(cr, b.at(0.04, hem), b.at(0.44, hem));
        line(cr, b.at(0.56, hem), b.at(0.97, hem));
        strokeOnly(cr, detail, dl);
    } else if (s.kind == "dress") {
        // The sash covers the waist, where the outline is narrowest at 0.40. It is slightly wider
        // than the waist and the clip trims its ends.
        roundedPolygon(cr, {b.at(0.29, 0.38), b.at(0.71, 0.38), b.at(0.72, 0.46), b.at(0.28, 0.46)},
                       b.w * 0.01);
        fillStroke(cr, s.white ? ink::kWhiteShade : s.fill.lighter(0.5), s.line, dl);
        const Pt bow = b.at(0.5, 0.42);
        const double r = b.w * 0.06;
        // The two triangles share their tip at the bow's centre and form one path, so a single
        // fillStroke paints both.
        roundedPolygon(cr,
                       {{bow.x, bow.y}, {bow.x - r * 1.4, bow.y - r}, {bow.x - r * 1.4, bow.y + r}},
                       r * 0.3);
        roundedPolygon(cr,
                       {{bow.x, bow.y}, {bow.x + r * 1.4, bow.y - r}, {bow.x + r * 1.4, bow.y + r}},
                       r * 0.3);
        fillStroke(cr, s.white ? ink::kWhite : s.fill.lighter(0.6), s.line, dl);
        for (double u = 0.06; u < 0.95; u += 0.125) {
            // Without a new sub-path cairo would join each arc to the end of the previous one with
            // a straight line.
            cairo_new_sub_path(cr);
            // Going backwards from pi to 0 passes pi/2, which is downwards with y down, so each
            // half circle hangs like a scallop. They are 0.125 of the width apart with a radius of
            // 0.055, leaving small gaps.
            cairo_arc_negative(cr, b.at(u + 0.0625, 0.97).x, b.at(0, 0.93).y, b.w * 0.055, M_PI, 0);
        }
        strokeOnly(cr, detail, dl);
    } else if (s.kind == "sock") {
        roundedPolygon(cr, {b.at(0.12, 0.0), b.at(0.64, 0.0), b.at(0.64, 0.18), b.at(0.12, 0.18)},
                       b.w * 0.04);
        fillStroke(cr, s.white ? ink::kWhiteShade : s.fill.lighter(0.55), s.line, dl);
        for (double u = 0.22; u < 0.62; u += 0.1) line(cr, b.at(u, 0.03), b.at(u, 0.15));
        strokeOnly(cr, detail, dl * 0.8);
        blob(cr, b.at(0.83, 0.86).x, b.at(0.83, 0.86).y, b.w * 0.12, b.h * 0.09, 3, 0.05, 0.3);
        fillOnly(cr, (s.white ? ink::kWhiteShade : s.fill.lighter(0.4)));
    } else if (s.kind == "towel") {
        // The bands cover 0.13 to 0.21 and 0.79 to 0.87, at equal distances from the top and
        // bottom edges.
        for (double v : {0.13, 0.79}) {
            cairo_rectangle(cr, b.x, b.y + v * b.h, b.w, b.h * 0.08);
        }
        fillOnly(cr, s.white ? ink::kWhiteShade : s.fill.lighter(0.55));
        for (double u = 0.06; u < 0.97; u += 0.07) {
            line(cr, b.at(u, 0.01), b.at(u, 0.06));
            line(cr, b.at(u, 0.94), b.at(u, 0.99));
        }
        strokeOnly(cr, detail, dl * 0.8);
    }
}

}  // namespace

ClothStyle clothStyle(std::string_view kind, std::string_view colour, std::string_view pattern) {
    ClothStyle s;
    s.kind = std::string(kind);
    s.white = colour == "white";
    s.fill = namedColour(colour);
    s.line = s.white ? ink::kWhiteOutline : ink::kOutline;
    s.shade = s.white ? ink::kWhiteShade : s.fill.darker(0.14);
    // White cloth is always plain: asking for "white" with "dots" drops the dots. The drawing code
    // tests `white` for its own seam and trim colours.
    s.pattern = s.white ? "plain" : std::string(pattern);
    return s;
}

// Adds to the current path without clearing it, so callers start from an empty one. The path is
// left for them to fill, clip, stroke or hit-test.
void clothPath(cairo_t* cr, const Box& box, std::string_view kind) {
    std::vector<Pt> pts;
    for (Pt p : outline(kind)) pts.push_back(box.at(p.x, p.y));
    roundedPolygon(cr, pts, cornerFor(box, kind));
}

void drawCloth(cairo_t* cr, const Box& box, const ClothStyle& s, double lw) {
    {
        // The clip lasts only for this block. A cairo clip can only shrink until it is restored,
        // and under it the final outline would lose the outer half of its width.
        Saved saved(cr);
        cairo_new_path(cr);
        clothPath(cr, box, s.kind);
        setColour(cr, s.fill);
        // Keeps the path so that the same silhouette becomes the clip.
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        const bool emblem = s.pattern == "star" || s.pattern == "heart";
        if (!emblem) drawPattern(cr, box, s);
        // Flat shading on the lower right, a soft light on the upper left; an emblem sits on top.
        ellipse(cr, box.x + box.w * 1.02, box.y + box.h * 0.85, box.w * 0.5, box.h * 0.62);
        fillOnly(cr, s.shade.alpha(s.white ? 1.0 : 0.55));
        if (!s.white) {
            ellipse(cr, box.x + box.w * 0.28, box.y + box.h * 0.22, box.w * 0.16, box.h * 0.1);
            fillOnly(cr, ink::kWhite.alpha(0.18));
        }
        if (emblem) drawPattern(cr, box, s);
        drawDetails(cr, box, s, lw);
    }
    // cairo_clip used up the silhouette and a restore does not bring paths back, so it is built
    // again. The outline comes last to cover the edges of the fill and shading.
    cairo_new_path(cr);
    clothPath(cr, box, s.kind);
    strokeOnly(cr, s.line, lw);
}

// Draws a rounded rectangle in place of the silhouette, centred in the box and shrinking as
// `stage` grows. Stages below 3 look alike, as do those from 4 on, and a towel changes only once,
// at 3. A shirt at stage 3 in a 200 x 300 box is 120 x 150, placed 40 from the left and 75 from
// the top.
void drawFoldedCloth(cairo_t* cr, const Box& box, const ClothStyle& s, int stage, double lw) {
    const bool bottoms = s.kind == "trousers" || s.kind == "shorts";
    double fw = 0.6, fh = 0.86;
    if (s.kind == "towel") {
        fw = 0.94;
        fh = stage >= 3 ? 0.3 : 0.5;
    } else if (stage == 3) {
        fw = bottoms ? 0.5 : 0.6;
        fh = 0.5;
    } else if (stage >= 4) {
        fw = 0.46;
        fh = 0.36;
    } else if (bottoms) {
        fw = 0.52;
        fh = 0.94;
    }
    const double w = box.w * fw;
    const double h = box.h * fh;
    const double x = box.x + (box.w - w) / 2;
    const double y = box.y + (box.h - h) / 2;
    const double r = std::min(w, h) * 0.1;
    const double depth = std::max(3.0, lw * 1.4);
    // The layers underneath peek out below: the cloth has thickness once folded.
    roundRect(cr, x, y + depth, w, h, r);
    fillStroke(cr, s.shade, s.line, lw);
    // Built outside the block because cairo_save leaves the current path in place; the fill and
    // clip inside use it.
    roundRect(cr, x, y, w, h, r);
    {
        Saved saved(cr);
        setColour(cr, s.fill);
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        Box inner{x, y, w, h};
        ClothStyle flat = s;
        const bool emblem = flat.pattern == "star" || flat.pattern == "heart";
        // Stripes and dots are laid out over the whole box, so they keep their unfolded size and
        // the clip shows a part of them. An emblem uses `inner` instead, so it shrinks with the
        // folded cloth and stays whole.
        if (!emblem) drawPattern(cr, box, flat);
        cairo_rectangle(cr, x + w * 0.72, y, w * 0.28, h);
        fillOnly(cr, s.shade.alpha(s.white ? 1.0 : 0.5));
        if (emblem) drawPattern(cr, inner, flat);
        const Rgb detail = s.white ? s.line : s.fill.lighter(0.5);  // seams as light stitching
        cairo_new_path(cr);
        if (bottoms) {
            line(cr, {x, y + h * 0.12}, {x + w, y + h * 0.12});
        } else if (s.kind == "shirt" || s.kind == "tshirt" || s.kind == "dress" ||
                   s.kind == "vest") {
            cairo_move_to(cr, x + w * 0.36, y);
            cairo_curve_to(cr, x + w * 0.4, y + h * 0.16, x + w * 0.6, y + h * 0.16, x + w * 0.64,
                           y);
        }
        // For a sock or towel neither branch added a seam, so the path is empty and nothing is
        // stroked.
        strokeOnly(cr, detail, std::max(1.2, lw * 0.6));
        line(cr, {x + w * 0.06, y + h * 0.62}, {x + w * 0.94, y + h * 0.62});
        strokeOnly(cr, s.shade.darker(0.08), std::max(1.2, lw * 0.5));
        if (s.kind == "shirt") {
            const Rgb collar = s.white ? ink::kWhite : s.fill.lighter(0.55);
            roundedPolygon(
                cr, {{x + w * 0.32, y}, {x + w * 0.5, y + h * 0.14}, {x + w * 0.38, y + h * 0.2}},
                2);
            fillStroke(cr, collar, s.line, std::max(1.2, lw * 0.6));
            roundedPolygon(
                cr, {{x + w * 0.68, y}, {x + w * 0.5, y + h * 0.14}, {x + w * 0.62, y + h * 0.2}},
                2);
            fillStroke(cr, collar, s.line, std::max(1.2, lw * 0.6));
        }
    }
    roundRect(cr, x, y, w, h, r);
    strokeOnly(cr, s.line, lw);
}

// Picks random points in the box until one falls inside the silhouette. Each try takes two draws,
// so the kind of cloth affects how far `rnd` advances and what later calls get. The current path
// is cleared on return, so callers must not have one under construction.
Pt pointInCloth(cairo_t* cr, const Box& box, std::string_view kind, SeededRandom& rnd) {
    Saved saved(cr);
    cairo_new_path(cr);
    clothPath(cr, box, kind);
    for (int i = 0; i < 40; ++i) {
        // Drawn one at a time: the order of two draws in one argument list is the compiler's.
        const double v = rnd.range(0.18, 0.88);
        const double u = rnd.range(0.15, 0.85);
        const Pt p = box.at(u, v);
        // Tests against the path alone; cairo_in_fill ignores any clip the caller has set.
        if (cairo_in_fill(cr, p.x, p.y)) {
            cairo_new_path(cr);
            return p;
        }
    }
    cairo_new_path(cr);
    // After 40 misses a fixed point is used, so the search always ends.
    return box.at(0.5, 0.6);
}

void drawStains(cairo_t* cr, const Box& box, std::string_view kind, SeededRandom& rnd, int blobs,
                double lw, bool grime) {
    // All spots are drawn before anything else, and the grime smears take their draws last. The
    // same seed therefore gives the same stains with and without grime.
    std::vector<Pt> spots;
    for (int i = 0; i < blobs; ++i) spots.push_back(pointInCloth(cr, box, kind, rnd));
    Saved saved(cr);
    cairo_new_path(cr);
    clothPath(cr, box, kind);
    cairo_clip(cr);
    const double m = std::min(box.w, box.h);
    // A dirt layer fades as the cloth is washed: a strong tint over the whole cloth and solid
    // stains keep each step of the fading visible.
    if (grime) {
        clothPath(cr, box, kind);
        fillOnly(cr, ink::kMud.alpha(0.5));
    }
    for (const Pt& p : spots) {
        // With a shorter side of 200 the stain radius is 18 to 30; the random stretch only widens
        // it.
        const double r = m * rnd.range(0.09, 0.15);
        const double turn = rnd.range(0, 6.28);
        const double stretch = rnd.range(1.0, 1.4);
        blob(cr, p.x, p.y, r * stretch, r, 5, 0.18, turn);
        fillStroke(cr, ink::kStain.alpha(grime ? 1.0 : 0.92), ink::kStainDark.alpha(0.85),
                   std::max(1.2, lw * 0.55));
        blob(cr, p.x - r * 0.2, p.y - r * 0.15, r * 0.45, r * 0.35, 4, 0.2, rnd.range(0, 6.28));
        fillOnly(cr, ink::kMud.alpha(0.9));
        for (int d = 0; d < 3; ++d) {
            const double a = rnd.range(0, 6.28);
            const double dist = r * rnd.range(1.4, 2.0);
            // The droplets lie 1.4 to 2 radii from the stain's centre and are gathered into one
            // path, so overlapping ones do not add up to a darker patch.
            circle(cr, p.x + std::cos(a) * dist, p.y + std::sin(a) * dist,
                   r * rnd.range(0.14, 0.26));
        }
        fillOnly(cr, ink::kStain.alpha(0.9));
    }
    if (grime) {
        // Muddy smears across the cloth.
        for (int i = 0; i < 3; ++i) {
            // Both ends must be known before the move_to, as pointInCloth empties the path.
            const Pt a = pointInCloth(cr, box, kind, rnd);
            const Pt b = pointInCloth(cr, box, kind, rnd);
            cairo_move_to(cr, a.x, a.y);
            // Control points at the middle x, level with their own ends, make an S-shaped smear.
            cairo_curve_to(cr, (a.x + b.x) / 2, a.y, (a.x + b.x) / 2, b.y, b.x, b.y);
            strokeOnly(cr, ink::kMud.alpha(0.75), m * 0.05);
        }
    }
}

void drawWrinkles(cairo_t* cr, const Box& box, const ClothStyle& s, SeededRandom& rnd, double lw) {
    Saved saved(cr);
    cairo_new_path(cr);
    clothPath(cr, box, s.kind);
    cairo_clip(cr);
    // The clip consumed the first silhouette, so the tint needs its own.
    clothPath(cr, box, s.kind);
    fillOnly(cr, (s.white ? Rgb::hex(0x9aa4b6) : s.fill.darker(0.5)).alpha(0.12));
    const Rgb crease = s.white ? Rgb::hex(0x9aa4b6) : s.fill.darker(0.45);
    const int count = 9;
    for (int i = 0; i < count; ++i) {
        // Spreads the creases evenly, about 0.11 apart, with the first at 0.056. A shift of at
        // most 0.03 cannot make two neighbours swap places.
        const double v = (i + 0.5) / count + rnd.range(-0.03, 0.03);
        const double tilt = rnd.range(-0.12, 0.12);
        const double amp = box.h * rnd.range(0.015, 0.035);
        const double x0 = box.x + box.w * rnd.range(0.0, 0.2);
        const double x1 = box.x + box.w * rnd.range(0.8, 1.0);
        const int waves = 2 + rnd.below(2);
        // Draws the same curve twice, first dark and then pale and slightly lower, so the crease
        // looks raised. The random values are drawn outside this loop so that both lines match.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            const double dy = pass == 0 ? 0 : lw * 0.7;
            for (int k = 0; k <= 40; ++k) {
                const double t = k / 40.0;
                const double xx = x0 + (x1 - x0) * t;
                // The tilt turns the line about its middle: with a height of 100 and a tilt of
                // 0.12, the left end rises by 6 and the right end drops by 6. The sine adds
                // `waves` full ripples.
                const double yy = box.y + box.h * (v + tilt * (t - 0.5)) +
                                  amp * std::sin(t * waves * 2 * M_PI) + dy;
                if (k == 0) {
                    cairo_move_to(cr, xx, yy);
                } else {
                    cairo_line_to(cr, xx, yy);
                }
            }
            if (pass == 0) {
                strokeOnly(cr, crease.alpha(0.75), std::max(1.5, lw * 0.7));
            } else {
                strokeOnly(cr, ink::kWhite.alpha(0.6), std::max(1.0, lw * 0.45));
            }
        }
    }
}

// Only the centre of each star has to lie on the cloth. No clip is set here, so the tips may reach
// over the edge.
void drawSparkles(cairo_t* cr, const Box& box, std::string_view kind, SeededRandom& rnd, int count,
                  double size) {
    for (int i = 0; i < count; ++i) {
        const Pt p = pointInCloth(cr, box, kind, rnd);
        const double r = size * rnd.range(0.8, 1.2);
        // The small inner radius, 0.28 of the outer one, gives four thin rays.
        starPath(cr, p.x, p.y, r, r * 0.28, 4);
        fillStroke(cr, Rgb::hex(0xfff6b0), Rgb::hex(0x6fb8e8), std::max(1.0, r * 0.14));
    }
}

void drawWetDrops(cairo_t* cr, const Box& box, std::string_view kind, SeededRandom& rnd,
                  double lw) {
    Saved saved(cr);
    const int count = 3;
    for (int i = 0; i < count; ++i) {
        const Pt p = pointInCloth(cr, box, kind, rnd);
        const double r = std::min(box.w, box.h) * 0.045;
        // A drop runs from its tip down the right side, round the bottom and back up the left.
        // With r = 10 the tip is 18 above p and the bottom 13 below it.
        cairo_move_to(cr, p.x, p.y - r * 1.8);
        cairo_curve_to(cr, p.x + r * 0.4, p.y - r * 0.6, p.x + r, p.y - r * 0.2, p.x + r,
                       p.y + r * 0.3);
        // Starts exactly where the right-hand curve ended, so no straight piece appears between
        // them. From 0 to pi the arc passes through the bottom, as y grows downwards.
        cairo_arc(cr, p.x, p.y + r * 0.3, r, 0, M_PI);
        cairo_curve_to(cr, p.x - r, p.y - r * 0.2, p.x - r * 0.4, p.y - r * 0.6, p.x,
                       p.y - r * 1.8);
        cairo_close_path(cr);
        fillStroke(cr, ink::kWater.alpha(0.9), ink::kWaterDeep, std::max(1.0, lw * 0.45));
    }
}

}  // namespace assetgen
