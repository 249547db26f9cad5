// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/assetgen/color.h"

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

// A transparent ARGB picture of a fixed size with its cairo context; y grows downwards, as in
// cairo. Pictures that place things at design points convert with `fromDesign`.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    double w() const { return width_; }
    double h() const { return height_; }

    // A design point (y up) of a picture whose centre sits at design point `centre`.
    Pt fromDesign(double x, double y, Pt centre) const {
        return {x - centre.x + width_ / 2.0, height_ / 2.0 - (y - centre.y)};
    }
    // For full-screen pictures: design point to canvas point.
    Pt screen(double x, double y) const { return {x, height_ - y}; }

    void writePng(const std::filesystem::path& path) const;  // throws std::runtime_error
    std::vector<std::uint8_t> pngBytes() const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// cairo_save / cairo_restore as a scope.
class Saved {
public:
    explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Saved() { cairo_restore(cr_); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    cairo_t* cr_;
};

void setColour(cairo_t* cr, const Rgb& c);

// Paths (each starts a new sub-path).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
// A closed polygon whose corners are rounded with radius r (clipped to half of each side).
void roundedPolygon(cairo_t* cr, const std::vector<Pt>& points, double r);
// A closed wobbly blob around (cx, cy): `lumps` bumps of relative size `wobble`.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, int lumps, double wobble,
          double phase);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees = -90);
// A fat arrow pointing down, its box centred on (cx, cy).
void downArrowPath(cairo_t* cr, double cx, double cy, double w, double h);

// Fill the current path, then outline it (the path is consumed).
void fillStroke(cairo_t* cr, const Rgb& fill, const Rgb& line, double width);
void fillOnly(cairo_t* cr, const Rgb& fill);
void strokeOnly(cairo_t* cr, const Rgb& line, double width);
// A vertical gradient fill of the current path, top colour to bottom colour (path kept).
void fillVertical(cairo_t* cr, double top, double bottom, const Rgb& a, const Rgb& b);

// Text outlines, centred on (cx, cy) of their ink box. Families resolve through fontconfig.
void textPath(cairo_t* cr, const std::string& text, const char* family, bool bold, double size,
              double cx, double cy);
// Font size at which `text` fits into maxW x maxH.
double fitText(cairo_t* cr, const std::string& text, const char* family, bool bold, double maxW,
               double maxH);

// The outline width that suits a picture of this size.
double lineFor(double w, double h);

// The soft white shine that round, glossy things get (an arc in their upper left).
void shine(cairo_t* cr, double cx, double cy, double r, double alpha = 0.7);

}  // namespace assetgen
