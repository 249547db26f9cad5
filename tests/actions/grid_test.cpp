// SPDX-License-Identifier: MIT
#include <cmath>

#include "scenekit/actions/actions.h"
#include "scenekit/nodes/grid.h"
#include "tests/actions/action_fixture.h"

using namespace scenekit;

namespace {

void expectVec3Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Grids made outside a running director: the frame's pool is drained by hand at the end.
class Grid : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

}  // namespace

TEST_F(Grid, VertexGridCoversTheAreaInEqualCells) {
    RefPtr<Grid3D> grid = Grid3D::create({4, 3}, {200, 150});
    EXPECT_FALSE(grid->isTiled());
    EXPECT_EQ(grid->vertices().size(), 20u);
    EXPECT_EQ(grid->step(), Vec2(50, 50));
    EXPECT_EQ(grid->vertex(0, 0), Vec3(0, 0, 0));
    EXPECT_EQ(grid->vertex(2, 1), Vec3(100, 50, 0));
    EXPECT_EQ(grid->vertex(4, 3), Vec3(200, 150, 0));
    EXPECT_EQ(grid->vertices()[static_cast<std::size_t>(2 * 4 + 1)],
              Vec3(100, 50, 0));            // x·(rows+1)+y
    EXPECT_EQ(grid->vertex(5, 0), Vec3());  // outside: the origin, and not written
    grid->setVertex(-1, 0, {9, 9, 9});
    EXPECT_EQ(grid->texCoordOfVertex(2, 1), Vec2(0.5f, 1.0f / 3));

    // Two counter-clockwise triangles a cell.
    const auto indices = grid->triangleIndices();
    ASSERT_EQ(indices.size(), 4u * 3 * 6);
    EXPECT_EQ(std::vector<std::uint32_t>(indices.begin(), indices.begin() + 6),
              (std::vector<std::uint32_t>{0, 4, 1, 4, 5, 1}));

    // Moving a vertex leaves the original; reset and reuse go back and forth between them.
    grid->setVertex(1, 1, {60, 40, 7});
    EXPECT_EQ(grid->originalVertex(1, 1), Vec3(50, 50, 0));
    grid->reuse();  // not marked for reuse: nothing happens
    EXPECT_EQ(grid->originalVertex(1, 1), Vec3(50, 50, 0));
    grid->setReuseGrid(1);
    grid->reuse();
    EXPECT_EQ(grid->originalVertex(1, 1), Vec3(60, 40, 7));
    EXPECT_EQ(grid->reuseGrid(), 0);
    grid->setVertex(1, 1, {0, 0, 0});
    grid->reset();
    EXPECT_EQ(grid->vertex(1, 1), Vec3(60, 40, 7));
}

TEST_F(Grid, TiledGridHasIndependentQuads) {
    RefPtr<TiledGrid3D> grid = TiledGrid3D::create({4, 3}, {200, 150});
    EXPECT_TRUE(grid->isTiled());
    EXPECT_EQ(grid->tiles().size(), 12u);
    const Quad3 q = grid->tile(1, 2);
    EXPECT_EQ(q.bl, Vec3(50, 100, 0));
    EXPECT_EQ(q.br, Vec3(100, 100, 0));
    EXPECT_EQ(q.tl, Vec3(50, 150, 0));
    EXPECT_EQ(q.tr, Vec3(100, 150, 0));
    EXPECT_EQ(grid->tiles()[static_cast<std::size_t>(1 * 3 + 2)], q);  // x·rows+y
    EXPECT_EQ(grid->tile(4, 0), Quad3());

    // A moved tile keeps showing its own piece of the picture.
    grid->setTile(1, 2, Quad3());
    const auto uv = grid->texCoordsOfTile(1, 2);
    EXPECT_EQ(uv[0], Vec2(0.25f, 2.0f / 3));
    EXPECT_EQ(uv[3], Vec2(0.5f, 1.0f));
}

TEST_F(Grid, OutOfRangeSizesAreCutDownAndLogged) {
    LogLines log;
    const struct {
        GridSize asked, built;
    } cases[] = {
        {{0, 3}, {1, 3}},
        {{-5, -5}, {1, 1}},
        {{100000, 2}, {GridBase::kMaxCells, 2}},
        {{7, 9}, {7, 9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grid3D::create(c.asked, {100, 100})->gridSize(), c.built);
        EXPECT_EQ(TiledGrid3D::create(c.asked, {100, 100})->gridSize(), c.built);
    }
    EXPECT_EQ(log.lines.size(), 8u);  // one line an axis cut down
}

using GridActionTest = ActionTest;

// After its end an effect's last frame stays on the node until StopGrid; cut short, the grid goes.
TEST_F(GridActionTest, GridOutlivesTheEffectUntilStopGrid) {
    Node* node = addNode();
    node->setContentSize({100, 100});
    node->runAction(Waves3D::create(0.5f, {4, 4}, 2, 10));
    tick();
    auto* grid = dynamic_cast<Grid3D*>(node->grid());
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isActive());
    EXPECT_EQ(grid->area(), Size(100, 100));
    tick(30);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_TRUE(grid->isActive());
    // The last frame: two whole waves on, the phase is back to the start.
    expectVec3Near(grid->vertex(1, 1), {25, 25, std::sin(0.5f) * 10});
    node->runAction(StopGrid::create());
    tick();
    EXPECT_FALSE(grid->isActive());

    // Stopped half way: the grid is switched off.
    node->runAction(Twirl::create(1, {4, 4}, {50, 50}, 1, 2))->setTag(1);
    tick(10);
    ASSERT_TRUE(node->grid()->isActive());
    node->stopActionByTag(1);
    EXPECT_FALSE(node->grid()->isActive());

    // A sequence ending with StopGrid, and a node without a size (the window's area).
    Node* bare = addNode();
    bare->runAction(
        Sequence::create(ShakyTiles3D::create(0.1f, {2, 2}, 3, false), StopGrid::create()));
    tick();
    ASSERT_NE(bare->grid(), nullptr);
    EXPECT_TRUE(bare->grid()->isTiled());
    EXPECT_EQ(bare->grid()->area(), Size(1024, 768));
    tick(6);
    EXPECT_FALSE(bare->grid()->isActive());
}

// Reuse: the next effect starts from the last frame, here turning a flipped picture back.
TEST_F(GridActionTest, ReusedGridCarriesOnFromTheLastFrame) {
    Node* node = addNode();
    node->setContentSize({80, 60});
    node->runAction(
        Sequence::create({FlipX3D::create(0.5f), ReuseGrid::create(1), FlipX3D::create(0.5f)}));
    tick(31);
    auto* grid = dynamic_cast<Grid3D*>(node->grid());
    ASSERT_NE(grid, nullptr);
    expectVec3Near(grid->vertex(0, 0), {80, 0, 0});  // mirrored
    expectVec3Near(grid->vertex(1, 1), {0, 60, 0});
    tick(30);
    EXPECT_EQ(node->grid(), grid);  // the same grid, carried on
    expectVec3Near(grid->vertex(0, 0), {0, 0, 0});
    expectVec3Near(grid->vertex(1, 1), {80, 60, 0});
    EXPECT_EQ(grid->reuseGrid(), 0);

    // Without reuse the next effect gets a fresh grid and the old one is switched off.
    node->runAction(FlipY3D::create(0.5f));
    tick();
    EXPECT_NE(node->grid(), grid);
    EXPECT_TRUE(node->grid()->isActive());
}

TEST_F(GridActionTest, ReuseThatDoesNotFitStartsANewGrid) {
    LogLines log;
    Node* node = addNode();
    node->setContentSize({100, 100});
    node->runAction(Sequence::create({Waves3D::create(0.1f, {4, 4}, 1, 5), ReuseGrid::create(1),
                                      TurnOffTiles::create(0.1f, {4, 4}, 7)}));
    tick(14);
    EXPECT_TRUE(node->grid()->isTiled());
    EXPECT_TRUE(log.contains("does not fit"));
}
