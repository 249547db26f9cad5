// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"

namespace scenekit {

// A point of a grid: x, y in the node's content space, z towards the viewer.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    constexpr bool operator==(const Vec3&) const = default;
};

// The four corners of one tile.
struct Quad3 {
    Vec3 bl, br, tl, tr;
    constexpr bool operator==(const Quad3&) const = default;
};

// Number of cells across and up.
struct GridSize {
    int cols = 1;
    int rows = 1;
    constexpr bool operator==(const GridSize&) const = default;
};

// A node drawn through a grid: its picture is cut into cells whose vertices effects move. The
// grid covers the node's content rectangle (`area`), cells of equal size, origin at the lower
// left. An inactive grid is ignored when drawing.
class GridBase : public Ref {
public:
    // Largest number of cells along one side; bigger requests are cut down (and logged).
    static constexpr int kMaxCells = 512;

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // How many more effects start from the current frame instead of the original picture.
    int reuseGrid() const { return reuseGrid_; }
    void setReuseGrid(int times) { reuseGrid_ = times; }

    const GridSize& gridSize() const { return gridSize_; }
    const Size& area() const { return area_; }
    Vec2 step() const { return step_; }  // the size of one cell
    virtual bool isTiled() const = 0;

    // The next effect starts from the current frame: the current positions become the original
    // ones. Uses up one of the reuse count.
    virtual void reuse() = 0;
    // Back to the undistorted picture.
    virtual void reset() = 0;

    // Where grid point (x, y) of the undistorted picture lies in the node's picture, 0..1 on both
    // axes (y up); the renderer samples the node's offscreen picture there.
    Vec2 texCoordOfVertex(int x, int y) const;

protected:
    GridBase() = default;
    void initGrid(GridSize size, Size area);

private:
    bool active_ = false;
    int reuseGrid_ = 0;
    GridSize gridSize_;
    Size area_;
    Vec2 step_;
};

// (cols + 1) × (rows + 1) shared vertices: moving one bends every cell that touches it.
// Vertex (x, y) is stored at x * (rows + 1) + y.
class Grid3D : public GridBase {
public:
    static Grid3D* create(GridSize size, Size area);

    bool isTiled() const override { return false; }
    void reuse() override;
    void reset() override;

    // Out-of-range coordinates read as the origin and are not written.
    Vec3 vertex(int x, int y) const;
    Vec3 originalVertex(int x, int y) const;
    void setVertex(int x, int y, Vec3 v);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& originalVertices() const { return original_; }
    // Two triangles a cell into vertices(), counter-clockwise.
    std::vector<std::uint32_t> triangleIndices() const;

private:
    int indexOf(int x, int y) const;

    std::vector<Vec3> vertices_;
    std::vector<Vec3> original_;
};

// cols × rows independent quads: tiles move apart without stretching. Tile (x, y) is stored at
// x * rows + y.
class TiledGrid3D : public GridBase {
public:
    static TiledGrid3D* create(GridSize size, Size area);

    bool isTiled() const override { return true; }
    void reuse() override;
    void reset() override;

    // Out-of-range coordinates read as an empty quad and are not written.
    Quad3 tile(int x, int y) const;
    Quad3 originalTile(int x, int y) const;
    void setTile(int x, int y, const Quad3& quad);

    const std::vector<Quad3>& tiles() const { return tiles_; }
    const std::vector<Quad3>& originalTiles() const { return original_; }
    // The picture a tile shows, corners in bl, br, tl, tr order.
    std::array<Vec2, 4> texCoordsOfTile(int x, int y) const;

private:
    int indexOf(int x, int y) const;

    std::vector<Quad3> tiles_;
    std::vector<Quad3> original_;
};

}  // namespace scenekit
