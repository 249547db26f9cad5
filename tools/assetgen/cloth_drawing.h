// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/color.h"
#include "tools/assetgen/seeded_random.h"

namespace assetgen {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    Pt at(double u, double v) const { return {x + u * w, y + v * h}; }
};

// How one cloth is coloured.
struct ClothStyle {
    std::string kind = "tshirt";
    Rgb fill = ink::kWhite;
    Rgb line = ink::kOutline;
    Rgb shade = ink::kWhiteShade;
    bool white = false;
    std::string pattern = "plain";
};

ClothStyle clothStyle(std::string_view kind, std::string_view colour, std::string_view pattern);

// The cloth's silhouette as a path, filling the box (y down).
void clothPath(cairo_t* cr, const Box& box, std::string_view kind);

// The cloth laid flat: fill, pattern, shading, details (collar, pockets...) and outline.
void drawCloth(cairo_t* cr, const Box& box, const ClothStyle& style, double lw);
// The same cloth folded: stage 2, 3 or 4 (smaller each time), centred in the box.
void drawFoldedCloth(cairo_t* cr, const Box& box, const ClothStyle& style, int stage, double lw);

// Brown stains inside the silhouette; `grime` also tints the whole cloth.
void drawStains(cairo_t* cr, const Box& box, std::string_view kind, SeededRandom& rnd, int blobs,
                double lw, bool grime);
// Creases over the silhouette (the crumpled look the iron takes away).
void drawWrinkles(cairo_t* cr, const Box& box, const ClothStyle& style, SeededRandom& rnd,
                  double lw);
// Small twinkles that say "clean".
void drawSparkles(cairo_t* cr, const Box& box, std::string_view kind, SeededRandom& rnd, int count,
                  double size);
// Drops along the hem of a wet cloth.
void drawWetDrops(cairo_t* cr, const Box& box, std::string_view kind, SeededRandom& rnd, double lw);

// A random point inside the silhouette (after a few tries, the box centre).
Pt pointInCloth(cairo_t* cr, const Box& box, std::string_view kind, SeededRandom& rnd);

}  // namespace assetgen
