// SPDX-License-Identifier: MIT
#include "scenekit/nodes/grid.h"

#include <algorithm>

#include "scenekit/base/log.h"

namespace scenekit {
namespace {

// Keeps the geometry of a picture cut into cells, either as vertices shared by neighbouring cells
// or as separate tiles. Creation clamps the cell counts, derives the cell size and lays out the
// original positions, then copies them to a current set. Setters change the current set alone;
// reset copies the original back over it, and reuse copies the other way. Both layouts are stored
// column by column, so the loops that fill them and the index functions must keep to the same
// order.
int clampCells(int cells, const char* axis) {
    if (cells >= 1 && cells <= GridBase::kMaxCells) return cells;
    const int fixed = std::clamp(cells, 1, GridBase::kMaxCells);
    log("Grid: %d %s is out of range, using %d", cells, axis, fixed);
    return fixed;
}

}  // namespace

void GridBase::initGrid(GridSize size, Size area) {
    gridSize_ = {clampCells(size.cols, "columns"), clampCells(size.rows, "rows")};
    area_ = area;
    // Divides by the clamped counts, which are at least 1, so a request for 0 columns does not
    // divide by zero. An area 480 wide in 32 columns gives cells 15 wide.
    step_ = {area.width / static_cast<float>(gridSize_.cols),
             area.height / static_cast<float>(gridSize_.rows)};
}

// With 4 columns, x = 1 gives 0.25, and x = 9 is clamped to 4 and gives 1.
Vec2 GridBase::texCoordOfVertex(int x, int y) const {
    return {
        static_cast<float>(std::clamp(x, 0, gridSize_.cols)) / static_cast<float>(gridSize_.cols),
        static_cast<float>(std::clamp(y, 0, gridSize_.rows)) / static_cast<float>(gridSize_.rows)};
}

// ---- Grid3D ----

Grid3D* Grid3D::create(GridSize size, Size area) {
    auto* grid = makeAutoreleased<Grid3D>();
    grid->initGrid(size, area);
    const GridSize& gs = grid->gridSize();
    const Vec2 step = grid->step();
    grid->original_.reserve(static_cast<std::size_t>((gs.cols + 1) * (gs.rows + 1)));
    for (int x = 0; x <= gs.cols; ++x)
        for (int y = 0; y <= gs.rows; ++y)
            grid->original_.emplace_back(static_cast<float>(x) * step.x,
                                         static_cast<float>(y) * step.y, 0.0f);
    grid->vertices_ = grid->original_;
    return grid;
}

int Grid3D::indexOf(int x, int y) const {
    const GridSize& gs = gridSize();
    if (x < 0 || y < 0 || x > gs.cols || y > gs.rows) return -1;
    // With 3 rows a column holds 4 vertices, so (2, 1) is at 2 * 4 + 1 = 9.
    return x * (gs.rows + 1) + y;
}

Vec3 Grid3D::vertex(int x, int y) const {
    const int i = indexOf(x, y);
    return i < 0 ? Vec3() : vertices_[static_cast<std::size_t>(i)];
}

Vec3 Grid3D::originalVertex(int x, int y) const {
    const int i = indexOf(x, y);
    return i < 0 ? Vec3() : original_[static_cast<std::size_t>(i)];
}

void Grid3D::setVertex(int x, int y, Vec3 v) {
    const int i = indexOf(x, y);
    if (i >= 0) vertices_[static_cast<std::size_t>(i)] = v;
}

void Grid3D::reuse() {
    // With no uses left the original stays as it was, so a later reset() still returns to it.
    if (reuseGrid() <= 0) return;
    original_ = vertices_;
    setReuseGrid(reuseGrid() - 1);
}

void Grid3D::reset() {
    vertices_ = original_;
}

std::vector<std::uint32_t> Grid3D::triangleIndices() const {
    const GridSize& gs = gridSize();
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(gs.cols * gs.rows * 6));
    const auto at = [&](int x, int y) { return static_cast<std::uint32_t>(indexOf(x, y)); };
    for (int x = 0; x < gs.cols; ++x)
        for (int y = 0; y < gs.rows; ++y) {
            const std::uint32_t bl = at(x, y), br = at(x + 1, y), tr = at(x + 1, y + 1),
                                tl = at(x, y + 1);
            // Both triangles share the diagonal from br to tl. A grid of one cell gives 0, 2, 1
            // and 2, 3, 1.
            indices.insert(indices.end(), {bl, br, tl, br, tr, tl});
        }
    return indices;
}

// ---- TiledGrid3D ----

TiledGrid3D* TiledGrid3D::create(GridSize size, Size area) {
    auto* grid = makeAutoreleased<TiledGrid3D>();
    grid->initGrid(size, area);
    const GridSize& gs = grid->gridSize();
    const Vec2 step = grid->step();
    grid->original_.reserve(static_cast<std::size_t>(gs.cols * gs.rows));
    for (int x = 0; x < gs.cols; ++x)
        for (int y = 0; y < gs.rows; ++y) {
            const float x0 = static_cast<float>(x) * step.x, x1 = x0 + step.x;
            const float y0 = static_cast<float>(y) * step.y, y1 = y0 + step.y;
            // Corners go in as bl, br, tl, tr, the order texCoordsOfTile() returns, so positions
            // and picture corners pair up by index.
            grid->original_.push_back({{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}});
        }
    grid->tiles_ = grid->original_;
    return grid;
}

int TiledGrid3D::indexOf(int x, int y) const {
    const GridSize& gs = gridSize();
    // The upper bounds are excluded here, unlike in Grid3D, because there is one tile fewer than
    // vertices along each axis.
    if (x < 0 || y < 0 || x >= gs.cols || y >= gs.rows) return -1;
    return x * gs.rows + y;
}

Quad3 TiledGrid3D::tile(int x, int y) const {
    const int i = indexOf(x, y);
    return i < 0 ? Quad3() : tiles_[static_cast<std::size_t>(i)];
}

Quad3 TiledGrid3D::originalTile(int x, int y) const {
    const int i = indexOf(x, y);
    return i < 0 ? Quad3() : original_[static_cast<std::size_t>(i)];
}

void TiledGrid3D::setTile(int x, int y, const Quad3& quad) {
    const int i = indexOf(x, y);
    if (i >= 0) tiles_[static_cast<std::size_t>(i)] = quad;
}

void TiledGrid3D::reuse() {
    if (reuseGrid() <= 0) return;
    original_ = tiles_;
    setReuseGrid(reuseGrid() - 1);
}

void TiledGrid3D::reset() {
    tiles_ = original_;
}

std::array<Vec2, 4> TiledGrid3D::texCoordsOfTile(int x, int y) const {
    // Always its own cell: a tile carries its piece of the picture wherever it goes.
    x = std::clamp(x, 0, gridSize().cols - 1);
    // Stops at the last cell: at y = rows, both y and y + 1 would clamp to the top edge and the
    // tile's picture would have no height.
    y = std::clamp(y, 0, gridSize().rows - 1);
    return {texCoordOfVertex(x, y), texCoordOfVertex(x + 1, y), texCoordOfVertex(x, y + 1),
            texCoordOfVertex(x + 1, y + 1)};
}

}  // namespace scenekit
