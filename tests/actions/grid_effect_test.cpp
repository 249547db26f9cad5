// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "scenekit/actions/actions.h"
#include "scenekit/base/random.h"
#include "scenekit/nodes/grid.h"
#include "tests/actions/action_fixture.h"

using namespace scenekit;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Effects driven by hand at chosen progress values, on a 100 × 100 node.
class GridEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = Node::create();
        node->setContentSize({100, 100});
    }

    // Returns the concrete type so that a test can call members such as destinations() or order().
    // The fixture holds one action at a time: the next start drops its reference to this one, so
    // don't use an earlier pointer after that.
    template <class A>
    A* start(A* action) {
        held = action;
        action->startWithTarget(node.get());
        return action;
    }
    // The cast gives null when the grid is of the other kind, so use the accessor that fits the
    // effect started last: vertices() for bent surfaces, tiles() for effects that move separate
    // tiles.
    Grid3D* vertices() const { return dynamic_cast<Grid3D*>(node->grid()); }
    TiledGrid3D* tiles() const { return dynamic_cast<TiledGrid3D*>(node->grid()); }

    static void expectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }
    // Both checks compare exactly. A tile that has only shrunk is neither off nor whole, so a
    // false isWhole does not mean that the tile is gone.
    bool isOff(int x, int y) const { return tiles()->tile(x, y) == Quad3(); }
    bool isWhole(int x, int y) const { return tiles()->tile(x, y) == tiles()->originalTile(x, y); }

    // Declared before the node and the action, so it is destroyed after them and its services
    // outlast both.
    Director director;  // the engine's services, nothing running
    RefPtr<Node> node;
    RefPtr<Action> held;
};

}  // namespace

TEST_F(GridEffectTest, VertexEffectsAtKnownPoints) {
    // Waves3D: at 1/8 of two waves the phase is π/2.
    start(Waves3D::create(1, {4, 4}, 2, 10))->update(0.125f);
    // sin(π/2 + a) = cos(a), and a is 0.01 × (x + y): 0.5 at (25, 25) and 0 at the origin, which
    // therefore stands at the full 10.
    expectNear(vertices()->vertex(1, 1), {25, 25, std::cos(0.5f) * 10});
    expectNear(vertices()->vertex(0, 0), {0, 0, 10});

    // Ripple3D: full height at the centre, nothing outside the radius.
    start(Ripple3D::create(1, {4, 4}, {50, 50}, 50, 1, 10))->update(0.25f);
    // The phase here is again π/2, plus 0.1 for each unit inside the radius: 50 × 0.1 = 5 at the
    // centre and 25 × 0.1 = 2.5 halfway out. The corner is about 70.7 away, beyond the radius of
    // 50.
    expectNear(vertices()->vertex(2, 2), {50, 50, std::cos(5.0f) * 10});
    expectNear(vertices()->vertex(0, 0), {0, 0, 0});
    const float fade = 0.25f;  // ((50 − 25) / 50)²
    expectNear(vertices()->vertex(1, 2), {25, 50, std::cos(2.5f) * 10 * fade});

    // Lens3D: a bulge that falls off from the centre; the centre point itself stays flat.
    start(Lens3D::create(1, {4, 4}, {50, 50}, 50))->update(0.5f);
    // Half the radius from the centre the height is 0.5^0.7 × 50 × 0.7, about 21.5; x and y keep
    // their places.
    expectNear(vertices()->vertex(1, 2), {25, 50, std::pow(0.5f, 0.7f) * 50 * 0.7f});
    expectNear(vertices()->vertex(0, 0), {0, 0, 0});
    expectNear(vertices()->vertex(2, 2), {50, 50, 0});

    // Liquid: the border stays, the inside sways.
    start(Liquid::create(1, {4, 4}, 2, 10))->update(0.125f);
    expectNear(vertices()->vertex(0, 2), {0, 50, 0});
    expectNear(vertices()->vertex(4, 4), {100, 100, 0});
    expectNear(vertices()->vertex(1, 1), {25 + std::cos(0.25f) * 10, 25 + std::cos(0.25f) * 10, 0});

    // Waves: vertical sways x by y, horizontal sways y by x.
    start(Waves::create(1, {4, 4}, 2, 10, false, true))->update(0.125f);
    expectNear(vertices()->vertex(1, 2), {25 + std::cos(0.5f) * 10, 50, 0});
    start(Waves::create(1, {4, 4}, 2, 10, true, false))->update(0.125f);
    expectNear(vertices()->vertex(1, 2), {25, 50 + std::cos(0.25f) * 10, 0});
}

// Twirl turns each vertex about the centre by an angle growing with its distance (in cells)
// from the middle of the grid; distances to the centre do not change.
TEST_F(GridEffectTest, TwirlTurnsAboutTheCentre) {
    auto* twirl = start(Twirl::create(1, {4, 4}, {50, 50}, 1, 5));
    twirl->update(0);
    expectNear(vertices()->vertex(0, 2), {0, 50, 0});
    twirl->update(0.25f);  // swing −1: a = −(cells from the middle) × 0.5
    expectNear(vertices()->vertex(2, 2), {50, 50, 0});
    // Two cells from the middle makes a turn of 1 radian, which takes (0, 50) to about (23.0,
    // 7.9).
    expectNear(vertices()->vertex(0, 2), {50 - 50 * std::cos(1.0f), 50 - 50 * std::sin(1.0f), 0});
    for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y) {
            const Vec3 o = vertices()->originalVertex(x, y), v = vertices()->vertex(x, y);
            EXPECT_NEAR(std::hypot(v.x - 50, v.y - 50), std::hypot(o.x - 50, o.y - 50), 1e-3f);
        }
}

TEST_F(GridEffectTest, FlipsTurnThePictureOver) {
    auto* flip = start(FlipX3D::create(1));
    flip->update(0);
    expectNear(vertices()->vertex(0, 0), {0, 0, 0});
    flip->update(0.5f);  // edges a third of the way in, leaning a quarter width forward
    // dx is about 29.3. The left edge comes forward by 25 while the right edge goes back by 25;
    // both are flat again at progress 1, with the corners exchanged.
    const float dx = 100 - 100 * std::cos(kPi / 4);
    expectNear(vertices()->vertex(0, 1), {dx, 100, 25});
    expectNear(vertices()->vertex(1, 0), {100 - dx, 0, -25});
    flip->update(1);
    expectNear(vertices()->vertex(0, 0), {100, 0, 0});
    expectNear(vertices()->vertex(1, 1), {0, 100, 0});

    auto* flipY = start(FlipY3D::create(1));
    flipY->update(1);
    expectNear(vertices()->vertex(0, 0), {0, 100, 0});
    expectNear(vertices()->vertex(1, 1), {100, 0, 0});
}

TEST_F(GridEffectTest, PageTurnStartsFlatAndEndsRolledUp) {
    auto* turn = start(PageTurn3D::create(1, {8, 8}));
    turn->update(0);
    for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 8; ++y) {
            const Vec3 o = vertices()->originalVertex(x, y);
            expectNear(vertices()->vertex(x, y), {o.x, o.y, 0.5f});  // just above the page below
        }
    turn->update(0.5f);
    EXPECT_LT(vertices()->vertex(8, 0).x, 100);  // the corner has lifted off
    EXPECT_GT(vertices()->vertex(8, 0).z, 0.5f);
    turn->update(1);
    for (const Vec3& v : vertices()->vertices()) {
        // At the end x must be exactly 0 for every vertex, while y only has to be a real number,
        // neither infinite nor NaN.
        EXPECT_TRUE(std::isfinite(v.y));
        EXPECT_EQ(v.x, 0);
    }
}

TEST_F(GridEffectTest, ShakesStayWithinTheirRange) {
    seedRandom(3);
    start(Shaky3D::create(1, {4, 4}, 3, false))->update(0.5f);
    for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y) {
            const Vec3 o = vertices()->originalVertex(x, y), v = vertices()->vertex(x, y);
            // The range is half open and the offsets are whole numbers, so a range of 3 allows −3
            // to 2. Cell corners at multiples of 25 are exact in float, which is why the
            // differences can be compared without a tolerance.
            EXPECT_GE(v.x - o.x, -3);
            EXPECT_LT(v.x - o.x, 3);
            EXPECT_EQ(v.x - o.x, std::round(v.x - o.x));
            EXPECT_EQ(v.z, 0);
        }

    // Shattered tiles jump once and then hold still.
    auto* shatter = start(ShatteredTiles3D::create(1, {3, 3}, 5, true));
    shatter->update(0.1f);
    // This is a copy, not a reference, so the later update cannot change it. The check below makes
    // sure the tiles did jump; otherwise holding still would prove nothing.
    const auto first = tiles()->tiles();
    EXPECT_NE(first, tiles()->originalTiles());
    shatter->update(0.7f);
    EXPECT_EQ(tiles()->tiles(), first);

    // The game's one random source replays a shake exactly.
    seedRandom(11);
    start(ShakyTiles3D::create(1, {3, 3}, 4, true))->update(0.5f);
    const auto shaken = tiles()->tiles();
    // Reseeding comes before create, so the replay holds whether the effect draws its numbers on
    // creation, on start or during update.
    seedRandom(11);
    start(ShakyTiles3D::create(1, {3, 3}, 4, true))->update(0.5f);
    EXPECT_EQ(tiles()->tiles(), shaken);
}

// Seeded orders replay exactly; a shuffle is a permutation that ends with every tile on its
// destination cell.
TEST_F(GridEffectTest, SeededShufflesReplayTheSameOrder) {
    auto* shuffle = start(ShuffleTiles::create(1, {4, 3}, 42));
    const std::vector<int> order = shuffle->destinations();
    // A duplicate destination would make the set smaller than 12.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 12u);
    shuffle->update(0);
    EXPECT_EQ(tiles()->tiles(), tiles()->originalTiles());
    shuffle->update(1);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) {
            // Tiles are numbered column by column with 3 rows each: tile (2, 1) is 2 × 3 + 1 = 7,
            // and 7 / 3 and 7 % 3 give back (2, 1).
            const int to = order[static_cast<std::size_t>(x * 3 + y)];
            const Quad3 q = tiles()->tile(x, y), dest = tiles()->originalTile(to / 3, to % 3);
            expectNear(q.bl, dest.bl);
            expectNear(q.tr, dest.tr);
        }
    EXPECT_EQ(start(ShuffleTiles::create(1, {4, 3}, 42))->destinations(), order);
    EXPECT_NE(start(ShuffleTiles::create(1, {4, 3}, 43))->destinations(), order);

    auto* off = start(TurnOffTiles::create(1, {4, 3}, 42));
    const std::vector<int> offOrder = off->order();
    EXPECT_EQ(start(TurnOffTiles::create(1, {4, 3}, 42))->order(), offOrder);
    // The line above started another effect on the same node, so this one is created again before
    // its progress is set.
    off = start(TurnOffTiles::create(1, {4, 3}, 42));
    off->update(0.5f);
    int offCount = 0;
    for (int i = 0; i < 12; ++i) {
        const int tile = offOrder[static_cast<std::size_t>(i)];
        const bool isTileOff = isOff(tile / 3, tile % 3);
        // At half time 12 × 0.5 = 6 tiles are off, and they must be the first six in the order,
        // not just any six.
        EXPECT_EQ(isTileOff, i < 6) << "tile " << i << " in the order";
        offCount += isTileOff;
    }
    EXPECT_EQ(offCount, 6);
    off->update(1);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_TRUE(isOff(x, y));
}

// Fading fronts: at half time on a 4 × 4 grid the front is 4 cells along.
TEST_F(GridEffectTest, FadeOutTilesFollowTheirFront) {
    auto* tr = start(FadeOutTRTiles::create(1, {4, 4}));
    // At progress 0 the front has not moved, so a plain (x + y) / front would be 0 / 0 for this
    // tile; it has to come out whole.
    tr->update(0);
    EXPECT_TRUE(isWhole(0, 0));
    tr->update(0.5f);
    EXPECT_TRUE(isOff(0, 0));
    EXPECT_TRUE(isWhole(3, 3));
    // The coverage is 1/64, so each edge moves in by almost the whole half tile, 12.5 × 63 / 64 ≈
    // 12.3, leaving a square about 0.39 wide in the middle.
    const float inset = 12.5f * (1 - 1.0f / 64);  // tile (1, 1): coverage (2 / 4)^6
    expectNear(tiles()->tile(1, 1).bl, {25 + inset, 25 + inset, 0});
    expectNear(tiles()->tile(1, 1).tr, {50 - inset, 50 - inset, 0});

    auto* bl = start(FadeOutBLTiles::create(1, {4, 4}));
    bl->update(0.5f);
    EXPECT_TRUE(isWhole(0, 0));
    EXPECT_TRUE(isWhole(1, 1));
    EXPECT_FALSE(isWhole(3, 3));
    bl->update(1);
    EXPECT_TRUE(isOff(3, 3));
    // The corner the front moves towards is still whole at progress 1.
    EXPECT_TRUE(isWhole(0, 0));

    auto* up = start(FadeOutUpTiles::create(1, {4, 4}));
    up->update(0.5f);
    EXPECT_TRUE(isOff(2, 0));
    EXPECT_TRUE(isWhole(2, 3));
    // Only rows count here, so at half time the front is 2 rows up, and row 1 has half of that.
    // The left edge stays at exactly 50 while the bottom rises to about 37.3.
    const Quad3 q = tiles()->tile(2, 1);  // (1 / 2)^6: squashed vertically only
    EXPECT_EQ(q.bl.x, 50);
    EXPECT_NEAR(q.bl.y, 25 + 12.5f * (1 - 1.0f / 64), 1e-3f);

    auto* down = start(FadeOutDownTiles::create(1, {4, 4}));
    down->update(0.5f);
    EXPECT_TRUE(isWhole(2, 0));
    EXPECT_FALSE(isWhole(2, 3));
}

TEST_F(GridEffectTest, TileMotions) {
    start(JumpTiles3D::create(1, {4, 4}, 1, 10))->update(0.125f);
    // One jump at 1/8 is a phase of π/4, so the tiles are at about ±7.07, with neighbours moving
    // in opposite directions.
    EXPECT_NEAR(tiles()->tile(0, 0).tr.z, 10 * std::sin(kPi / 4), 1e-3f);
    EXPECT_NEAR(tiles()->tile(1, 0).bl.z, -10 * std::sin(kPi / 4), 1e-3f);

    start(WavesTiles3D::create(1, {4, 4}, 1, 10))->update(0.25f);
    const Quad3 w = tiles()->tile(1, 2);  // bl at (25, 50)
    // The height comes from the tile's bottom-left corner, 0.01 × (25 + 50) = 0.75, and the whole
    // tile shares it, so it rises without tilting.
    EXPECT_NEAR(w.bl.z, 10 * std::cos(0.75f), 1e-3f);
    EXPECT_EQ(w.bl.z, w.tr.z);
    EXPECT_EQ(w.br.x, 50);

    // The size is set before the start, so the new grid covers 300 × 90. Half time moves the rows
    // by 300 × 0.5 = 150, alternately left and right: row 1 starts at x = 150 and row 2 ends at
    // 300 − 150.
    node->setContentSize({300, 90});
    start(SplitRows::create(1, 3))->update(0.5f);
    EXPECT_EQ(tiles()->gridSize(), (GridSize{1, 3}));
    EXPECT_EQ(tiles()->tile(0, 0).bl, Vec3(-150, 0, 0));
    EXPECT_EQ(tiles()->tile(0, 1).bl, Vec3(150, 30, 0));
    EXPECT_EQ(tiles()->tile(0, 2).tr, Vec3(150, 90, 0));
    // At progress 1 the columns, each 100 wide, have moved by the full height of 90: column 0 down
    // to −90, and column 1 up, so its top is at 90 + 90 = 180.
    start(SplitCols::create(1, 3))->update(1);
    EXPECT_EQ(tiles()->tile(0, 0).bl, Vec3(0, -90, 0));
    EXPECT_EQ(tiles()->tile(1, 0).tr, Vec3(200, 180, 0));
}
