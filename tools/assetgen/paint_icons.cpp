// SPDX-License-Identifier: MIT
// Buttons, signs and arrows: the round chrome buttons with their icons, play buttons, the title,
// the banner and mode cards, the alert's parts, hint arrows and music notes.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/cloth_drawing.h"
#include "tools/assetgen/painters.h"

namespace assetgen {
namespace {

// Paints the small interface pictures of the pack with cairo, one picture per call. The entry
// painters read text parameters from a PaintJob, choose a branch by exact string match and draw
// straight on the Canvas; an unknown button, sign or arrow name raises a runtime_error. Pictures
// are built back to front, with the same path often laid again for the next coat, so the order of
// calls is the stacking order. Round buttons share one badge, and the icon functions draw over it
// from a centre and a radius. Fill rule, dash, clip and transform live on the shared context, so
// code that changes them puts them back.
constexpr double kDeg = M_PI / 180;
constexpr const char* kRounded = "Comic Neue";  // the bold rounded face of the pack

// Walks 32 points round the circle, four to a tooth and 11.25 degrees apart, then cuts the hub
// hole out of the same path.
void iconGear(cairo_t* cr, double cx, double cy, double r) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = 2 * M_PI * i / (teeth * 4);
        // Points 0 and 1 of each four lie on the tooth's tip, 2 and 3 in the valley at 0.76 r. The
        // joins from 1 to 2 and from 3 to the next 0 make the sloping flanks.
        const double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.76;
        const double x = cx + std::cos(a) * rr;
        const double y = cy + std::sin(a) * rr;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    circle(cr, cx, cy, r * 0.32);
    // Even-odd makes the inner circle a hole, so the badge colour shows through the hub. The rule
    // stays on the context after painting, which is why it is set back to winding below.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, ink::kWhite, ink::kOutline, r * 0.12);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// One closed outline serves roof and walls: the eaves reach r to each side, then the line steps in
// to walls at 0.68 r.
void iconHome(cairo_t* cr, double cx, double cy, double r) {
    roundedPolygon(cr,
                   {{cx, cy - r},
                    {cx + r, cy - r * 0.05},
                    {cx + r * 0.68, cy - r * 0.05},
                    {cx + r * 0.68, cy + r * 0.8},
                    {cx - r * 0.68, cy + r * 0.8},
                    {cx - r * 0.68, cy - r * 0.05},
                    {cx - r, cy - r * 0.05}},
                   r * 0.12);
    fillStroke(cr, ink::kWhite, ink::kOutline, r * 0.12);
    // The door runs from 0.25 r to 0.8 r below the centre, so its foot meets the bottom edge of
    // the walls.
    roundRect(cr, cx - r * 0.2, cy + r * 0.25, r * 0.4, r * 0.55, r * 0.08);
    fillStroke(cr, ink::kGold, ink::kOutline, r * 0.1);
}

// Draws the cone first, then either two sound waves or a cross to its right, depending on the
// flag.
void iconSpeaker(cairo_t* cr, double cx, double cy, double r, bool on) {
    roundedPolygon(cr,
                   {{cx - r * 0.85, cy - r * 0.32},
                    {cx - r * 0.4, cy - r * 0.32},
                    {cx + r * 0.1, cy - r * 0.8},
                    {cx + r * 0.1, cy + r * 0.8},
                    {cx - r * 0.4, cy + r * 0.32},
                    {cx - r * 0.85, cy + r * 0.32}},
                   r * 0.1);
    fillStroke(cr, ink::kWhite, ink::kOutline, r * 0.12);
    if (on) {
        for (int i = 0; i < 2; ++i) {
            // cairo_arc joins a line from any current point to its start, so the path is emptied
            // first to keep the wave a bare arc.
            cairo_new_path(cr);
            // The radii come to 0.42 r and 0.72 r, both centred on the cone's mouth. The dark coat
            // is 0.24 r wide and the white one 0.12 r, which leaves a rim of 0.06 r on each side.
            cairo_arc(cr, cx + r * 0.1, cy, r * (0.42 + 0.3 * i), -50 * kDeg, 50 * kDeg);
            strokeOnly(cr, ink::kOutline, r * 0.24);
            cairo_new_path(cr);
            cairo_arc(cr, cx + r * 0.1, cy, r * (0.42 + 0.3 * i), -50 * kDeg, 50 * kDeg);
            strokeOnly(cr, ink::kWhite, r * 0.12);
        }
    } else {
        // Both bars of the cross are stroked together in each pass. Finishing one bar before the
        // other would let the second bar's dark edge cut across the first one's red.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, cx + r * 0.35, cy - r * 0.35);
            cairo_line_to(cr, cx + r * 0.95, cy + r * 0.35);
            cairo_move_to(cr, cx + r * 0.95, cy - r * 0.35);
            cairo_line_to(cr, cx + r * 0.35, cy + r * 0.35);
            strokeOnly(cr, pass == 0 ? ink::kOutline : Rgb::hex(0xf0433a),
                       pass == 0 ? r * 0.3 : r * 0.16);
        }
    }
}

// A fat arrow pointing right (dir 1) or left (dir -1).
void iconArrow(cairo_t* cr, double cx, double cy, double r, int dir) {
    std::vector<Pt> p = {{-0.8, -0.28}, {0.05, -0.28}, {0.05, -0.72}, {0.85, 0},
                         {0.05, 0.72},  {0.05, 0.28},  {-0.8, 0.28}};
    // Scales the unit shape to r and mirrors it through the sign of dir. With dir -1 the tip at
    // 0.85 lands at cx - 0.85 r; y needs no flip, as the shape is the same above and below its
    // axis.
    for (Pt& q : p) q = {cx + dir * q.x * r, cy + q.y * r};
    roundedPolygon(cr, p, r * 0.12);
    fillStroke(cr, ink::kWhite, ink::kOutline, r * 0.12);
}

// The ring is open at the upper left. Angles grow clockwise on the canvas because y points down,
// so the arc starts near the top, passes the right side and the bottom, and ends at the lower
// left.
void iconBackCurve(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + r * 0.05, cy + r * 0.1, r * 0.55, -80 * kDeg, 150 * kDeg);
    strokeOnly(cr, ink::kOutline, r * 0.42);
    cairo_new_path(cr);
    cairo_arc(cr, cx + r * 0.05, cy + r * 0.1, r * 0.55, -80 * kDeg, 150 * kDeg);
    strokeOnly(cr, ink::kWhite, r * 0.26);
    roundedPolygon(cr,
                   {{cx - r * 0.05, cy - r * 0.85},
                    {cx + r * 0.3, cy - r * 0.45},
                    {cx - r * 0.05, cy - r * 0.1},
                    {cx - r * 0.45, cy - r * 0.45}},
                   r * 0.06);
    // The arrowhead's upright edge is at cx + 0.15 r with its middle 0.45 r above the centre. The
    // arc starts at about the same spot: 0.05 + 0.55 cos(-80) is 0.146, and 0.1 + 0.55 sin(-80) is
    // -0.44. Move the arc and this triangle together.
    roundedPolygon(cr,
                   {{cx + r * 0.15, cy - r * 0.82},
                    {cx + r * 0.15, cy - r * 0.08},
                    {cx - r * 0.55, cy - r * 0.45}},
                   r * 0.06);
    fillStroke(cr, ink::kWhite, ink::kOutline, r * 0.1);
}

// The shackle comes first and the body last, so the body covers the lower ends of the shackle's
// legs.
void iconLock(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.1, r * 0.42, M_PI, 2 * M_PI);
    // The legs run to cy + 0.1 r, a little below the body's top edge at cy, so no gap opens
    // between them and the body.
    cairo_line_to(cr, cx + r * 0.42, cy + r * 0.1);
    cairo_move_to(cr, cx - r * 0.42, cy - r * 0.1);
    cairo_line_to(cr, cx - r * 0.42, cy + r * 0.1);
    strokeOnly(cr, ink::kOutline, r * 0.32);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.1, r * 0.42, M_PI, 2 * M_PI);
    strokeOnly(cr, ink::kMetal, r * 0.18);
    roundRect(cr, cx - r * 0.62, cy, r * 1.24, r * 0.86, r * 0.16);
    fillStroke(cr, ink::kGold, ink::kOutline, r * 0.1);
    circle(cr, cx, cy + r * 0.38, r * 0.12);
    fillOnly(cr, ink::kOutline);
}

// Drawn upright round the origin and tilted as a whole; the scoped save drops the shift and the
// turn when the function returns.
void iconPaddle(cairo_t* cr, double cx, double cy, double r) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -40 * kDeg);
    roundRect(cr, -r * 0.14, r * 0.1, r * 0.28, r * 0.85, r * 0.1);
    fillStroke(cr, ink::kWoodDark, ink::kOutline, r * 0.1);
    // The blade ends at 0.18 r while the handle starts at 0.1 r, so the blade, painted second,
    // hides the joint.
    roundRect(cr, -r * 0.36, -r * 0.9, r * 0.72, r * 1.08, r * 0.3);
    fillStroke(cr, ink::kWood, ink::kOutline, r * 0.1);
}

// Three coats go over the same coil: a wide dark one, a green one, then a thin darker line along
// the middle.
void iconHose(cairo_t* cr, double cx, double cy, double r) {
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i < 3; ++i) {
            // Starts each ring as a separate piece; without it cairo would join the end of one
            // ring to the start of the next. The radii are 0.25 r, 0.45 r and 0.65 r. That spacing
            // of 0.2 r is less than the dark coat's 0.24 r, so the dark merges, and the green coat
            // of 0.14 r leaves 0.06 r of it between turns.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx - r * 0.1, cy + r * 0.1, r * (0.25 + 0.2 * i), 0, 2 * M_PI);
        }
        const double widths[] = {r * 0.24, r * 0.14, r * 0.05};
        const Rgb cols[] = {ink::kOutline, Rgb::hex(0x43c45a), Rgb::hex(0x2e9a44)};
        strokeOnly(cr, cols[pass], widths[pass]);
    }
    roundRect(cr, cx + r * 0.35, cy - r * 0.8, r * 0.32, r * 0.55, r * 0.1);
    fillStroke(cr, ink::kYellow, ink::kOutline, r * 0.1);
    for (int i = 0; i < 3; ++i) {
        // The three drops sit above the nozzle, with the middle one raised by 0.08 r.
        circle(cr, cx + r * (0.4 + 0.15 * i), cy - r * (0.95 + 0.08 * (i % 2)), r * 0.07);
    }
    fillOnly(cr, ink::kWaterDeep);
}

// A glossy round badge with a dark outline, filling the canvas.
void badge(cairo_t* cr, double cx, double cy, double r, const Rgb& colour) {
    // The darker disc is set 6 % lower, so a sliver of it shows under the face as thickness. For r
    // = 50 it ends 53 below the centre, while the face's outline of 4.5 ends at 52.25.
    circle(cr, cx, cy + r * 0.06, r);
    fillOnly(cr, colour.darker(0.35));
    circle(cr, cx, cy, r);
    // The outline follows the size but never drops under 3, which takes over for a radius below
    // about 33.
    fillStroke(cr, colour, ink::kOutline, std::max(3.0, r * 0.09));
    circle(cr, cx, cy, r * 0.84);
    strokeOnly(cr, colour.lighter(0.35), r * 0.06);
    shine(cr, cx, cy, r, 0.8);
}

// Builds a capsule from a dark base, a face lifted by 4 and a strip of gloss, then places the
// label, with a play triangle to its left if asked.
void pillButton(Canvas& c, const Rgb& colour, const std::string& label, bool triangle) {
    cairo_t* cr = c.cr();
    const double lw = 4;
    roundRect(cr, 4, 8, c.w() - 8, c.h() - 12, (c.h() - 12) / 2);
    fillOnly(cr, colour.darker(0.35));
    // A corner radius of half the height makes the ends full half circles. For a canvas 100 high
    // the face runs from 4 to 92, so its middle is 48, which is the (h - 4) / 2 used for triangle
    // and text.
    roundRect(cr, 4, 4, c.w() - 8, c.h() - 12, (c.h() - 12) / 2);
    fillStroke(cr, colour, ink::kOutline, lw);
    roundRect(cr, 18, 10, c.w() - 36, (c.h() - 12) * 0.32, (c.h() - 12) * 0.16);
    fillOnly(cr, ink::kWhite.alpha(0.35));
    double textX = c.w() / 2;
    if (triangle) {
        const double r = (c.h() - 12) * 0.3;
        const double tx = c.w() * 0.22;
        const double ty = (c.h() - 4) / 2;
        roundedPolygon(cr, {{tx - r * 0.6, ty - r}, {tx + r, ty}, {tx - r * 0.6, ty + r}}, r * 0.2);
        fillStroke(cr, ink::kWhite, ink::kOutline, 3);
        // With the triangle centred near 0.22 of the width, the label moves right. Its width
        // allowance of 0.44 round 0.63 keeps it between 0.41 and 0.85 of the canvas.
        textX = c.w() * 0.63;
    }
    const double size =
        fitText(cr, label, kRounded, true, c.w() * (triangle ? 0.44 : 0.7), (c.h() - 12) * 0.55);
    textPath(cr, label, kRounded, true, size, textX, (c.h() - 4) / 2);
    fillStroke(cr, ink::kWhite, ink::kOutline, 3);
}

// The home screen's sound sign hangs from a string at its top.
void hangingSpeaker(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2;
    const double r = c.w() / 2 - 6;
    // The badge fills the width and rests 6 above the bottom edge, so the string needs a canvas
    // taller than it is wide. At 100 by 140 the radius is 44 and the centre is at 90, which leaves
    // 46 above the disc.
    const double cy = c.h() - r - 6;
    // Both string ends lie about 0.86 r from the badge's centre, inside the disc, so the badge
    // painted later hides them.
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.7);
    cairo_line_to(cr, cx, 6);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.7);
    strokeOnly(cr, ink::kOutline, 4);
    circle(cr, cx, 8, 6);
    fillStroke(cr, ink::kGold, ink::kOutline, 2.5);
    badge(cr, cx, cy, r, Rgb::hex(0xff6fae));
    iconSpeaker(cr, cx, cy, r * 0.62, true);
}

}  // namespace

// Params: icon=gear|home|soundon|soundoff|prev|next|back|lock|paddle|hose|play|more|
// speakersign, colour=NAME (the badge colour), label=TEXT for pill buttons.
void paintButton(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const std::string icon = job.text("icon");
    const Rgb colour = namedColour(job.text("colour", "blue"));
    // The capsule buttons and the hanging sign have their own layouts and return before the round
    // badge is painted. The sign also ignores the colour parameter.
    if (icon == "play" || icon == "more") {
        pillButton(c, colour, job.text("label", icon == "play" ? "PLAY" : "MORE"), icon == "play");
        return;
    }
    if (icon == "speakersign") {
        hangingSpeaker(c);
        return;
    }
    // The margin of 5 and the centre raised by 2 leave room for the outline and the shade below.
    // On a 120 by 120 canvas the radius is 55 and the centre is at 58, so the shade ends at 116.3.
    const double r = std::min(c.w(), c.h()) / 2 - 5;
    const double cx = c.w() / 2;
    const double cy = c.h() / 2 - 2;
    badge(cr, cx, cy, r, colour);
    const double ir = r * 0.58;
    if (icon == "gear") {
        iconGear(cr, cx, cy, ir);
    } else if (icon == "home") {
        iconHome(cr, cx, cy, ir);
    } else if (icon == "soundon" || icon == "soundoff") {
        // Nudged left because the waves or the cross reach further right of the icon's centre than
        // the cone reaches left.
        iconSpeaker(cr, cx - ir * 0.1, cy, ir, icon == "soundon");
    } else if (icon == "prev" || icon == "next") {
        iconArrow(cr, cx, cy, ir, icon == "next" ? 1 : -1);
    } else if (icon == "back") {
        iconBackCurve(cr, cx, cy, ir);
    } else if (icon == "lock") {
        iconLock(cr, cx, cy, ir);
    } else if (icon == "paddle") {
        iconPaddle(cr, cx, cy, ir);
    } else if (icon == "hose") {
        iconHose(cr, cx, cy, ir);
    } else {
        // The badge is already on the canvas at this point, so a caller that catches this holds a
        // half-painted picture.
        throw std::runtime_error("button: unknown icon=" + icon);
    }
}

namespace {

// Lays the shadow and outline for the whole word at once, then fills letter by letter, since one
// path can take only one colour. The separate letters must land exactly on the outline of the
// whole word.
void title(Canvas& c, const std::string& text) {
    cairo_t* cr = c.cr();
    const Rgb letters[] = {Rgb::hex(0x43c45a), Rgb::hex(0xff9320), Rgb::hex(0x3a86f0),
                           Rgb::hex(0xf0433a), Rgb::hex(0x9b5de5), Rgb::hex(0xffd23f),
                           Rgb::hex(0x1fc7b6), Rgb::hex(0xff6fae)};
    const double size = fitText(cr, text, kRounded, true, c.w() * 0.84, c.h() * 0.62);
    // Shadow and a thick outline first, then each letter in its own colour.
    textPath(cr, text, kRounded, true, size, c.w() / 2 + 4, c.h() * 0.5 + 6);
    fillStroke(cr, ink::kOutline, ink::kOutline, 16);
    textPath(cr, text, kRounded, true, size, c.w() / 2, c.h() * 0.5);
    strokeOnly(cr, ink::kOutline, 14);
    cairo_text_extents_t whole;
    // Measures with the font and size still selected on the context, so no other font may be
    // chosen between the text calls above and the letter loop.
    cairo_text_extents(cr, text.c_str(), &whole);
    // Centres the inked box rather than the advance width. For the baseline, with a height of 200,
    // a y_bearing of -40 and an ink height of 50, the result is 100 + 40 - 25 = 115, and the ink
    // spans 75 to 125.
    double x = c.w() / 2 - whole.width / 2 - whole.x_bearing;
    const double baseline = c.h() * 0.5 - whole.y_bearing - whole.height / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Takes one byte as one letter, so the title has to be plain ASCII. A space also uses up a
        // colour.
        const std::string letter(1, text[i]);
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, letter.c_str());
        setColour(cr, letters[i % 8]);
        cairo_fill(cr);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, letter.c_str(), &ext);
        // Filling clears the path and its current point, so the pen position is carried by hand;
        // x_advance includes the space around the glyph, which the ink width would lose.
        x += ext.x_advance;
    }
    // A shine on the letters and a leaf that dots the title.
    {
        Saved s(cr);
        textPath(cr, text, kRounded, true, size, c.w() / 2, c.h() * 0.5);
        // The clip confines the pale band to the letters. It has to end with this block, or the
        // leaf below would be cut to the letter shapes too.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, c.w(), c.h() * 0.36);
        fillOnly(cr, ink::kWhite.alpha(0.3));
    }
    Saved s(cr);
    cairo_translate(cr, c.w() * 0.9, c.h() * 0.16);
    cairo_rotate(cr, -35 * kDeg);
    ellipse(cr, 0, 0, c.h() * 0.12, c.h() * 0.06);
    fillStroke(cr, ink::kGrass, ink::kOutline, 3);
    cairo_move_to(cr, -c.h() * 0.11, 0);
    cairo_line_to(cr, c.h() * 0.1, 0);
    strokeOnly(cr, ink::kOutline, 2.5);
}

void banner(Canvas& c, const std::string& text) {
    cairo_t* cr = c.cr();
    const double lw = 4;
    const double h = c.h();
    const Rgb ribbon = Rgb::hex(0xff6fae);
    // The two tails are one shape mirrored by dir. Their notch sits at 0.61 of the height, halfway
    // between the tail's top at 0.3 and its bottom at 0.92.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 4 : c.w() - 4;
        const double dir = side == 0 ? 1 : -1;
        roundedPolygon(cr,
                       {{x0, h * 0.3},
                        {x0 + dir * 90, h * 0.3},
                        {x0 + dir * 90, h * 0.92},
                        {x0, h * 0.92},
                        {x0 + dir * 30, h * 0.61}},
                       4);
        fillStroke(cr, ribbon.darker(0.25), ink::kOutline, lw);
    }
    // The band starts at 60 while the left tail reaches 94, and the right side mirrors this, so
    // the band covers the tails' inner ends. For a height of 100 it spans 6 to 80, and the tails
    // hang 12 below it.
    roundRect(cr, 60, 6, c.w() - 120, h * 0.74, 18);
    fillStroke(cr, ribbon, ink::kOutline, lw);
    roundRect(cr, 74, 14, c.w() - 148, h * 0.2, 8);
    fillOnly(cr, ink::kWhite.alpha(0.3));
    const double size = fitText(cr, text, kRounded, true, c.w() - 170, h * 0.44);
    // 6 + 0.37 h is the middle of the band, not of the canvas.
    textPath(cr, text, kRounded, true, size, c.w() / 2, 6 + h * 0.37);
    fillStroke(cr, ink::kWhite, ink::kOutline, 3.5);
}

// Frame, picture panel and label are common to both cards; only the picture between them differs.
// A value other than "machine" gives the tub and the hand wash label.
void card(Canvas& c, const std::string& which) {
    cairo_t* cr = c.cr();
    const double lw = 5;
    const Rgb frame = which == "machine" ? Rgb::hex(0x3a86f0) : Rgb::hex(0x43c45a);
    roundRect(cr, 6, 10, c.w() - 12, c.h() - 14, 36);
    fillOnly(cr, frame.darker(0.4));
    roundRect(cr, 6, 4, c.w() - 12, c.h() - 14, 36);
    fillStroke(cr, frame, ink::kOutline, lw);
    roundRect(cr, 24, 22, c.w() - 48, c.h() - 120, 24);
    fillStroke(cr, Rgb::hex(0xe8f7ff), ink::kOutline, 3.5);
    const double cx = c.w() / 2;
    // Middle of the panel, which both pictures are placed around. With a height of 400 the panel
    // runs from 22 to 302 and its middle is 162; the pictures use fixed sizes, so they do not
    // shrink with the canvas.
    const double cy = 22 + (c.h() - 120) / 2;
    if (which == "machine") {
        // A little front loader.
        roundRect(cr, cx - 95, cy - 110, 190, 215, 22);
        fillStroke(cr, Rgb::hex(0xf4f8fd), ink::kOutline, 4);
        roundRect(cr, cx - 95, cy - 110, 190, 50, 22);
        fillStroke(cr, Rgb::hex(0xd3e6f7), ink::kOutline, 4);
        circle(cr, cx - 60, cy - 85, 12);
        fillStroke(cr, Rgb::hex(0x3a86f0), ink::kOutline, 2.5);
        circle(cr, cx - 28, cy - 85, 9);
        fillStroke(cr, Rgb::hex(0x43c45a), ink::kOutline, 2.5);
        roundRect(cr, cx + 10, cy - 96, 70, 22, 6);
        fillStroke(cr, Rgb::hex(0x23304a), ink::kOutline, 2.5);
        circle(cr, cx, cy + 25, 68);
        fillStroke(cr, Rgb::hex(0xc9d4e2), ink::kOutline, 4);
        circle(cr, cx, cy + 25, 52);
        fillStroke(cr, Rgb::hex(0x8fd8ff), ink::kOutline, 3);
        SeededRandom rnd("machine-card");
        const char* cols[] = {"red", "yellow", "purple"};
        for (int i = 0; i < 3; ++i) {
            ClothStyle s = clothStyle("tshirt", cols[i], "plain");
            Saved t(cr);
            // The three shirts are spread 20 apart, the middle one 14 lower and the outer two
            // tilted 0.6 radians either way. An outer box has its centre about 21 from the
            // window's centre and a half diagonal of about 30, so it stays within the glass radius
            // of 52.
            cairo_translate(cr, cx - 20 + i * 20, cy + 20 + (i % 2) * 14);
            cairo_rotate(cr, (i - 1) * 0.6);
            drawCloth(cr, Box{-22, -20, 44, 40}, s, 2);
        }
        // The window's edge is stroked again over the shirts, so they appear to lie behind it.
        circle(cr, cx, cy + 25, 52);
        strokeOnly(cr, ink::kOutline, 3);
        shine(cr, cx, cy + 25, 52, 0.8);
    } else {
        // A tub with foam and a bar of soap.
        const double ty = cy + 40;
        roundedPolygon(
            cr, {{cx - 120, ty - 30}, {cx + 120, ty - 30}, {cx + 95, ty + 70}, {cx - 95, ty + 70}},
            14);
        fillStroke(cr, Rgb::hex(0x36b6f4), ink::kOutline, 4);
        // The water's ellipse is as wide as the tub's top edge and centred on it, which gives the
        // flat shape an open mouth.
        ellipse(cr, cx, ty - 30, 120, 20);
        fillStroke(cr, ink::kWater, ink::kOutline, 4);
        // Each row is an x and y offset from the tub's reference point, then a radius. Later rows
        // cover earlier ones, so the order matters.
        const double foam[][3] = {{-80, -40, 22}, {-45, -52, 28}, {-5, -46, 24},  {35, -55, 30},
                                  {75, -42, 22},  {0, -80, 18},   {-60, -78, 14}, {55, -86, 16}};
        for (const auto& f : foam) {
            circle(cr, cx + f[0], ty + f[1], f[2]);
            fillStroke(cr, ink::kWhite, Rgb::hex(0x6fb8e8), 3);
        }
        ClothStyle s = clothStyle("sock", "orange", "plain");
        // Painted after the foam, so the sock lies over the bubbles it meets.
        drawCloth(cr, Box{cx - 40, ty - 92, 40, 56}, s, 2.5);
        roundRect(cr, cx + 52, cy - 110, 70, 40, 14);
        fillStroke(cr, Rgb::hex(0xff9ecb), ink::kOutline, 3.5);
        for (int i = 0; i < 4; ++i) {
            // The bubbles grow from 9 to 15 towards the right while their height alternates by 18.
            circle(cr, cx - 120 + i * 20, cy - 90 + (i % 2) * 18, 9 + i * 2);
            fillStroke(cr, ink::kWhite.alpha(0.6), Rgb::hex(0x6fb8e8), 2.5);
        }
    }
    // These words are repeated in the size calculation below; changing a label here alone would
    // measure the wrong text.
    const std::string label = which == "machine" ? "Machine wash" : "Hand wash";
    // Both cards print at the size the longer label fits, so they read as a pair.
    const double size = std::min(fitText(cr, "Machine wash", kRounded, true, c.w() - 70, 58),
                                 fitText(cr, "Hand wash", kRounded, true, c.w() - 70, 58));
    textPath(cr, label, kRounded, true, size, c.w() / 2, c.h() - 56);
    fillStroke(cr, ink::kWhite, ink::kOutline, 3.5);
}

}  // namespace

// Params: what=title|banner|card|alertbody|alertbutton, text=..., which=machine|hand.
void paintSign(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const std::string what = job.text("what");
    if (what == "title") {
        title(c, job.text("text", "Lintleaf"));
    } else if (what == "banner") {
        banner(c, job.text("text"));
    } else if (what == "card") {
        card(c, job.text("which"));
    } else if (what == "alertbody") {
        roundRect(cr, 6, 12, c.w() - 12, c.h() - 16, 30);
        fillOnly(cr, Rgb::hex(0x000000, 0.25));
        roundRect(cr, 6, 6, c.w() - 12, c.h() - 16, 30);
        fillStroke(cr, Rgb::hex(0xfff8e6), ink::kOutline, 5);
        roundRect(cr, 6, 6, c.w() - 12, 70, 30);
        fillStroke(cr, Rgb::hex(0x8fd8ff), ink::kOutline, 5);
        // Squares off the strip's rounded lower corners. It is inset to 9 because the side
        // outline, 5 wide and centred on 6, reaches 8.5 and must stay visible; the line at 74 then
        // draws the new lower edge.
        cairo_rectangle(cr, 9, 50, c.w() - 18, 24);
        fillOnly(cr, Rgb::hex(0x8fd8ff));
        cairo_move_to(cr, 6, 74);
        cairo_line_to(cr, c.w() - 6, 74);
        strokeOnly(cr, ink::kOutline, 5);
    } else if (what == "alertbutton") {
        // Same base and lifted face as the capsule buttons, but without a label.
        roundRect(cr, 4, 8, c.w() - 8, c.h() - 12, (c.h() - 12) / 2);
        fillOnly(cr, Rgb::hex(0x43c45a).darker(0.35));
        roundRect(cr, 4, 4, c.w() - 8, c.h() - 12, (c.h() - 12) / 2);
        fillStroke(cr, Rgb::hex(0x43c45a), ink::kOutline, 4);
        roundRect(cr, 18, 10, c.w() - 36, (c.h() - 12) * 0.3, 8);
        fillOnly(cr, ink::kWhite.alpha(0.35));
    } else {
        throw std::runtime_error("sign: unknown what=" + what);
    }
}

// Params: style=down|faint|indicator|next|curved|circle|playarea.
void paintArrow(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const std::string style = job.text("style", "down");
    const double lw = lineFor(c.w(), c.h());
    if (style == "down" || style == "faint" || style == "indicator") {
        const Rgb fill = style == "indicator" ? Rgb::hex(0x43c45a) : ink::kYellow;
        const double alpha = style == "faint" ? 0.25 : 1.0;
        // The shadow is laid first, offset by 3. With a width of 100 and lw 4 the arrow is 86 wide
        // and spans 7 to 93, so its shadow ends at 96, inside the canvas.
        downArrowPath(cr, c.w() / 2 + 3, c.h() / 2 + 3, c.w() - 2 * lw - 6, c.h() - 2 * lw - 6);
        fillOnly(cr, ink::kOutline.alpha(0.35 * alpha));
        downArrowPath(cr, c.w() / 2, c.h() / 2, c.w() - 2 * lw - 6, c.h() - 2 * lw - 6);
        fillStroke(cr, fill.alpha(alpha),
                   (style == "indicator" ? ink::kWhite : ink::kOutline).alpha(alpha), lw);
        if (style == "indicator") {
            // A second, thinner stroke down the middle of the white outline turns it into white,
            // dark, white, which stands out on light and dark grounds alike.
            downArrowPath(cr, c.w() / 2, c.h() / 2, c.w() - 2 * lw - 6, c.h() - 2 * lw - 6);
            strokeOnly(cr, ink::kOutline, lw * 0.45);
        }
        cairo_move_to(cr, c.w() * 0.42, c.h() * 0.14);
        cairo_line_to(cr, c.w() * 0.42, c.h() * 0.4);
        strokeOnly(cr, ink::kWhite.alpha(0.6 * alpha), lw);
    } else if (style == "next") {
        std::vector<Pt> p = {{0.04, 0.3},  {0.56, 0.3}, {0.56, 0.06}, {0.96, 0.5},
                             {0.56, 0.94}, {0.56, 0.7}, {0.04, 0.7}};
        // The points are fractions of the canvas, so this arrow stretches with its proportions
        // instead of keeping a fixed shape.
        for (Pt& q : p) q = {q.x * c.w(), q.y * c.h()};
        roundedPolygon(cr, p, c.h() * 0.08);
        fillStroke(cr, Rgb::hex(0x43c45a), ink::kOutline, lw + 2);
        cairo_move_to(cr, c.w() * 0.12, c.h() * 0.4);
        cairo_line_to(cr, c.w() * 0.5, c.h() * 0.4);
        strokeOnly(cr, ink::kWhite.alpha(0.6), lw);
    } else if (style == "curved") {
        // Bends down to the left, towards the tub.
        const double cx = c.w() * 0.55;
        const double cy = c.h() * 0.62;
        const double r = c.w() * 0.3;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            // The negative direction takes the short way over the top, 145 degrees; cairo_arc with
            // the same angles would go round the bottom.
            cairo_arc_negative(cr, cx, cy, r, -20 * kDeg, -165 * kDeg);
            strokeOnly(cr, pass == 0 ? ink::kOutline : ink::kYellow, pass == 0 ? 24 : 14);
        }
        // The arrowhead hangs from the arc's end. With a 200 by 200 canvas the end is near (52,
        // 108.5) and the tip 28 below it, and the head's base covers the end of the stroke.
        const double ex = cx + r * std::cos(-165 * kDeg);
        const double ey = cy + r * std::sin(-165 * kDeg);
        roundedPolygon(cr, {{ex - 19, ey - 4}, {ex + 19, ey - 4}, {ex, ey + 28}}, 4);
        fillStroke(cr, ink::kYellow, ink::kOutline, 4);
    } else if (style == "circle") {
        const double cx = c.w() / 2;
        const double cy = c.h() / 2;
        const double r = c.w() * 0.36;
        for (int k = 0; k < 2; ++k) {
            // The arcs run from 20 to 150 and from 200 to 330 degrees, which leaves two gaps of 50
            // degrees for the arrowheads.
            const double a0 = (k * 180 + 20) * kDeg;
            const double a1 = (k * 180 + 150) * kDeg;
            for (int pass = 0; pass < 2; ++pass) {
                cairo_new_path(cr);
                cairo_arc(cr, cx, cy, r, a0, a1);
                strokeOnly(cr, pass == 0 ? ink::kOutline : ink::kWhite, pass == 0 ? 22 : 13);
            }
            const double ex = cx + r * std::cos(a1);
            const double ey = cy + r * std::sin(a1);
            // A quarter turn past the end angle is the direction of travel, so the tip goes 22
            // ahead along the tangent and the base 18 to each side along the radius.
            const double t = a1 + M_PI / 2;
            const Pt tip{ex + std::cos(t) * 22, ey + std::sin(t) * 22};
            const Pt l{ex + std::cos(a1) * 18, ey + std::sin(a1) * 18};
            const Pt rr{ex - std::cos(a1) * 18, ey - std::sin(a1) * 18};
            roundedPolygon(cr, {tip, l, rr}, 3);
            fillStroke(cr, ink::kWhite, ink::kOutline, 4);
        }
    } else if (style == "playarea") {
        // A glowing dashed frame: put the cloth here.
        roundRect(cr, 10, 10, c.w() - 20, c.h() - 20, 36);
        strokeOnly(cr, ink::kYellow.alpha(0.45), 18);
        roundRect(cr, 10, 10, c.w() - 20, c.h() - 20, 36);
        const double dash[] = {26, 18};
        // Set only after the glow, which stays unbroken. The dark and white coats then follow the
        // same path with the same pattern, so their dashes line up.
        cairo_set_dash(cr, dash, 2, 0);
        strokeOnly(cr, ink::kOutline, 11);
        roundRect(cr, 10, 10, c.w() - 20, c.h() - 20, 36);
        strokeOnly(cr, ink::kWhite, 6);
        // The dash pattern would otherwise stay on the context and break up later strokes.
        cairo_set_dash(cr, nullptr, 0, 0);
    } else {
        throw std::runtime_error("arrow: unknown style=" + style);
    }
}

// Params: which=1|2 (an eighth note, or two beamed notes), colour=NAME.
void paintNote(Canvas& c, const PaintJob& job) {
    cairo_t* cr = c.cr();
    const Rgb colour = namedColour(job.text("colour", "pink"));
    const double lw = 3.5;
    // Only the exact text "2" gives the beamed pair; other values fall through to the single note.
    const bool pair = job.text("which") == "2";
    const double w = c.w();
    const double h = c.h();
    // Only adds a tilted oval to the path; the caller paints it. Cairo fixes the points as they
    // are added, so undoing the turn and shift leaves the oval in place.
    auto head = [&](double x, double y) {
        Saved s(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -25 * kDeg);
        ellipse(cr, 0, 0, w * 0.16, h * 0.1);
    };
    if (pair) {
        // Both stems and the beam are one outline, so no line shows where they meet. The heads are
        // painted afterwards and cover the feet of the stems.
        roundedPolygon(cr,
                       {{w * 0.34, h * 0.76},
                        {w * 0.34, h * 0.12},
                        {w * 0.9, h * 0.04},
                        {w * 0.9, h * 0.66},
                        {w * 0.8, h * 0.66},
                        {w * 0.8, h * 0.22},
                        {w * 0.44, h * 0.28},
                        {w * 0.44, h * 0.76}},
                       3);
        fillStroke(cr, colour, ink::kOutline, lw);
        head(w * 0.26, h * 0.8);
        head(w * 0.72, h * 0.7);
        fillStroke(cr, colour, ink::kOutline, lw);
    } else {
        roundRect(cr, w * 0.5, h * 0.06, w * 0.1, h * 0.76, 3);
        fillStroke(cr, colour, ink::kOutline, lw);
        // The flag is an open curve, so its dark edge comes from a wider stroke beneath: 10.5
        // under 4.9 leaves 2.8 on each side. It starts inside the stem's width to stay attached.
        cairo_move_to(cr, w * 0.58, h * 0.08);
        cairo_curve_to(cr, w * 0.95, h * 0.2, w * 0.9, h * 0.4, w * 0.78, h * 0.5);
        strokeOnly(cr, ink::kOutline, lw * 3);
        cairo_move_to(cr, w * 0.58, h * 0.08);
        cairo_curve_to(cr, w * 0.95, h * 0.2, w * 0.9, h * 0.4, w * 0.78, h * 0.5);
        strokeOnly(cr, colour, lw * 1.4);
        head(w * 0.4, h * 0.82);
        fillStroke(cr, colour, ink::kOutline, lw);
    }
}

}  // namespace assetgen
