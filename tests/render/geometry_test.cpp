// SPDX-License-Identifier: MIT
// The renderer's own geometry, which needs no GPU: packing images into atlas pages and the
// sector a clock wipe shows.
#include <gtest/gtest.h>

#include <cmath>

#include "scenekit/render/atlas_packer.h"
#include "scenekit/render/sector_fan.h"

namespace rendertest {
namespace {

using namespace scenekit;

bool overlap(const AtlasSlot& a, const AtlasSlot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(AtlasPacker, PacksWithoutOverlapInsideThePageUntilFull) {
    AtlasPacker packer(256, 256);
    std::vector<AtlasSlot> slots;
    for (int i = 0;; ++i) {
        const int w = 20 + i * 7 % 40, h = 10 + i * 11 % 30;
        const auto slot = packer.insert(w, h);
        if (!slot) break;
        EXPECT_EQ(slot->width, w);
        EXPECT_EQ(slot->height, h);
        EXPECT_GE(slot->x, 0);
        EXPECT_GE(slot->y, 0);
        EXPECT_LE(slot->x + w, 256);
        EXPECT_LE(slot->y + h, 256);
        for (const AtlasSlot& other : slots) EXPECT_FALSE(overlap(*slot, other));
        slots.push_back(*slot);
    }
    int area = 0;
    for (const AtlasSlot& s : slots) area += s.width * s.height;
    EXPECT_GT(area, 256 * 256 / 2);  // shelves waste some, not most
}

TEST(AtlasPacker, PicksTheShelfThatWastesLeastAndRejectsWhatCannotFit) {
    AtlasPacker packer(100, 100);
    EXPECT_EQ(packer.insert(50, 40), (AtlasSlot{0, 0, 50, 40}));
    EXPECT_EQ(packer.insert(50, 10), (AtlasSlot{50, 0, 50, 10}));  // the first shelf has room
    EXPECT_EQ(packer.insert(30, 10), (AtlasSlot{0, 40, 30, 10}));  // it is full: a new shelf
    EXPECT_EQ(packer.insert(30, 8), (AtlasSlot{30, 40, 30, 8}));   // the low shelf fits best
    EXPECT_EQ(packer.insert(101, 1), std::nullopt);
    EXPECT_EQ(packer.insert(10, 60), std::nullopt);  // 50 rows are left
    EXPECT_EQ(packer.insert(0, 5), std::nullopt);
    packer.clear();
    EXPECT_EQ(packer.insert(100, 100), (AtlasSlot{0, 0, 100, 100}));
}

// A removed rectangle's room takes the next that fits: gaps join, a gap at a shelf's end gives
// the end back, empty shelves next to each other become one that is cut to what comes, and an
// empty shelf on top goes back to the page.
TEST(AtlasPacker, RoomOfRemovedRectanglesIsUsedAgain) {
    AtlasPacker packer(100, 100);
    packer.insert(40, 30);
    const AtlasSlot b = *packer.insert(40, 30), c = *packer.insert(20, 30);
    const AtlasSlot d = *packer.insert(50, 20);
    packer.remove(b);
    EXPECT_EQ(packer.insert(30, 25), (AtlasSlot{40, 0, 30, 25})) << "the gap b left";
    packer.remove(c);  // joins the rest of b's gap, at the shelf's end
    EXPECT_EQ(packer.insert(30, 30), (AtlasSlot{70, 0, 30, 30}));
    packer.remove(d);
    EXPECT_EQ(packer.usedHeight(), 30);

    AtlasPacker shelves(100, 100);
    shelves.insert(100, 20);
    const AtlasSlot q = *shelves.insert(100, 20), r = *shelves.insert(100, 20);
    const AtlasSlot top = *shelves.insert(100, 10);
    shelves.remove(q);
    shelves.remove(r);
    EXPECT_EQ(shelves.insert(50, 35), (AtlasSlot{0, 20, 50, 35})) << "two empty shelves as one";
    EXPECT_EQ(shelves.insert(50, 5), (AtlasSlot{50, 20, 50, 5})) << "a shelf in use first";
    EXPECT_EQ(shelves.insert(100, 5), (AtlasSlot{0, 55, 100, 5})) << "what the cut left";
    shelves.remove(top);
    EXPECT_EQ(shelves.usedHeight(), 60);
}

// Rectangles that come and go in any order never overlap and stay on the page; once all are
// gone the page is empty again.
TEST(AtlasPacker, RectanglesComingAndGoingNeverOverlap) {
    AtlasPacker packer(128, 128);
    std::vector<AtlasSlot> slots;
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 2000; ++step) {
        if (!slots.empty() && next(3) == 0) {
            const std::size_t i = next(static_cast<unsigned>(slots.size()));
            packer.remove(slots[i]);
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const auto slot =
            packer.insert(4 + static_cast<int>(next(40)), 4 + static_cast<int>(next(40)));
        if (!slot) continue;
        ASSERT_LE(slot->x + slot->width, 128);
        ASSERT_LE(slot->y + slot->height, 128);
        for (const AtlasSlot& other : slots) ASSERT_FALSE(overlap(*slot, other)) << step;
        slots.push_back(*slot);
    }
    for (const AtlasSlot& slot : slots) packer.remove(slot);
    EXPECT_EQ(packer.usedHeight(), 0);
    EXPECT_EQ(packer.insert(128, 128), (AtlasSlot{0, 0, 128, 128}));
}

float fanArea(const std::vector<Vec2>& fan) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += (a.x * b.y - a.y * b.x) / 2;
    }
    return std::abs(area);
}

TEST(SectorFan, CoversTheSweptShareOfTheRectangle) {
    const Rect square(0, 0, 100, 100);
    struct Case {
        Vec2 centre;
        float start, span, area;
    } cases[] = {
        {{50, 50}, 0, 90, 2500},      {{50, 50}, 0, 180, 5000},  {{50, 50}, 270, 180, 5000},
        {{50, 50}, 45, 90, 2500},     {{50, 50}, 0, 360, 10000}, {{50, 50}, 10, 400, 10000},
        {{0, 0}, 0, 90, 10000},       {{0, 0}, 0, 45, 5000},     {{50, 50}, 0, 0, 0},
        {{100, 50}, 180, 180, 10000},
    };
    for (const Case& c : cases) {
        const auto fan = sectorFan(square, c.centre, c.start, c.span);
        EXPECT_NEAR(fanArea(fan), c.area, 1) << c.start << " + " << c.span;
        for (const Vec2& p : fan) EXPECT_TRUE(square.containsPoint(p));
    }
    // The hand starts at 12 o'clock and turns clockwise: the first quarter is the upper right.
    const auto quarter = sectorFan(square, {50, 50}, 0, 90);
    ASSERT_FALSE(quarter.empty());
    for (const Vec2& p : quarter) {
        EXPECT_GE(p.x, 50);
        EXPECT_GE(p.y, 50);
    }
}

}  // namespace
}  // namespace rendertest
