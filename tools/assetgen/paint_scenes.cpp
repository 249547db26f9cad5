// SPDX-License-Identifier: MIT
// Full-screen pictures: the backgrounds of every scene and the overlays drawn over them. They
// leave room where the layout puts its sprites, and draw the fixed things the sprites rely on
// (the wall socket for the plug, the shelves under the bottles, the tap above the home basin).
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/cloth_drawing.h"
#include "tools/assetgen/painters.h"

namespace assetgen {
namespace {

// Paints one full-screen picture per call: paintScene, the only function visible outside, picks a
// draw function by name, and that one builds its picture back to front, so later shapes cover
// earlier ones. Shapes gather in the shared cairo context's current path until a fill or stroke
// uses them, which is why many loops add shapes and a single call after them paints the lot. Two
// coordinate systems meet here. S and the heights given to hills, tiles, floorPlanks, garland and
// bush count up from the bottom edge, while helpers that take a bare cairo_t expect screen points
// with y down.
constexpr double kDeg = M_PI / 180;
constexpr const char* kRounded = "Comic Neue";

// Rectangles and points below are in design coordinates (y up); `S` flips them.
struct S {
    const Canvas& c;
    Pt p(double x, double y) const { return c.screen(x, y); }
    // Cairo wants the top left corner and a size, so the upper edge y1 gives the start. On a
    // canvas 768 high, rect(0, 296, 1024, 322) starts at screen y 446 and is 26 high. Pass the
    // lower y first, or the height turns negative.
    void rect(double x0, double y0, double x1, double y1) const {
        cairo_rectangle(c.cr(), x0, c.h() - y1, x1 - x0, y1 - y0);
    }
    void round(double x0, double y0, double x1, double y1, double r) const {
        roundRect(c.cr(), x0, c.h() - y1, x1 - x0, y1 - y0, r);
    }
};

void sky(Canvas& c, const Rgb& top, const Rgb& bottom) {
    cairo_rectangle(c.cr(), 0, 0, c.w(), c.h());
    fillVertical(c.cr(), 0, c.h(), top, bottom);
    // Drops any path still left, so the full-canvas rectangle cannot become part of the next
    // shape.
    cairo_new_path(c.cr());
}

// Takes screen coordinates, with s as the radius of the middle puff; the other puffs are placed
// and sized as fractions of it.
void cloud(cairo_t* cr, double x, double y, double s) {
    const double parts[][3] = {
        {0, 0, 1}, {-0.9, 0.25, 0.7}, {0.9, 0.25, 0.75}, {0.35, -0.45, 0.72}};
    // The first pass draws every puff 3 units larger in blue, the second draws them all in white
    // on top. The rim therefore shows only around the whole cloud; outlining puff by puff would
    // leave lines where they overlap.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& p : parts) {
            circle(cr, x + p[0] * s, y + p[1] * s, p[2] * s + (pass == 0 ? 3 : 0));
        }
        fillOnly(cr, pass == 0 ? Rgb::hex(0x9fc9e6) : ink::kWhite);
    }
}

// The rays reach out to 1.6 r, so the sun needs more room than its disc: with r = 50 they end 80
// from the centre.
void sun(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30 * kDeg;
        cairo_move_to(cr, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25);
        cairo_line_to(cr, x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6);
    }
    strokeOnly(cr, ink::kGold, 8);
    circle(cr, x, y, r);
    fillStroke(cr, ink::kYellow, ink::kGold, 5);
    circle(cr, x - r * 0.35, y + r * 0.05, r * 0.1);
    circle(cr, x + r * 0.35, y + r * 0.05, r * 0.1);
    fillOnly(cr, ink::kOutline);
    // cairo_arc joins its start to an existing current point with a line, so the path must be
    // empty before the mouth. With y down, 20 to 160 degrees is the lower part of the circle,
    // which makes a smile.
    cairo_new_path(cr);
    cairo_arc(cr, x, y + r * 0.15, r * 0.45, 20 * kDeg, 160 * kDeg);
    strokeOnly(cr, ink::kOutline, 4);
}

// height is where the back ridge's base line lies above the bottom edge. The waves rise at most 34
// above a base, so hills(c, 150) stays below 184.
void hills(Canvas& c, double height) {
    cairo_t* cr = c.cr();
    const Rgb greens[] = {Rgb::hex(0x8fdc6a), ink::kGrass};
    for (int k = 0; k < 2; ++k) {
        // The second ridge sits 40 lower and is drawn later, so it stands in front. The k * 2.0 in
        // the sine shifts its wave so the two crests do not run parallel.
        const double base = c.h() - height + k * 40;
        cairo_move_to(cr, 0, c.h());
        cairo_line_to(cr, 0, base);
        for (int i = 0; i <= 32; ++i) {
            const double x = c.w() * i / 32;
            cairo_line_to(cr, x, base - 24 * std::sin(i * 0.35 + k * 2.0) - 10 * std::sin(i * 0.9));
        }
        // Closing along the bottom edge turns the wavy line into an area that can be filled.
        cairo_line_to(cr, c.w(), c.h());
        cairo_close_path(cr);
        fillStroke(cr, greens[k], Rgb::hex(0x3f8f2f), 4);
    }
}

void floorPlanks(Canvas& c, double top, const Rgb& wood) {
    cairo_t* cr = c.cr();
    const double y0 = c.h() - top;
    cairo_rectangle(cr, 0, y0, c.w(), top);
    fillOnly(cr, wood);
    for (double y = y0 + 34; y < c.h(); y += 34) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, c.w(), y);
    }
    int row = 0;
    for (double y = y0; y < c.h(); y += 34, ++row) {
        // Odd rows start half a plank later, so joints never line up from one row to the next: 40,
        // 220, 400 in even rows and 130, 310, 490 in odd ones.
        for (double x = (row % 2) * 90 + 40; x < c.w(); x += 180) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 34);
        }
    }
    strokeOnly(cr, wood.darker(0.2), 3);
    // The floor's top edge comes last, so the thick outline lies over the plank joints that begin
    // on it.
    cairo_move_to(cr, 0, y0);
    cairo_line_to(cr, c.w(), y0);
    strokeOnly(cr, ink::kOutline, 5);
}

// Covers the wall from the top edge down to bottom, so a caller adding a floor has to give both
// the same height to avoid a gap.
void tiles(Canvas& c, double bottom, const Rgb& tile, double size) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.w(), c.h() - bottom);
    fillOnly(cr, tile);
    for (double x = size; x < c.w(); x += size) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, c.h() - bottom);
    }
    // Rows are counted upwards from the floor, so a cut row ends up at the ceiling. With 598 of
    // wall and tiles of 64 that is nine whole rows and a strip of 22.
    for (double y = c.h() - bottom - size; y > 0; y -= size) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, c.w(), y);
    }
    strokeOnly(cr, tile.darker(0.1), 3);
}

// y is the surface things stand on; the board hangs 14 below it and the brackets reach down to y -
// 44. Keep about 40 between x0 and x1 at the very least, as the brackets start 24 in from either
// end.
void shelf(const S& s, double x0, double x1, double y) {
    s.round(x0, y - 14, x1, y, 5);
    fillStroke(s.c.cr(), ink::kWood, ink::kOutline, 4);
    for (double x : {x0 + 24, x1 - 24}) {
        cairo_move_to(s.c.cr(), s.p(x, y - 14).x, s.p(x, y - 14).y);
        cairo_line_to(s.c.cr(), s.p(x + 16, y - 44).x, s.p(x + 16, y - 44).y);
    }
    strokeOnly(s.c.cr(), ink::kWoodDark, 6);
}

void flower(cairo_t* cr, double x, double y, double r, const Rgb& petal) {
    for (int i = 0; i < 5; ++i) {
        // Taking off 90 degrees points the first petal straight up, since angle 0 is to the right
        // and y grows downwards.
        const double a = (i * 72 - 90) * kDeg;
        circle(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.72);
        // Each petal is painted on its own, so its outline stays visible where it overlaps the one
        // before; the yellow centre then hides the inner ends.
        fillStroke(cr, petal, ink::kOutline, 2.5);
    }
    circle(cr, x, y, r * 0.6);
    fillStroke(cr, ink::kYellow, ink::kOutline, 2.5);
}

void bubbleDecor(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    fillOnly(cr, Rgb::hex(0xe8f8ff, 0.35));
    circle(cr, x, y, r);
    // The floor of 2 keeps the rim of small bubbles visible: r = 12 would give only 0.84, while r
    // = 40 gives 2.8.
    strokeOnly(cr, Rgb::hex(0x6fc1ec, 0.9), std::max(2.0, r * 0.07));
    cairo_new_path(cr);
    // With y down, 200 to 250 degrees lies at the upper left, where the highlight belongs. The
    // path is emptied first so no line leads into the arc.
    cairo_arc(cr, x, y, r * 0.7, 200 * kDeg, 250 * kDeg);
    strokeOnly(cr, ink::kWhite, std::max(2.0, r * 0.12));
}

// x is the middle of the cloth but y is its top edge, so a caller can hang it from a line by that
// point.
void miniCloth(cairo_t* cr, double x, double y, double size, const char* kind, const char* colour) {
    ClothStyle s = clothStyle(kind, colour, "plain");
    drawCloth(cr, Box{x - size / 2, y, size, size * 0.9}, s, 2.5);
}

// A string of little clothes across the top of a room.
void garland(Canvas& c, double y, int count) {
    cairo_t* cr = c.cr();
    const double sy = c.h() - y;
    cairo_move_to(cr, -10, sy - 10);
    cairo_curve_to(cr, c.w() * 0.3, sy + 24, c.w() * 0.7, sy + 24, c.w() + 10, sy - 10);
    strokeOnly(cr, ink::kOutline, 5);
    const char* kinds[] = {"tshirt", "sock", "dress", "shorts", "towel", "sock", "tshirt"};
    const char* colours[] = {"red", "blue", "purple", "green", "orange", "pink", "teal"};
    for (int i = 0; i < count; ++i) {
        // The half step centres each cloth in its own share of the width. With 9 clothes the first
        // hangs at 1/18 of the width and the last at 17/18.
        const double t = (i + 0.5) / count;
        const double x = c.w() * t;
        // A parabola stands in for the rope's curve: 4t(1 - t) is 0 at the ends and 1 in the
        // middle, so the sag there is 18. Less 6, the middle cloth starts at sy + 12, slightly
        // above the rope at sy + 15.5, so it looks pegged on. Change the curve's control points
        // and this has to follow.
        const double yy = sy + 24 * 0.75 * 4 * t * (1 - t) - 6;
        miniCloth(cr, x, yy, 42, kinds[i % 7], colours[i % 7]);
    }
}

void drawSplash(Canvas& c) {
    cairo_t* cr = c.cr();
    const S s{c};
    sky(c, Rgb::hex(0x6fc9ff), Rgb::hex(0xd7f3ff));
    for (int i = 0; i < 9; ++i) {
        bubbleDecor(cr, 60 + i * 117, 90 + (i % 3) * 60 + (i % 2) * 30, 18 + (i % 4) * 10);
    }
    hills(c, 110);
    // The shadow is the same panel 10 units lower, drawn first so only its lower edge shows.
    s.round(192, 300, 832, 640, 46);
    fillOnly(cr, Rgb::hex(0x000000, 0.15));
    s.round(192, 310, 832, 650, 46);
    fillStroke(cr, ink::kWhite, ink::kOutline, 6);
    // The maker's mark: a big leaf in a bubble.
    const Pt leaf = s.p(340, 480);
    circle(cr, leaf.x, leaf.y, 110);
    fillStroke(cr, Rgb::hex(0xd8f6cf), ink::kOutline, 5);
    {
        // The turn and shift must end with this block, because the shine and the text after it use
        // unrotated screen points.
        Saved sv(cr);
        cairo_translate(cr, leaf.x, leaf.y);
        cairo_rotate(cr, -35 * kDeg);
        ellipse(cr, 0, 0, 82, 44);
        fillStroke(cr, ink::kGrass, ink::kOutline, 5);
        // The midrib starts at -86, 4 beyond the leaf's edge at -82, which leaves a short stalk.
        cairo_move_to(cr, -86, 0);
        cairo_line_to(cr, 70, 0);
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, i * 24, 0);
            cairo_line_to(cr, i * 24 + 20, -26);
            cairo_move_to(cr, i * 24, 0);
            cairo_line_to(cr, i * 24 + 20, 26);
        }
        strokeOnly(cr, Rgb::hex(0x2f7f28), 4);
    }
    shine(cr, leaf.x, leaf.y, 110, 0.9);
    const Pt name = s.p(620, 530);
    const double size = fitText(cr, "Orlavo", kRounded, true, 330, 110);
    textPath(cr, "Orlavo", kRounded, true, size, name.x, name.y);
    fillStroke(cr, Rgb::hex(0x3a86f0), ink::kOutline, 5);
    const Pt sub = s.p(620, 420);
    textPath(cr, "presents Lintleaf", kRounded, true,
             fitText(cr, "presents Lintleaf", kRounded, true, 320, 48), sub.x, sub.y);
    fillOnly(cr, ink::kOutline);
}

void drawHome(Canvas& c) {
    cairo_t* cr = c.cr();
    const S s{c};
    tiles(c, 170, Rgb::hex(0xc6ecff), 64);
    floorPlanks(c, 170, Rgb::hex(0xf2c78e));
    garland(c, 730, 9);
    // A shelf of washing things on the right.
    shelf(s, 880, 1016, 420);
    const Pt b1 = s.p(915, 470);
    roundRect(cr, b1.x - 20, b1.y - 50, 40, 100, 12);
    fillStroke(cr, Rgb::hex(0xff6fae), ink::kOutline, 4);
    const Pt b2 = s.p(975, 455);
    roundRect(cr, b2.x - 24, b2.y - 35, 48, 70, 10);
    fillStroke(cr, Rgb::hex(0xffe066), ink::kOutline, 4);
    // The basin the foam sits on, and the tap that drips into it.
    const Pt pipe = s.p(0, 250);
    const Pt tap = s.p(138, 250);
    // The same bend is stroked twice, 26 wide in the outline colour and then 18 wide in metal,
    // leaving a rim of 4 on each side. Both copies must keep the same points.
    cairo_move_to(cr, pipe.x, pipe.y);
    cairo_line_to(cr, tap.x, tap.y);
    cairo_line_to(cr, tap.x, s.p(0, 200).y);
    strokeOnly(cr, ink::kOutline, 26);
    cairo_move_to(cr, pipe.x, pipe.y);
    cairo_line_to(cr, tap.x, tap.y);
    cairo_line_to(cr, tap.x, s.p(0, 200).y);
    strokeOnly(cr, ink::kMetal, 18);
    roundRect(cr, tap.x - 16, s.p(0, 205).y, 32, 14, 4);
    fillStroke(cr, ink::kMetal.darker(0.1), ink::kOutline, 4);
    circle(cr, s.p(100, 262).x, s.p(100, 262).y, 16);
    fillStroke(cr, Rgb::hex(0xf0433a), ink::kOutline, 4);
    const Pt basin = s.p(190, 142);
    // These are screen offsets, so adding 110 goes down: the rim is 330 wide and the bottom 260.
    roundedPolygon(cr,
                   {{basin.x - 165, basin.y},
                    {basin.x + 165, basin.y},
                    {basin.x + 130, basin.y + 110},
                    {basin.x - 130, basin.y + 110}},
                   20);
    fillStroke(cr, ink::kWood, ink::kOutline, 5);
    for (double x = -110; x <= 110; x += 55) {
        cairo_move_to(cr, basin.x + x, basin.y + 20);
        // Pulling the lower ends in by 0.85 makes the staves lean with the tapering sides; the
        // outermost goes from 110 to 93.5.
        cairo_line_to(cr, basin.x + x * 0.85, basin.y + 104);
    }
    strokeOnly(cr, ink::kWoodDark, 4);
    for (double y : {basin.y + 30, basin.y + 80}) {
        cairo_move_to(cr, basin.x - 150, y);
        cairo_line_to(cr, basin.x + 150, y);
    }
    strokeOnly(cr, Rgb::hex(0x8a96a8), 8);
    // The water comes last so that it covers the upper ends of the basin's straight front and
    // turns them into a round opening.
    ellipse(cr, basin.x, basin.y, 165, 34);
    fillStroke(cr, ink::kWater, ink::kOutline, 5);
}

void drawHomeBubbles(Canvas& c) {
    cairo_t* cr = c.cr();
    // Each entry is x, height above the bottom edge and radius. No backdrop is painted, so only
    // the bubbles themselves cover what lies beneath.
    const double spots[][3] = {{40, 420, 26},  {90, 560, 40},  {30, 690, 22},  {200, 700, 30},
                               {980, 620, 34}, {940, 500, 20}, {990, 360, 26}, {700, 720, 22},
                               {560, 40, 24},  {420, 60, 16},  {640, 90, 14},  {320, 740, 18},
                               {470, 715, 12}, {760, 40, 20}};
    for (const auto& b : spots) bubbleDecor(cr, b[0], c.h() - b[1], b[2]);
}

void drawLevel(Canvas& c) {
    cairo_t* cr = c.cr();
    sky(c, Rgb::hex(0x62c3ff), Rgb::hex(0xcfeeff));
    sun(cr, 110, 110, 50);
    cloud(cr, 330, 120, 34);
    cloud(cr, 760, 90, 40);
    cloud(cr, 930, 190, 28);
    for (int i = 0; i < 10; ++i) {
        bubbleDecor(cr, 40 + i * 105, c.h() - 200 - (i % 3) * 90, 12 + (i % 4) * 7);
    }
    hills(c, 150);
    for (int i = 0; i < 9; ++i) {
        const Rgb petals[] = {Rgb::hex(0xff6fae), ink::kWhite, Rgb::hex(0xffd23f)};
        flower(cr, 60 + i * 115, c.h() - 40 - (i % 2) * 30, 10, petals[i % 3]);
    }
}

void drawLaundry(Canvas& c) {
    cairo_t* cr = c.cr();
    const S s{c};
    // Striped wallpaper above a tiled floor.
    cairo_rectangle(cr, 0, 0, c.w(), c.h());
    fillOnly(cr, Rgb::hex(0xffe6c7));
    for (double x = 0; x < c.w(); x += 64) {
        cairo_rectangle(cr, x, 0, 28, c.h());
    }
    fillOnly(cr, Rgb::hex(0xfff0dc));
    const double floorTop = 300;
    const double fy = c.h() - floorTop;
    cairo_rectangle(cr, 0, fy, c.w(), floorTop);
    fillOnly(cr, Rgb::hex(0xbfe3f2));
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 12; ++col) {
            // Skipping every other cell and moving odd rows 45 left gives a staggered pattern: row
            // 0 has tiles at 0 and 180, row 1 at 45 and 225. Six rows of 50 fill the floor height
            // of 300 exactly, so changing one means changing the other.
            if ((row + col) % 2) continue;
            cairo_rectangle(cr, col * 90 - (row % 2) * 45, fy + row * 50, 90, 50);
        }
    }
    fillOnly(cr, Rgb::hex(0xd8eff8));
    // The skirting board spans 296 to 322 and so hides the seam between wall and floor at 300.
    s.rect(0, floorTop - 4, 1024, floorTop + 22);
    fillStroke(cr, ink::kWhite, ink::kOutline, 4);
    // A window with sky, high on the wall.
    s.round(160, 580, 340, 712, 14);
    fillStroke(cr, ink::kSky, ink::kOutline, 6);
    cloud(cr, s.p(210, 660).x, s.p(210, 660).y, 18);
    // The bars follow the cloud so that it appears behind them, and they stop 4 short of the frame
    // to leave its outline whole.
    s.rect(247, 584, 253, 708);
    s.rect(164, 643, 336, 649);
    fillOnly(cr, ink::kWhite);
    // The wall socket the machine's plug goes into.
    const Pt sock = s.p(423, 642);
    roundRect(cr, sock.x - 30, sock.y - 30, 60, 60, 12);
    fillStroke(cr, ink::kWhite, ink::kOutline, 4);
    circle(cr, sock.x, sock.y, 19);
    fillStroke(cr, Rgb::hex(0xe9eef5), ink::kOutline, 3);
    circle(cr, sock.x - 8, sock.y, 4);
    circle(cr, sock.x + 8, sock.y, 4);
    fillOnly(cr, ink::kOutline);
    // The shelf the two bottles stand on.
    shelf(s, 808, 1024, 430);
}

void drawHandWash(Canvas& c) {
    cairo_t* cr = c.cr();
    const S s{c};
    tiles(c, 270, Rgb::hex(0xc9f1e4), 72);
    const double fy = c.h() - 270;
    cairo_rectangle(cr, 0, fy, c.w(), 270);
    fillOnly(cr, Rgb::hex(0xe9dccb));
    for (double x = 0; x < c.w(); x += 128) {
        for (double y = fy; y < c.h(); y += 64) {
            // Each stone is 4 smaller than its 128 by 64 cell on every side, so the darker base
            // shows as joints 8 wide. Odd rows move by half a cell.
            roundRect(cr, x + (static_cast<int>((y - fy) / 64) % 2) * 64 + 4, y + 4, 120, 56, 10);
        }
    }
    fillOnly(cr, Rgb::hex(0xf1e7da));
    cairo_move_to(cr, 0, fy);
    cairo_line_to(cr, c.w(), fy);
    strokeOnly(cr, ink::kOutline, 5);
    // A round mat where the clothes wait, a shelf for the powder, the pipe to the tap.
    const Pt mat = s.p(290, 150);
    ellipse(cr, mat.x, mat.y, 150, 70);
    fillStroke(cr, Rgb::hex(0xffb3d1), ink::kOutline, 4);
    ellipse(cr, mat.x, mat.y, 122, 52);
    strokeOnly(cr, ink::kWhite.alpha(0.8), 5);
    shelf(s, 538, 678, 446);
    // The water pipe comes in through the wall on the right and ends in the hose's tap.
    s.round(976, 432, 1040, 456, 6);
    fillStroke(cr, ink::kMetal.darker(0.1), ink::kOutline, 4);
    s.round(962, 424, 982, 464, 6);
    fillStroke(cr, ink::kMetal, ink::kOutline, 4);
}

void drawBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    const S s{c};
    // The wooden washing board the cloth is laid on.
    s.round(330, 126, 782, 552, 40);
    fillOnly(cr, Rgb::hex(0x000000, 0.18));
    s.round(336, 136, 776, 556, 40);
    fillStroke(cr, Rgb::hex(0xe0a867), ink::kOutline, 6);
    s.round(356, 156, 756, 536, 30);
    fillStroke(cr, Rgb::hex(0xeab77a), ink::kWoodDark, 3);
    // The grooves run from 176 to 512 in thirteen lines, staying within the inner panel, which
    // spans 156 to 536.
    for (double y = 176; y < 530; y += 28) {
        cairo_move_to(cr, s.p(372, y).x, s.p(372, y).y);
        cairo_line_to(cr, s.p(740, y).x, s.p(740, y).y);
    }
    strokeOnly(cr, Rgb::hex(0xc98a4b), 5);
    // The shelf along the top where soap, brush and beater wait.
    s.round(110, 570, 900, 590, 8);
    fillStroke(cr, ink::kWood, ink::kOutline, 5);
}

void drawGarden(Canvas& c) {
    cairo_t* cr = c.cr();
    const S s{c};
    sky(c, Rgb::hex(0x5ec0ff), Rgb::hex(0xd4f1ff));
    sun(cr, s.p(960, 735).x, s.p(960, 735).y, 44);
    cloud(cr, s.p(250, 720).x, s.p(250, 720).y, 30);
    cloud(cr, s.p(640, 730).x, s.p(640, 730).y, 24);
    cloud(cr, s.p(820, 540).x, s.p(820, 540).y, 26);
    hills(c, 300);
    // A little fence across the lawn.
    for (double x = 20; x < 1024; x += 48) {
        roundedPolygon(
            cr, {s.p(x, 270), s.p(x + 30, 270), s.p(x + 30, 340), s.p(x + 15, 356), s.p(x, 340)},
            4);
    }
    fillStroke(cr, ink::kWhite, ink::kOutline, 3);
    s.rect(0, 296, 1024, 310);
    fillStroke(cr, ink::kWhite, ink::kOutline, 3);
    // The two posts the line is tied to.
    for (double x : {2.0, 1000.0}) {
        s.round(x, 0, x + 22, 668, 8);
        fillStroke(cr, ink::kWood, ink::kOutline, 4);
    }
}

// x and y are the lower left corner, with y counted upwards. The seed fixes every lump and flower,
// so the same arguments give the same bush on each run.
void bush(cairo_t* cr, const Canvas& c, double x, double y, double w, double h, bool shadow,
          int seed) {
    SeededRandom rnd(static_cast<std::uint64_t>(seed));
    // Wider bushes get more lumps: a width of 250 gives 5 + 2 = 7, and 180 gives 4 + 2 = 6.
    const int lumps = static_cast<int>(w / 45) + 2;
    for (int i = 0; i < lumps; ++i) {
        const double t = (i + 0.5) / lumps;
        const double r = h * rnd.range(0.45, 0.62);
        circle(cr, x + w * t, c.h() - (y + r * 0.6), r);
    }
    // The block fills the gaps between the lumps near the ground. It joins their path so that one
    // fill covers everything; separate fills would darken the see-through shadow wherever shapes
    // overlap.
    cairo_rectangle(cr, x, c.h() - y - h * 0.5, w, h * 0.5 + 2);
    if (shadow) {
        fillOnly(cr, Rgb::hex(0x1d4a1a, 0.35));
        // The lumps have already used their random numbers by now, so shadow and bush get the same
        // outline from the same seed. Any new draw for only one of them must come after this
        // point.
        return;
    }
    setColour(cr, Rgb::hex(0x4db33a));
    cairo_fill_preserve(cr);
    cairo_new_path(cr);
    const Rgb petals[] = {Rgb::hex(0xff6fae), ink::kWhite, Rgb::hex(0xffd23f), Rgb::hex(0xf0433a),
                          Rgb::hex(0x9b5de5)};
    for (int i = 0; i < lumps + 2; ++i) {
        // One draw at a time, so every compiler draws the same flowers.
        const double size = rnd.range(7, 11);
        const double up = rnd.range(0.25, 0.85);
        const double across = rnd.range(0.05, 0.95);
        flower(cr, x + w * across, c.h() - y - h * up, size, petals[i % 5]);
    }
}

void drawFlowers(Canvas& c, bool shadow) {
    cairo_t* cr = c.cr();
    // The shadow lies 8 to the right and 8 down. Sizes and seeds are shared between both pictures,
    // which keeps the shadow matched to its bush.
    const double d = shadow ? 8 : 0;
    bush(cr, c, -20 + d, -d, 250, 170, shadow, 3);
    bush(cr, c, 640 + d, -d, 180, 96, shadow, 5);
    bush(cr, c, 820 + d, -d, 220, 110, shadow, 7);
}

void drawIronRoom(Canvas& c) {
    cairo_t* cr = c.cr();
    const S s{c};
    cairo_rectangle(cr, 0, 0, c.w(), c.h());
    fillOnly(cr, Rgb::hex(0xeadcff));
    for (double y = 40; y < c.h(); y += 80) {
        for (double x = 40 + (static_cast<int>(y / 80) % 2) * 40; x < c.w(); x += 80) {
            starPath(cr, x, y, 8, 3.5, 5);
        }
    }
    fillOnly(cr, Rgb::hex(0xf7f0ff));
    floorPlanks(c, 120, Rgb::hex(0xe8b983));
    // The shelf for the spray and the rest plate for the iron.
    shelf(s, 250, 470, 520);
    s.round(540, 582, 760, 596, 6);
    fillStroke(cr, ink::kMetal, ink::kOutline, 4);
    // The ironing board: legs, then the padded top with its nose to the left.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, s.p(590 - side * 170, 180).x, s.p(0, 180).y);
        cairo_line_to(cr, s.p(590 + side * 190, 10).x, s.p(0, 10).y);
    }
    strokeOnly(cr, ink::kOutline, 16);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, s.p(590 - side * 170, 180).x, s.p(0, 180).y);
        cairo_line_to(cr, s.p(590 + side * 190, 10).x, s.p(0, 10).y);
    }
    strokeOnly(cr, ink::kMetal, 9);
    // Deep enough (y 112..398) for the tallest cloth lying at (575, 250).
    std::vector<Pt> top = {s.p(250, 255), s.p(330, 392), s.p(900, 398), s.p(928, 352),
                           s.p(928, 156), s.p(900, 112), s.p(330, 118)};
    // The shadow repeats the points of top, each 14 lower. Move a corner in one list and the other
    // needs the same change.
    roundedPolygon(cr,
                   {s.p(250, 241), s.p(330, 378), s.p(900, 384), s.p(928, 338), s.p(928, 142),
                    s.p(900, 98), s.p(330, 104)},
                   40);
    fillOnly(cr, Rgb::hex(0x000000, 0.2));
    roundedPolygon(cr, top, 40);
    setColour(cr, Rgb::hex(0x8fd0ff));
    cairo_fill_preserve(cr);
    {
        Saved sv(cr);
        // The clip trims stars that would hang over the board's edge. It lasts until sv restores
        // the context, and the board's path is dropped so it is not filled along with the stars.
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        for (double x = 300; x < 930; x += 52) {
            for (double y = 130; y < 398; y += 46) {
                starPath(cr, s.p(x + (static_cast<int>(y) % 2) * 26, y).x, s.p(0, y).y, 9, 4, 5);
            }
        }
        fillOnly(cr, ink::kWhite.alpha(0.7));
    }
    // The outline is drawn after the clip has ended; inside it, the outer half of the 6 wide
    // stroke would be cut off.
    roundedPolygon(cr, top, 40);
    strokeOnly(cr, ink::kOutline, 6);
}

}  // namespace

// Params: which=splash|home|homebubbles|level|laundry|handwash|board|garden|flowers|
// flowershadow|ironroom|dim.
void paintScene(Canvas& c, const PaintJob& job) {
    const std::string which = job.text("which");
    if (which == "splash") {
        drawSplash(c);
    } else if (which == "home") {
        drawHome(c);
    } else if (which == "homebubbles") {
        drawHomeBubbles(c);
    } else if (which == "level") {
        drawLevel(c);
    } else if (which == "laundry") {
        drawLaundry(c);
    } else if (which == "handwash") {
        drawHandWash(c);
    } else if (which == "board") {
        drawBoard(c);
    } else if (which == "garden") {
        drawGarden(c);
    } else if (which == "flowers" || which == "flowershadow") {
        drawFlowers(c, which == "flowershadow");
    } else if (which == "ironroom") {
        drawIronRoom(c);
    } else if (which == "dim") {
        cairo_rectangle(c.cr(), 0, 0, c.w(), c.h());
        fillOnly(c.cr(), Rgb::hex(0x5a5a66, 0.6));
    } else {
        throw std::runtime_error("scene: unknown which=" + which);
    }
}

}  // namespace assetgen
