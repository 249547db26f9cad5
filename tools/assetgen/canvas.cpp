// SPDX-License-Identifier: MIT
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

// Draws shapes and text with cairo on an in-memory ARGB surface and writes the result as a PNG to
// a file or a byte vector. The shape helpers only add to the context's current path; the fill and
// stroke helpers then paint it. Whether a painting helper keeps or consumes that path decides what
// may follow it, so a gradient fill can be outlined afterwards but a plain fill cannot. Text is
// measured and drawn with the same font settings, which makes a fitted size hold when drawn.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    // The context holds its own reference to the surface, so the surface is really freed by the
    // second call.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::writePng(const std::filesystem::path& path) const {
    // Completes pending drawing, so the pixels are up to date when they are encoded.
    cairo_surface_flush(surface_);
    const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string() + ": " +
                                 cairo_status_to_string(status));
    }
}

std::vector<std::uint8_t> Canvas::pngBytes() const {
    cairo_surface_flush(surface_);
    std::vector<std::uint8_t> bytes;
    // Cairo takes a plain function pointer, so the lambda captures nothing and gets the vector
    // through the closure argument. It may be called many times, each time with the next piece of
    // the file.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, append, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("cannot encode a PNG: ") +
                                 cairo_status_to_string(status));
    }
    return bytes;
}

void setColour(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap. For 100 by 20 and a
    // radius of 15 it becomes 10, and the short ends turn into half circles.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    Saved s(cr);
    cairo_new_sub_path(cr);
    cairo_translate(cr, cx, cy);
    // A scale of zero makes the matrix non-invertible and puts the context into an error state, so
    // a flat ellipse keeps a tiny thickness.
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void roundedPolygon(cairo_t* cr, const std::vector<Pt>& p, double r) {
    const std::size_t n = p.size();
    if (n < 3) return;
    auto toward = [](Pt a, Pt b, double d) {
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Coinciding points have no direction; returning the corner itself avoids dividing by
        // zero.
        if (len < 1e-9) return a;
        return Pt{a.x + (b.x - a.x) * d / len, a.y + (b.y - a.y) * d / len};
    };
    auto cut = [&](std::size_t i, std::size_t j) {
        // Two corners share an edge, so each may use half of it at most. On an edge of 10 with a
        // radius of 8, both cuts are 5 and meet in the middle.
        return std::min(r, std::hypot(p[j].x - p[i].x, p[j].y - p[i].y) / 2);
    };
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping: for i = 0 and n = 4
        // it gives 3, the last corner.
        const Pt prev = p[(i + n - 1) % n];
        const Pt cur = p[i];
        const Pt next = p[(i + 1) % n];
        const Pt a = toward(cur, prev, cut((i + n - 1) % n, i));
        const Pt b = toward(cur, next, cut(i, (i + 1) % n));
        if (i == 0) {
            cairo_move_to(cr, a.x, a.y);
        } else {
            cairo_line_to(cr, a.x, a.y);
        }
        // A quadratic through the corner, written as a cubic.
        cairo_curve_to(cr, a.x + 2.0 / 3 * (cur.x - a.x), a.y + 2.0 / 3 * (cur.y - a.y),
                       b.x + 2.0 / 3 * (cur.x - b.x), b.y + 2.0 / 3 * (cur.y - b.y), b.x, b.y);
    }
    cairo_close_path(cr);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, int lumps, double wobble,
          double phase) {
    const int steps = 64;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * M_PI * i / steps;
        // Since lumps is a whole number, both waves repeat after a full turn and the outline meets
        // itself without a step. The second wave has half the strength, so a wobble of 0.1 keeps
        // the factor between 0.85 and 1.15.
        const double k = 1 + wobble * std::sin(lumps * t + phase) +
                         wobble * 0.5 * std::sin((lumps + 2) * t + phase * 1.7);
        const double x = cx + rx * k * std::cos(t);
        const double y = cy + ry * k * std::sin(t);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, half a point apart: five points give ten corners at 36
        // degrees. A turn of 0 puts the first tip on the right and -90 puts it at the top, because
        // y grows downwards.
        const double a = (turnDegrees + 180.0 * i / points) * M_PI / 180;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void downArrowPath(cairo_t* cr, double cx, double cy, double w, double h) {
    const double x0 = cx - w / 2;
    const double y0 = cy - h / 2;
    // This is half the stem's width, so the stem takes 52 % of the arrow: 52 units when w is 100.
    const double stem = w * 0.26;
    const double headTop = y0 + h * 0.45;
    roundedPolygon(cr,
                   {{cx - stem, y0},
                    {cx + stem, y0},
                    {cx + stem, headTop},
                    {x0 + w, headTop},
                    {cx, y0 + h},
                    {x0, headTop},
                    {cx - stem, headTop}},
                   std::min(w, h) * 0.08);
}

void fillStroke(cairo_t* cr, const Rgb& fill, const Rgb& line, double width) {
    setColour(cr, fill);
    // Keeps the path for the stroke below, which then consumes it. The line is centred on the
    // edge, so its inner half covers the fill.
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillOnly(cairo_t* cr, const Rgb& fill) {
    setColour(cr, fill);
    cairo_fill(cr);
}

void strokeOnly(cairo_t* cr, const Rgb& line, double width) {
    setColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillVertical(cairo_t* cr, double top, double bottom, const Rgb& a, const Rgb& b) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    // The path survives, so the caller can outline it and has to use it up or clear it before
    // starting another shape.
    cairo_fill_preserve(cr);
    // The context took its own reference when the source was set, so this only gives up ours.
    cairo_pattern_destroy(g);
}

namespace {

void selectFont(cairo_t* cr, const char* family, bool bold, double size) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting would snap outlines and widths to whole pixels at each size. With it off, text grows
    // in proportion, which fitText relies on.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr, size);
}

}  // namespace

void textPath(cairo_t* cr, const std::string& text, const char* family, bool bold, double size,
              double cx, double cy) {
    selectFont(cr, family, bold, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box, not the advance width. With a bearing of 2, a width of 40 and cx =
    // 100, the pen starts at 78 and the ink runs from 80 to 120.
    cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, text.c_str());
}

double fitText(cairo_t* cr, const std::string& text, const char* family, bool bold, double maxW,
               double maxH) {
    selectFont(cr, family, bold, 100);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Empty or blank text has no ink to measure and would divide by zero below, so a fixed size is
    // returned.
    if (ext.width <= 0 || ext.height <= 0) return 10;
    // The text was measured at size 100, and the tighter direction decides: ink of 400 by 80 in a
    // box of 200 by 60 gives min(0.5, 0.75), so size 50.
    return 100 * std::min(maxW / ext.width, maxH / ext.height);
}

double lineFor(double w, double h) {
    // The line grows with the shorter side within limits: 66 gives 3, anything up to 44 gives 2
    // and anything from 110 gives 5.
    return std::clamp(std::min(w, h) / 22.0, 2.0, 5.0);
}

void shine(cairo_t* cr, double cx, double cy, double r, double alpha) {
    Saved s(cr);
    // Drops whatever path is pending so that only the arc is stroked; a shape still to be painted
    // must be painted before this call.
    cairo_new_path(cr);
    // With y growing downwards, these angles run from about 194 to 256 degrees, which is the upper
    // left of the circle.
    cairo_arc(cr, cx, cy, r * 0.72, M_PI * 1.08, M_PI * 1.42);
    setColour(cr, ink::kWhite.alpha(alpha));
    cairo_set_line_width(cr, std::max(1.5, r * 0.16));
    cairo_stroke(cr);
}

}  // namespace assetgen
