// SPDX-License-Identifier: MIT
// Clothes in every view of the game: in baskets and piles, on the washing board with their dirt,
// on the line, on the ironing board with their creases and folding stages, and in the drum.
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/cloth_drawing.h"
#include "tools/assetgen/painters.h"

namespace assetgen {
namespace {

// Paints clothes from the catalog, either one piece or a drum full of them. paintCloth looks its
// piece up through clothOf, which throws when the catalog has none, and then draws a dirt or
// wrinkle overlay, a folded stage, or the flat cloth with extras for its look. paintDrumLoad skips
// missing pieces instead and layers background, water, clothes, sparkles and shading inside a
// round clip. Both seed their random source with the entry's name, so adding or reordering random
// draws changes the pictures.
const Cloth& clothOf(const PaintJob& job) {
    const Cloth* c = job.catalog.cloth(job.text("set"), job.number(0));
    if (!c)
        throw std::runtime_error("no cloth " + job.text("set") + " " +
                                 std::to_string(job.number(0)));
    return *c;
}

}  // namespace

// Params: set=coloured|white, look=dirty|clean|soaked|wet|flat, layer=cloth|dirt|wrinkles; the
// second number of the name, when there is one, is the folding stage (1 = laid flat).
void paintCloth(Canvas& c, const PaintJob& job) {
    const Cloth& cloth = clothOf(job);
    ClothStyle style = clothStyle(cloth.kind, cloth.colour, cloth.pattern);
    const std::string look = job.text("look", "clean");
    const std::string layer = job.text("layer", "cloth");
    const double lw = lineFor(c.w(), c.h()) * 0.9;
    const double inset = lw / 2 + 1;
    const Box box{inset, inset, c.w() - 2 * inset, c.h() - 2 * inset};
    SeededRandom rnd(job.entry.name);
    cairo_t* cr = c.cr();

    // The overlays use the same box as the cloth itself, so at equal canvas size they line up with
    // it.
    if (layer == "dirt") {
        drawStains(cr, box, style.kind, rnd, 7, lw, true);
        return;
    }
    if (layer == "wrinkles") {
        drawWrinkles(cr, box, style, rnd, lw);
        return;
    }
    // Done before the folding check, so a folded piece takes the wet colour too, though the drops
    // further down are added to flat cloth alone.
    if (look == "soaked" || look == "wet") {
        style.fill = style.white ? Rgb::hex(0xf7fbff) : style.fill.darker(0.06);
    }
    const int stage = job.number(1, 1);
    if (stage > 1) {
        drawFoldedCloth(cr, box, style, stage, lw);
        return;
    }
    drawCloth(cr, box, style, lw);
    if (look == "dirty") {
        // One stain per 2500 square pixels, but at least three: a 200 by 150 box gets 12, a 50 by
        // 50 box gets 3.
        drawStains(cr, box, style.kind, rnd, std::max(3, static_cast<int>(box.w * box.h / 2500)),
                   lw, false);
    } else if (look == "clean") {
        drawSparkles(cr, box, style.kind, rnd, 2, std::min(box.w, box.h) * 0.09);
    } else if (look == "wet") {
        drawWetDrops(cr, box, style.kind, rnd, lw);
    }
}

// Params: set=coloured|white, look=dirty|clean. A round window full of tumbling clothes.
void paintDrumLoad(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const std::string set = job.text("set", "coloured");
    const bool dirty = job.text("look") == "dirty";
    const double cx = c.w() / 2;
    const double cy = c.h() / 2;
    const double r = std::min(c.w(), c.h()) / 2 - 1;
    SeededRandom rnd(job.entry.name);
    Saved saved(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    // cairo_clip clears the path, so the circle is traced again for the fill.
    circle(cr, cx, cy, r);
    fillOnly(cr, dirty ? Rgb::hex(0x7f9db3) : Rgb::hex(0xa6e1f7));
    // Water sloshing in the lower half.
    cairo_move_to(cr, 0, cy + r * 0.25);
    for (int i = 0; i <= 20; ++i) {
        const double x = c.w() * i / 20;
        cairo_line_to(cr, x, cy + r * 0.25 + std::sin(i * 0.9) * r * 0.05);
    }
    cairo_line_to(cr, c.w(), c.h());
    cairo_line_to(cr, 0, c.h());
    cairo_close_path(cr);
    fillOnly(cr, (dirty ? Rgb::hex(0x8a7a5c) : ink::kWater).alpha(0.7));

    const int count = 7;
    for (int i = 0; i < count; ++i) {
        // With seven clothes i * 2 stops at 12, so both sets pick 1, 3, 5 up to 13. An eighth
        // would differ: 15 for white, back to 1 for the other.
        const int number = set == "white" ? 1 + (i * 2) % 15 : 1 + (i * 2) % 14;
        const Cloth* cloth = job.catalog.cloth(set, number);
        if (!cloth) continue;
        const ClothStyle style = clothStyle(cloth->kind, cloth->colour, cloth->pattern);
        const double a = 2 * M_PI * i / count + rnd.range(-0.2, 0.2);
        // The first piece sits in the middle and is a little larger; the others stand round it
        // about 51 degrees apart, give or take the random turn.
        const double dist = i == 0 ? 0 : r * 0.52;
        const double size = r * (i == 0 ? 0.8 : 0.72);
        Saved each(cr);
        cairo_translate(cr, cx + std::cos(a) * dist, cy + std::sin(a) * dist);
        cairo_rotate(cr, a + rnd.range(-0.6, 0.6));
        // Centred on the origin, which the translate and rotate above have moved to the middle of
        // this piece.
        const Box box{-size / 2, -size * 0.45, size, size * 0.9};
        drawCloth(cr, box, style, 2.5);
        if (dirty) {
            drawStains(cr, box, style.kind, rnd, 2, 2.5, false);
        }
    }
    if (!dirty) {
        for (int i = 0; i < 7; ++i) {
            const double a = rnd.range(0, 2 * M_PI);
            const double d = r * rnd.range(0.1, 0.8);
            const double s = r * rnd.range(0.06, 0.1);
            starPath(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, s, s * 0.3, 4);
            fillStroke(cr, Rgb::hex(0xfff6b0), Rgb::hex(0x6fb8e8), 1.2);
        }
    }
    // The drum's depth: darker towards the rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.6, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.12, 0.2, 0.45);
    cairo_set_source(cr, g);
    // Paints without a path of its own; the clip set at the top keeps the shading inside the
    // window.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

}  // namespace assetgen
