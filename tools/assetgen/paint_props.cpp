// SPDX-License-Identifier: MIT
// Props: laundry baskets, the plastic tub and its water, detergent, the tap, the hand-wash tools,
// the beater, pegs and the clothesline, the iron and the spray bottle.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/cloth_drawing.h"
#include "tools/assetgen/painters.h"

namespace assetgen {
namespace {

constexpr double kDeg = M_PI / 180;

// Only the exact name "blue" gives blue; any other text, a misspelt one included, gives orange.
Rgb basketColour(const std::string& name) {
    return name == "blue" ? Rgb::hex(0x3a9cf0) : Rgb::hex(0xff8a1f);
}

// The open container shared by baskets and the tub: an opening ellipse over a tapering body.
struct Container {
    double cx, top, rx, ry;  // opening centre and radii
    double bottom, bottomHalf;
    // From the opening's right end down, along the bottom and up to the left wall's foot.
    void outline(cairo_t* cr) const {
        const double r = (bottom - top) * 0.18;
        cairo_line_to(cr, cx + rx, top);
        cairo_line_to(cr, cx + bottomHalf + r * 0.3, bottom - r);
        cairo_curve_to(cr, cx + bottomHalf, bottom, cx + bottomHalf - r * 0.2, bottom,
                       cx + bottomHalf - r, bottom);
        cairo_line_to(cr, cx - bottomHalf + r, bottom);
        cairo_curve_to(cr, cx - bottomHalf + r * 0.2, bottom, cx - bottomHalf, bottom,
                       cx - bottomHalf - r * 0.3, bottom - r);
    }
    void body(cairo_t* cr) const {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - rx, top);
        outline(cr);
        cairo_close_path(cr);
    }
    // The walls' outline without the edge across the opening, which would cross whatever lies
    // inside when the front wall is drawn over it.
    void sides(cairo_t* cr) const {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + rx, top);
        outline(cr);
        cairo_line_to(cr, cx - rx, top);
    }
    void opening(cairo_t* cr, double grow = 0) const { ellipse(cr, cx, top, rx + grow, ry + grow); }
    void frontArc(cairo_t* cr) const {
        Saved s(cr);
        cairo_new_sub_path(cr);
        cairo_translate(cr, cx, top);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
    }
    void backArc(cairo_t* cr) const {
        Saved s(cr);
        cairo_new_sub_path(cr);
        cairo_translate(cr, cx, top);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    }
};

// The front wall: the body below the opening's front edge.
void frontWall(cairo_t* cr, const Container& k) {
    // The clip keeps what lies below the centre line of the opening; 4096 merely has to exceed the
    // picture's size. Clip, path and fill rule are all left set for the caller, so a call belongs
    // inside a Saved block.
    cairo_rectangle(cr, 0, k.top, 4096, 4096);
    cairo_clip(cr);
    k.body(cr);
    k.opening(cr);
    // Body and ellipse overlap in the front half of the opening, and the even-odd rule leaves that
    // part out, so the wall starts at the curved front edge. The ellipse's far half would be
    // filled, but the clip at k.top cuts it off.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

void basketHoles(cairo_t* cr, const Container& k, const Rgb& colour) {
    for (int row = 0; row < 3; ++row) {
        const double y = k.top + k.ry + 12 + row * 30;
        // A slot is 18 high, so a row that would cross the floor is dropped, and with it the rows
        // below. Low containers get fewer than three rows.
        if (y > k.bottom - 18) break;
        // t is the share of the height reached at this row, and the half width is interpolated
        // with it so that the rows narrow with the wall. With rx 100, bottomHalf 80 and a row
        // halfway down, half is 100 - 10 - 16 = 74, the 16 being a margin to the sides.
        const double t = (y - k.top) / (k.bottom - k.top);
        const double half = k.rx + (k.bottomHalf - k.rx) * t - 16;
        for (double x = k.cx - half + 6; x < k.cx + half - 8; x += 22) {
            roundRect(cr, x, y, 10, 18, 5);
        }
    }
    // All slots are filled as one path. They do not overlap (10 wide at steps of 22, 18 high at
    // steps of 30), so the even-odd rule still set by frontWall makes no difference here.
    fillOnly(cr, colour.darker(0.3));
}

// Draws the shirt centred on (cx, cy), 0.9 times as high as wide. With white set, the fill
// argument is ignored and the style's own white stays.
void tinyShirt(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, bool white) {
    // "red" is only a starting point for the coloured shirt: fill and shade are both replaced in
    // the next lines.
    ClothStyle s = clothStyle("tshirt", white ? "white" : "red", "plain");
    if (!white) s.fill = fill;
    s.shade = white ? ink::kWhiteShade : fill.darker(0.12);
    drawCloth(cr, Box{cx - size / 2, cy - size * 0.45, size, size * 0.9}, s, 2);
}

}  // namespace

// Params: colour=orange|blue, layer=1 (the basket), 2 (inside and handles), 3 (front wall).
void paintBasket(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const Rgb col = basketColour(job.text("colour"));
    const int layer = job.params().integer("layer", 1);
    const double lw = 3.5;
    // A low, wide opening: the clothes dropped in stand well over the front rim.
    const Container k{c.w() / 2,    c.h() * 0.40, c.w() * 0.43,
                      c.h() * 0.17, c.h() * 0.93, c.w() * 0.35};
    if (layer == 1) {
        ellipse(cr, k.cx, k.bottom + 2, k.bottomHalf + 20, 9);
        fillOnly(cr, Rgb::hex(0x000000, 0.18));
        k.body(cr);
        fillStroke(cr, col, ink::kOutline, lw);
        k.opening(cr);
        fillStroke(cr, col.darker(0.45), ink::kOutline, lw);
    } else if (layer == 2) {
        Saved s(cr);
        k.opening(cr, -lw);
        cairo_clip(cr);
        ellipse(cr, k.cx, k.top + k.ry * 0.8, k.rx * 0.95, k.ry * 1.1);
        fillOnly(cr, col.darker(0.3));
        for (double x = k.cx - k.rx; x < k.cx + k.rx; x += 22) {
            roundRect(cr, x, k.top - k.ry, 9, k.ry * 0.9, 4);
        }
        fillOnly(cr, col.darker(0.55));
        cairo_reset_clip(cr);
        k.backArc(cr);
        strokeOnly(cr, ink::kOutline, lw + 7);
        k.backArc(cr);
        strokeOnly(cr, col.lighter(0.3), 7);
    } else {
        {
            Saved s(cr);
            frontWall(cr, k);
            setColour(cr, col);
            cairo_fill_preserve(cr);
            cairo_clip(cr);
            basketHoles(cr, k, col);
            ellipse(cr, k.cx + k.rx * 0.8, k.bottom, k.rx * 0.5, (k.bottom - k.top) * 0.7);
            fillOnly(cr, col.darker(0.12));
        }
        {
            Saved s(cr);
            cairo_rectangle(cr, 0, k.top, c.w(), c.h());
            cairo_clip(cr);
            k.sides(cr);
            strokeOnly(cr, ink::kOutline, lw);
        }
        k.frontArc(cr);
        strokeOnly(cr, ink::kOutline, lw + 8);
        k.frontArc(cr);
        strokeOnly(cr, col.lighter(0.35), 8);
        // A badge on the front that tells which clothes belong here.
        const double bx = k.cx;
        const double by = (k.top + k.ry + k.bottom) / 2 + 4;
        circle(cr, bx, by, 24);
        fillStroke(cr, ink::kWhite, ink::kOutline, 3);
        const bool white = job.text("colour") == "blue";
        if (white) {
            tinyShirt(cr, bx, by, 30, ink::kWhite, true);
        } else {
            const Rgb dots[] = {Rgb::hex(0xf0433a), Rgb::hex(0x3a86f0), Rgb::hex(0x43c45a),
                                Rgb::hex(0xffd23f)};
            for (int i = 0; i < 4; ++i) {
                const double a = (45 + 90 * i) * kDeg;
                circle(cr, bx + std::cos(a) * 9, by + std::sin(a) * 9, 7);
                fillStroke(cr, dots[i], ink::kOutline, 1.5);
            }
        }
    }
}

// Params: layer=back|front|water.
void paintTub(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const std::string layer = job.text("layer", "back");
    const Rgb col = Rgb::hex(0x36b6f4);
    const double lw = 4;
    if (layer == "water") {
        // Deep blue against the pale empty tub, so the rising water is plain to see.
        ellipse(cr, c.w() / 2, c.h() / 2, c.w() / 2 - 3, c.h() / 2 - 3);
        fillStroke(cr, ink::kWaterDeep.alpha(0.95), ink::kOutline, 3);
        ellipse(cr, c.w() / 2, c.h() * 0.42, c.w() / 2 - 22, c.h() / 2 - 12);
        fillOnly(cr, ink::kWater.alpha(0.9));
        for (int i = 0; i < 3; ++i) {
            const double y = c.h() * (0.35 + 0.15 * i);
            cairo_move_to(cr, c.w() * (0.2 + 0.1 * i), y);
            cairo_curve_to(cr, c.w() * 0.35, y - 4, c.w() * 0.5, y + 4, c.w() * (0.62 - 0.05 * i),
                           y);
            strokeOnly(cr, ink::kWhite.alpha(0.75), 3);
        }
        return;
    }
    const Container k{c.w() / 2, 31, 138, 18, c.h() - 6, 112};
    if (layer == "back") {
        // Empty, it shows its pale plastic inside (no water until the tap runs); the body here
        // is the inside of the far wall, seen through the see-through front.
        ellipse(cr, k.cx, k.bottom + 1, k.bottomHalf + 24, 8);
        fillOnly(cr, Rgb::hex(0x000000, 0.18));
        k.body(cr);
        fillStroke(cr, col.lighter(0.55), ink::kOutline, lw);
        k.opening(cr);
        fillStroke(cr, Rgb::hex(0xeaf6fc), ink::kOutline, lw);
        Saved s(cr);
        k.opening(cr, -lw);
        cairo_clip(cr);
        ellipse(cr, k.cx, k.top - k.ry * 0.7, k.rx * 1.05, k.ry * 0.8);
        fillOnly(cr, Rgb::hex(0xc6e4f2));
        cairo_reset_clip(cr);
        k.backArc(cr);
        strokeOnly(cr, ink::kOutline, lw + 8);
        k.backArc(cr);
        strokeOnly(cr, ink::kWhite, 8);
        return;
    }
    {
        // See-through plastic near the rim, solid towards the floor: the clothes inside show
        // through the upper wall.
        Saved s(cr);
        frontWall(cr, k);
        cairo_pattern_t* wall = cairo_pattern_create_linear(0, k.top, 0, k.bottom);
        cairo_pattern_add_color_stop_rgba(wall, 0, col.r, col.g, col.b, 0.3);
        cairo_pattern_add_color_stop_rgba(wall, 0.6, col.r, col.g, col.b, 0.45);
        cairo_pattern_add_color_stop_rgba(wall, 0.85, col.r, col.g, col.b, 1);
        cairo_set_source(cr, wall);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(wall);
        cairo_clip(cr);
        for (int i = 1; i <= 2; ++i) {
            const double y = k.top + (k.bottom - k.top) * 0.33 * i;
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, c.w() * 0.3, y + 10, c.w() * 0.7, y + 10, c.w(), y);
            strokeOnly(cr, col.darker(0.2), 4);
        }
        ellipse(cr, k.cx + k.rx * 0.85, k.bottom, k.rx * 0.45, (k.bottom - k.top) * 0.7);
        fillOnly(cr, col.darker(0.12));
        ellipse(cr, k.cx - k.rx * 0.55, k.top + 60, 16, 40);
        fillOnly(cr, ink::kWhite.alpha(0.3));
    }
    {
        Saved s(cr);
        cairo_rectangle(cr, 0, k.top, c.w(), c.h());
        cairo_clip(cr);
        k.sides(cr);
        strokeOnly(cr, ink::kOutline, lw);
    }
    k.frontArc(cr);
    strokeOnly(cr, ink::kOutline, lw + 8);
    k.frontArc(cr);
    strokeOnly(cr, ink::kWhite, 8);
}

namespace {

// Draws in a box from (0, 0) to (w, h), so the same code serves the standing bottle and the small
// tilted one in paintPour, which sets up the coordinates first.
void drawBottle(cairo_t* cr, double w, double h, bool white) {
    const double lw = 3;
    const Rgb body = white ? ink::kWhite : Rgb::hex(0xffe066);
    const Rgb line = ink::kOutline;
    const Rgb cap = white ? Rgb::hex(0x3a86f0) : Rgb::hex(0xf0433a);
    // The cap reaches down to 22 % of the height and the body starts at 20 %, so the body painted
    // next covers the joint.
    roundRect(cr, w * 0.3, h * 0.02, w * 0.4, h * 0.2, 5);
    fillStroke(cr, cap, line, lw);
    roundedPolygon(cr,
                   {{w * 0.32, h * 0.2},
                    {w * 0.68, h * 0.2},
                    {w * 0.92, h * 0.34},
                    {w * 0.92, h * 0.97},
                    {w * 0.08, h * 0.97},
                    {w * 0.08, h * 0.34}},
                   w * 0.12);
    fillStroke(cr, body, white ? ink::kOutline : line, lw);
    // The label's outline is only laid down here; both branches below begin by using this path.
    roundRect(cr, w * 0.18, h * 0.42, w * 0.64, h * 0.42, 6);
    if (white) {
        fillStroke(cr, Rgb::hex(0xd9efff), line, 2);
        tinyShirt(cr, w * 0.5, h * 0.63, w * 0.44, ink::kWhite, true);
    } else {
        Saved s(cr);
        setColour(cr, ink::kWhite);
        cairo_fill_preserve(cr);
        // Clipping uses up the path, which is why the label's outline is built again for its
        // border further down.
        cairo_clip(cr);
        const Rgb bands[] = {Rgb::hex(0xf0433a), Rgb::hex(0xff9320), Rgb::hex(0x43c45a),
                             Rgb::hex(0x3a86f0), Rgb::hex(0x9b5de5)};
        for (int i = 0; i < 5; ++i) {
            // Five steps of 0.084 make up the label's height of 0.42. Each band is slightly higher
            // than its step, so neighbours overlap and no light seam shows; the clip trims the
            // ends.
            cairo_rectangle(cr, 0, h * (0.42 + 0.084 * i), w, h * 0.085);
            fillOnly(cr, bands[i]);
        }
        // Lets the border's outer half show. The reset drops all clips, not just the label's, so a
        // caller cannot rely on a clip of its own around this function.
        cairo_reset_clip(cr);
        roundRect(cr, w * 0.18, h * 0.42, w * 0.64, h * 0.42, 6);
        strokeOnly(cr, line, 2);
    }
    ellipse(cr, w * 0.24, h * 0.55, w * 0.04, h * 0.12);
    fillOnly(cr, ink::kWhite.alpha(0.7));
}

}  // namespace

// Params: colour=coloured|white.
void paintBottle(Canvas& c, const PaintJob& job) {
    drawBottle(c.cr(), c.w(), c.h(), job.text("colour") == "white");
}

namespace {

void drawPowderBox(cairo_t* cr, double w, double h) {
    const double lw = 3;
    roundRect(cr, w * 0.08, h * 0.12, w * 0.84, h * 0.84, 8);
    fillStroke(cr, Rgb::hex(0xff7a45), ink::kOutline, lw);
    // The flap's lower edge lies at 14 % of the height and the box front starts at 12 %, so the
    // flap covers the front's top edge.
    roundedPolygon(
        cr, {{w * 0.08, h * 0.14}, {w * 0.3, h * 0.02}, {w * 0.7, h * 0.02}, {w * 0.92, h * 0.14}},
        4);
    fillStroke(cr, Rgb::hex(0xffb38a), ink::kOutline, lw);
    circle(cr, w * 0.5, h * 0.56, w * 0.26);
    fillStroke(cr, Rgb::hex(0x8fd8ff), ink::kOutline, 2.5);
    circle(cr, w * 0.42, h * 0.5, w * 0.1);
    circle(cr, w * 0.6, h * 0.62, w * 0.07);
    fillStroke(cr, ink::kWhite, Rgb::hex(0x3a86f0), 2);
    circle(cr, w * 0.25, h * 0.85, w * 0.05);
    circle(cr, w * 0.75, h * 0.3, w * 0.05);
    fillOnly(cr, ink::kWhite);
}

}  // namespace

// Params: what=bottle|box, colour=coloured|white, frames=N. The first number is the frame.
void paintPour(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    // Frames count from 1: frame 1 and the last frame both stand upright, so the movement starts
    // and ends in the same pose.
    const int frame = job.number(0);
    const int frames = job.params().integer("frames", 17);
    const bool box = job.text("what") == "box";
    const bool white = job.text("colour") == "white";
    // Tilt: up to the pour in four frames, pour, back upright in the last three.
    double tilt = 0;
    const int pourEnd = frames - 3;
    if (frame <= 4) {
        // Frames 1 to 4 give 0, -38, -77 and -115 degrees. A negative angle tips the top to the
        // left, towards the target.
        tilt = -115.0 * (frame - 1) / 3.0;
    } else if (frame <= pourEnd) {
        // A sway of up to 4 degrees either way keeps the object moving while it pours.
        tilt = -115 + 4 * std::sin(frame * 1.3);
    } else {
        // With 17 frames the pour ends at frame 14, and frames 15, 16 and 17 give -77, -38 and 0
        // degrees.
        tilt = -115.0 * (frames - frame) / 3.0;
    }
    const bool pouring = frame >= 4 && frame <= pourEnd;
    const double ow = box ? 90 : 70;
    const double oh = box ? 108 : 114;
    const Pt pivot{c.w() * 0.68, c.h() * 0.36};
    // Where the stream lands, in this picture's own pixels. The values do not follow the picture's
    // size, whereas the pivot does.
    const Pt target = box ? Pt{49, 175} : Pt{37, 201};
    // The mouth sits at the top centre of the object; find it after the tilt.
    const double mx = 0;
    const double my = -oh / 2;
    const double a = tilt * kDeg;
    // This is the same turn about the object's centre that the drawing at the end applies, so both
    // have to change together. For the bottle, my is -57 and at -115 degrees the mouth lies about
    // 52 left of and 24 below the pivot.
    const Pt mouth{pivot.x + mx * std::cos(a) - my * std::sin(a),
                   pivot.y + mx * std::sin(a) + my * std::cos(a)};
    if (pouring) {
        // The jitter is seeded from the entry's name, so painting the same entry again gives the
        // same grains. Each grain draws two numbers in a fixed order; an extra draw in the loop
        // would shift all grains after it.
        SeededRandom rnd(job.entry.name);
        const Rgb grains[] = {Rgb::hex(0xf0433a), Rgb::hex(0x3a86f0), Rgb::hex(0x43c45a),
                              Rgb::hex(0xffd23f), Rgb::hex(0x9b5de5)};
        const int count = 26;
        for (int i = 0; i < count; ++i) {
            // t is the grain's place on the way down, 0 at the mouth and 1 at the target. Each
            // frame moves it on by 0.07, and the remainder sends it back to the top: grain 13 in
            // frame 8 has 0.5 + 0.56 = 1.06 and so starts again at 0.06.
            const double t = std::fmod(i / static_cast<double>(count) + frame * 0.07, 1.0);
            // The sideways jitter is multiplied by t, so the stream leaves the mouth as a thin
            // line and spreads up to 6 either way at the target.
            const double x = mouth.x + (target.x - mouth.x) * t + rnd.range(-6, 6) * t;
            // The height is part linear, part square in t, so grains speed up as they fall:
            // halfway across (t = 0.5) they have dropped only 0.15 + 0.2 = 35 % of the way.
            const double y =
                mouth.y + (target.y - mouth.y) * t * t * 0.6 + (target.y - mouth.y) * t * 0.4;
            const double r = 3.2 + rnd.range(0, 1.5);
            circle(cr, x, y, r);
            // Powder from the box is pale whatever the colour says: white with a light blue grain
            // in every third place. Only the coloured bottle uses the five bright colours.
            const Rgb col =
                white || box ? (i % 3 == 0 ? Rgb::hex(0x9fd6ff) : ink::kWhite) : grains[i % 5];
            fillStroke(cr, col, ink::kOutline.alpha(0.8), 1.2);
        }
        ellipse(cr, target.x, target.y, 18, 7);
        fillStroke(cr, white || box ? ink::kWhite : Rgb::hex(0xffe066), ink::kOutline, 2);
    }
    Saved s(cr);
    cairo_translate(cr, pivot.x, pivot.y);
    cairo_rotate(cr, a);
    // The last shift puts the object's centre on the pivot, as the mouth's formula expects. The
    // object is painted after the grains and so hides the start of the stream.
    cairo_translate(cr, -ow / 2, -oh / 2);
    if (box) {
        drawPowderBox(cr, ow, oh);
    } else {
        drawBottle(cr, ow, oh, white);
    }
}

// Params: state=closed|open. The tap comes out of the wall on the right; its spout ends at the
// lower left, where the water stream starts.
void paintTap(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const bool open = job.text("state") == "open";
    const Rgb metal = ink::kMetal;
    const double lw = 4;
    // The pipe from the wall (its flange is in the background, at the screen's edge).
    roundRect(cr, 110, 106, c.w() + 20, 28, 12);
    // The pipe is wider than the picture, so its right end with the rounded corners falls outside
    // and it seems to come straight out of the edge.
    fillStroke(cr, metal, ink::kOutline, lw);
    // The spout bends down to the lower left.
    cairo_move_to(cr, 96, 120);
    cairo_curve_to(cr, 40, 120, 24, 140, 24, 178);
    // An open curve cannot be filled, so the spout is two strokes: 34 wide for the outline and 26
    // wide for the metal, which leaves the usual line width of 4 on both sides.
    strokeOnly(cr, ink::kOutline, 26 + 2 * lw);
    cairo_move_to(cr, 96, 120);
    cairo_curve_to(cr, 40, 120, 24, 140, 24, 178);
    strokeOnly(cr, metal, 26);
    cairo_move_to(cr, 78, 112);
    cairo_curve_to(cr, 46, 112, 32, 128, 30, 160);
    strokeOnly(cr, ink::kWhite.alpha(0.7), 5);
    // The collar is centred on the spout's end at x = 24 and starts 2 above it, which covers the
    // cut ends of both strokes.
    roundRect(cr, 8, 176, 32, 16, 5);
    fillStroke(cr, metal.darker(0.15), ink::kOutline, lw);
    // Body and the stem of the handle.
    roundRect(cr, 68, 92, 66, 56, 16);
    // The body is painted after pipe and spout because both start inside its area; it hides their
    // ends.
    fillStroke(cr, metal, ink::kOutline, lw);
    roundRect(cr, 92, 56, 16, 40, 5);
    fillStroke(cr, metal.darker(0.08), ink::kOutline, lw);
    // A red four-spoke handle; it turns when the tap opens.
    {
        Saved s(cr);
        cairo_translate(cr, 100, 54);
        // The handle looks the same after every quarter turn, so the open position needs an angle
        // that is no multiple of 90 to be seen as turned.
        cairo_rotate(cr, open ? 50 * kDeg : 0);
        for (int i = 0; i < 4; ++i) {
            // Each spoke gets its own Saved; without it the turns would add up from one spoke to
            // the next.
            Saved arm(cr);
            cairo_rotate(cr, i * M_PI / 2);
            // The spoke's inner end lies 6 from the centre, under the hub of radius 16 that is
            // painted afterwards.
            roundRect(cr, -9, -46, 18, 40, 9);
            fillStroke(cr, Rgb::hex(0xf0433a), ink::kOutline, lw);
        }
        circle(cr, 0, 0, 16);
        fillStroke(cr, Rgb::hex(0xff6b5e), ink::kOutline, lw);
        circle(cr, 0, 0, 6);
        fillOnly(cr, ink::kWhite.alpha(0.8));
    }
    if (open) {
        // Motion marks beside the handle and the first gush at the spout.
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            // The marks share the handle's centre, and their radii of 56 and 65 keep them clear of
            // the spokes, which end at 46.
            cairo_arc(cr, 100, 54, 56 + i * 9, -150 * kDeg, -110 * kDeg);
            strokeOnly(cr, ink::kOutline, 3);
        }
        // The water starts just below the collar and narrows from 16 to 12 pixels. It runs to the
        // very bottom of the picture, so a stream placed beneath can continue it.
        cairo_move_to(cr, 16, 194);
        cairo_line_to(cr, 32, 194);
        cairo_line_to(cr, 30, c.h());
        cairo_line_to(cr, 18, c.h());
        cairo_close_path(cr);
        fillOnly(cr, ink::kWater.alpha(0.85));
    }
}

namespace {

void drawSoap(Canvas& c) {
    cairo_t* cr = c.cr();
    roundRect(cr, 6, 14, c.w() - 12, c.h() - 22, 22);
    fillStroke(cr, Rgb::hex(0xff9ecb), ink::kOutline, 3.5);
    roundRect(cr, 18, 24, c.w() - 36, c.h() - 44, 14);
    fillStroke(cr, Rgb::hex(0xffc2df), Rgb::hex(0xe06a9f), 2);
    ellipse(cr, 34, 30, 12, 5);
    fillOnly(cr, ink::kWhite.alpha(0.8));
    const Pt bubbles[] = {{c.w() * 0.8, 10}, {c.w() * 0.9, 22}, {c.w() * 0.7, 6}};
    const double radii[] = {9, 6, 5};
    for (int i = 0; i < 3; ++i) {
        circle(c.cr(), bubbles[i].x, bubbles[i].y + 4, radii[i]);
        // The bubbles are painted one by one, not as one path, so each later bubble covers the
        // outline of the one before where they meet.
        fillStroke(cr, ink::kWhite.alpha(0.8), Rgb::hex(0x6fb8e8), 2);
    }
}

void drawBrush(Canvas& c) {
    cairo_t* cr = c.cr();
    // The bristles come first so that the wooden back covers their upper ends; the two overlap in
    // pictures less than 400 high.
    for (double x = 16; x < c.w() - 14; x += 9) {
        roundRect(cr, x, c.h() * 0.5, 6, c.h() * 0.44, 3);
    }
    fillStroke(cr, Rgb::hex(0xffe066), ink::kOutline, 2);
    roundRect(cr, 6, 8, c.w() - 12, c.h() * 0.48, 18);
    fillStroke(cr, ink::kWood, ink::kOutline, 3.5);
    roundRect(cr, c.w() * 0.3, 16, c.w() * 0.4, 12, 6);
    fillStroke(cr, ink::kWoodDark, ink::kOutline, 2);
    ellipse(cr, 28, 18, 10, 4);
    fillOnly(cr, ink::kWhite.alpha(0.5));
}

void drawHose(Canvas& c) {
    cairo_t* cr = c.cr();
    // From the nozzle at the upper left the green hose runs down and off to the right.
    const double path[] = {32, 46, 80, 120, 40, 190, 120, 230, 200, 250, 215, 258};
    // Stroking uses up the path, so the hose's course is kept in one place and built anew for
    // outline, green and ribs. A change to the course then reaches all three.
    auto hosePath = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, path[0], path[1]);
        cairo_curve_to(cr, path[2], path[3], path[4], path[5], path[6], path[7]);
        cairo_curve_to(cr, path[8] - 40, path[9] + 4, path[8], path[9], path[10], path[11]);
    };
    hosePath();
    strokeOnly(cr, ink::kOutline, 30);
    hosePath();
    strokeOnly(cr, Rgb::hex(0x43c45a), 22);
    hosePath();
    // Short dashes of 3 with gaps of 14, as wide as the green hose itself, turn into ribs across
    // it.
    const double dash[] = {3, 14};
    cairo_set_dash(cr, dash, 2, 0);
    strokeOnly(cr, Rgb::hex(0x2e9a44), 22);
    // Back to solid lines; the dash would otherwise stay set and break up the nozzle's outlines.
    cairo_set_dash(cr, nullptr, 0, 0);
    Saved s(cr);
    // The nozzle is painted last, over the hose's start at (32, 46).
    cairo_translate(cr, 30, 42);
    cairo_rotate(cr, -40 * kDeg);
    roundRect(cr, -16, -30, 32, 44, 8);
    fillStroke(cr, Rgb::hex(0xffd23f), ink::kOutline, 3.5);
    roundRect(cr, -10, -42, 20, 16, 5);
    fillStroke(cr, ink::kMetal, ink::kOutline, 3);
}

void drawIron(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w();
    const double h = c.h();
    // Silver sole, blue body pointing left, a handle on top.
    roundedPolygon(cr, {{6, h * 0.84}, {w * 0.35, h * 0.48}, {w - 8, h * 0.48}, {w - 8, h * 0.84}},
                   10);
    fillStroke(cr, Rgb::hex(0x4d8ff5), ink::kOutline, 4);
    // The sole's inside (x 6..182, y 106..120 at 190 x 130) is where the iron irons:
    // iron_Touch.png and the ironing board's hit test follow it.
    roundRect(cr, 4, h * 0.8, w - 10, h * 0.14, 6);
    fillStroke(cr, ink::kMetal, ink::kOutline, 4);
    cairo_move_to(cr, w * 0.42, h * 0.5);
    // Both ends of the handle stop at 50 % of the height, slightly below the body's top edge at 48
    // %, so it looks joined on.
    cairo_curve_to(cr, w * 0.42, h * 0.08, w * 0.92, h * 0.08, w * 0.92, h * 0.5);
    strokeOnly(cr, ink::kOutline, 26);
    cairo_move_to(cr, w * 0.42, h * 0.5);
    cairo_curve_to(cr, w * 0.42, h * 0.08, w * 0.92, h * 0.08, w * 0.92, h * 0.5);
    strokeOnly(cr, Rgb::hex(0x2f6fd6), 18);
    circle(cr, w * 0.72, h * 0.64, 9);
    fillStroke(cr, Rgb::hex(0xf0433a), ink::kOutline, 2.5);
    for (int i = 0; i < 4; ++i) {
        circle(cr, w * (0.2 + 0.17 * i), h * 0.87, 3);
    }
    fillOnly(cr, ink::kOutline.alpha(0.6));
    cairo_move_to(cr, w * 0.4, h * 0.56);
    cairo_line_to(cr, w * 0.6, h * 0.56);
    strokeOnly(cr, ink::kWhite.alpha(0.6), 4);
}

void drawSpray(Canvas& c, bool pressed) {
    cairo_t* cr = c.cr();
    const double w = c.w();
    const double h = c.h();
    Saved s(cr);
    if (pressed) {
        // The turn is about the picture's middle: move it to the origin, rotate, move it back.
        // Saved covers the whole function, so the droplets at the end tilt with the bottle.
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -8 * kDeg);
        cairo_translate(cr, -w / 2, -h / 2);
    }
    // Trigger head at the top with the nozzle pointing up.
    roundRect(cr, w * 0.4, h * 0.0 + 2, w * 0.2, h * 0.08, 3);
    fillStroke(cr, ink::kMetal, ink::kOutline, 3);
    roundedPolygon(
        cr, {{w * 0.22, h * 0.07}, {w * 0.78, h * 0.07}, {w * 0.74, h * 0.3}, {w * 0.26, h * 0.3}},
        7);
    fillStroke(cr, Rgb::hex(0x43c45a), ink::kOutline, 3);
    // The trigger is painted over the head. When pressed, only its tip moves, from 6 to 14 % of
    // the width, which pulls it in towards the bottle.
    roundedPolygon(cr,
                   {{w * 0.26, h * 0.16},
                    {w * (pressed ? 0.14 : 0.06), h * 0.3},
                    {w * 0.2, h * 0.36},
                    {w * 0.3, h * 0.26}},
                   4);
    fillStroke(cr, Rgb::hex(0x2e9a44), ink::kOutline, 3);
    roundRect(cr, w * 0.38, h * 0.29, w * 0.24, h * 0.08, 3);
    fillStroke(cr, Rgb::hex(0x2e9a44), ink::kOutline, 3);
    roundedPolygon(cr,
                   {{w * 0.3, h * 0.36},
                    {w * 0.7, h * 0.36},
                    {w * 0.92, h * 0.5},
                    {w * 0.92, h * 0.98},
                    {w * 0.08, h * 0.98},
                    {w * 0.08, h * 0.5}},
                   w * 0.16);
    fillStroke(cr, Rgb::hex(0x9fdcff).alpha(0.95), ink::kOutline, 3);
    // The liquid is a second shape over the clear body, slightly narrower and starting at 68 % of
    // the height, so the bottle looks about half full.
    roundRect(cr, w * 0.1, h * 0.68, w * 0.8, h * 0.28, w * 0.12);
    fillOnly(cr, ink::kWater.alpha(0.9));
    ellipse(cr, w * 0.26, h * 0.6, w * 0.06, h * 0.1);
    fillOnly(cr, ink::kWhite.alpha(0.75));
    if (pressed) {
        for (int i = 0; i < 6; ++i) {
            // Six droplets in two rows of three: i % 3 picks the column and the whole-number
            // division i / 3 the row, 4 pixels apart.
            circle(cr, w * (0.3 + 0.08 * (i % 3)), h * 0.02 + 3 + 4 * (i / 3), 2.2);
        }
        fillOnly(cr, ink::kWaterDeep.alpha(0.7));
    }
}

// The note hangs on the wall: the game pins the picture at its left edge, 30 % from the top,
// down on the floor beside the machine, so the note is drawn in the top of a tall picture and
// shows above the skirting board, not standing alone on the floor before the machine comes.
void drawPaperSign(Canvas& c) {
    cairo_t* cr = c.cr();
    constexpr double kNoteHeight = 92;
    Saved s(cr);
    cairo_scale(cr, 1, kNoteHeight / 100);
    const double h = 100;
    roundedPolygon(cr, {{4, 6}, {c.w() - 6, 4}, {c.w() - 3, h - 5}, {6, h - 3}}, 6);
    fillStroke(cr, Rgb::hex(0xfffbe8), ink::kOutline, 3);
    // A shirt, a water drop and a thermometer: how to wash.
    tinyShirt(cr, 34, 40, 36, Rgb::hex(0x3a86f0), false);
    cairo_move_to(cr, 78, 22);
    cairo_curve_to(cr, 92, 40, 90, 56, 78, 56);
    cairo_curve_to(cr, 66, 56, 64, 40, 78, 22);
    cairo_close_path(cr);
    fillStroke(cr, ink::kWater, ink::kOutline, 2);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 16, 66 + i * 9, c.w() - 34 - i * 14, 4, 2);
    }
    fillOnly(cr, Rgb::hex(0xb5a98c));
    circle(cr, c.w() / 2, 10, 6);
    fillStroke(cr, Rgb::hex(0xf0433a), ink::kOutline, 2);
}

}  // namespace

// Params: what=soap|brush|hose|iron|spray|sprayuse|powderbox|paper.
void paintTool(Canvas& c, const PaintJob& job) {
    const std::string what = job.text("what");
    if (what == "soap") {
        drawSoap(c);
    } else if (what == "brush") {
        drawBrush(c);
    } else if (what == "hose") {
        drawHose(c);
    } else if (what == "iron") {
        drawIron(c);
    } else if (what == "spray" || what == "sprayuse") {
        drawSpray(c, what == "sprayuse");
    } else if (what == "powderbox") {
        // The same box that paintPour tilts, here filling the whole picture.
        drawPowderBox(c.cr(), c.w(), c.h());
    } else if (what == "paper") {
        drawPaperSign(c);
    } else {
        // An unknown tool stops the run and names the bad value, as the machine's painter does for
        // its parts.
        throw std::runtime_error("tool: unknown what=" + what);
    }
}

// The beater (a wooden paddle) swinging down on the cloth; the first number is the frame.
// Frame 1 rests raised, 3 strikes (with a splash and stars), the others are on the way. The
// paddle turns about its handle's end at the lower right.
void paintBeater(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    // Numbers outside 1 to 5 use the nearest frame. This also keeps the index inside the table,
    // whose entry 0 is only a filler so that frames can count from 1.
    const int frame = std::clamp(job.number(0), 1, 5);
    // All angles point to the upper left of the pivot, and a smaller one is lower. The swing goes
    // down from 242 to 215 degrees, then back up to 236, close enough to the start for the frames
    // to repeat smoothly.
    const double angles[] = {0, 242, 230, 215, 222, 236};
    const double a = angles[frame] * kDeg;
    const Pt pivot{c.w() - 28, c.h() - 26};
    const double handle = 60;
    const double blade = 140;
    if (frame == 3) {
        // The point of impact is 60 + 112 = 172 along the paddle, 80 % of the way up the blade. It
        // is worked out before the coordinates are turned, so that splash and stars stay upright.
        const Pt hit{pivot.x + std::cos(a) * (handle + blade * 0.8),
                     pivot.y + std::sin(a) * (handle + blade * 0.8)};
        for (int i = 0; i < 7; ++i) {
            // Seven rays from 90 to 270 degrees, so they fly down, left and up, away from the
            // handle. The smaller y radii flatten the burst.
            const double d = (90 + 30 * i) * kDeg;
            cairo_move_to(cr, hit.x + std::cos(d) * 34, hit.y + std::sin(d) * 26);
            cairo_line_to(cr, hit.x + std::cos(d) * 58, hit.y + std::sin(d) * 44);
        }
        strokeOnly(cr, ink::kWaterDeep, 4);
        starPath(cr, hit.x - 52, hit.y + 30, 13, 5.5, 5);
        starPath(cr, hit.x + 40, hit.y + 44, 10, 4.5, 5);
        fillStroke(cr, ink::kYellow, ink::kOutline, 2);
    }
    Saved s(cr);
    cairo_translate(cr, pivot.x, pivot.y);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    // The handle runs 10 pixels in under the blade, so no gap shows at the blade's rounded end.
    cairo_line_to(cr, handle + 10, 0);
    strokeOnly(cr, ink::kOutline, 24);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, handle + 10, 0);
    strokeOnly(cr, ink::kWoodDark, 16);
    roundRect(cr, handle, -23, blade, 46, 20);
    fillStroke(cr, ink::kWood, ink::kOutline, 4);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, handle + 18 + i * 38, -9);
        cairo_line_to(cr, handle + 44 + i * 38, -9);
    }
    strokeOnly(cr, ink::kWoodDark, 3);
}

// Params: state=open|closed. A red plastic peg with a silver spring.
void paintPeg(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const bool open = job.text("state") == "open";
    const double w = c.w();
    const double h = c.h();
    const Rgb red = Rgb::hex(0xf0433a);
    for (int side = -1; side <= 1; side += 2) {
        Saved s(cr);
        cairo_translate(cr, w / 2, h * 0.42);
        // The halves turn in opposite directions about the spring. With 9 degrees each, the ends
        // above it move apart and the ends below it move together.
        cairo_rotate(cr, open ? side * 9 * kDeg : 0);
        // Left half from -0.36 to -0.02 of the width, right half from 0.02 to 0.36: mirror images
        // with a narrow gap between them.
        roundRect(cr, side < 0 ? -w * 0.36 : w * 0.02, -h * 0.4, w * 0.34, h * 0.96, w * 0.16);
        fillStroke(cr, side < 0 ? red : red.darker(0.12), ink::kOutline, 3);
    }
    // The spring is painted after both halves and covers the point they turn about, at 42 % of the
    // height.
    roundRect(cr, w * 0.12, h * 0.36, w * 0.76, h * 0.14, 4);
    fillStroke(cr, ink::kMetal, ink::kOutline, 2.5);
    cairo_move_to(cr, w * 0.3, h * 0.43);
    cairo_line_to(cr, w * 0.7, h * 0.43);
    strokeOnly(cr, Rgb::hex(0x8a96a8), 2);
}

// The clothesline: a twisted rope through the pegs' points, from one edge to the other.
void paintRope(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    // The design point on which the picture is centred. It has to agree with the place where the
    // layout puts the rope, or the line would miss the pegs.
    const Pt centre{job.params().number("x", 513), job.params().number("y", 650)};
    const double pts[][2] = {{-10, 648}, {66, 639},  {200, 634}, {366, 629},
                             {529, 628}, {713, 629}, {882, 631}, {1034, 646}};
    std::vector<Pt> p;
    for (const auto& d : pts) p.push_back(c.fromDesign(d[0], d[1], centre));
    auto ropePath = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, p[0].x, p[0].y);
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            // At both ends of the rope a neighbour is missing, so the end point is used twice and
            // the curve simply runs out there.
            const Pt p0 = i == 0 ? p[0] : p[i - 1];
            const Pt p1 = p[i];
            const Pt p2 = p[i + 1];
            const Pt p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
            // Each piece bends by a sixth of the distance between the neighbours, so the rope
            // passes through all points without a kink. From (200, 634) to (366, 629) the first
            // control point's x is 200 + (366 - 66) / 6 = 250 and the second's is 366 - (529 -
            // 200) / 6, about 311, before the shift to the picture.
            cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                           p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
    };
    ropePath();
    strokeOnly(cr, ink::kOutline, 11);
    ropePath();
    strokeOnly(cr, Rgb::hex(0xf1dfb4), 7);
    ropePath();
    const double dash[] = {2, 9};
    // Dashes of 2 with gaps of 9 over the light rope give the marks of the twist. The dash is
    // cleared after the stroke because it would stay set in the context.
    cairo_set_dash(cr, dash, 2, 0);
    strokeOnly(cr, Rgb::hex(0xc4a56a), 7);
    cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace assetgen
