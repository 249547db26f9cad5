// SPDX-License-Identifier: MIT
#include "scenekit/nodes/grid.h"
#include "scenekit/render/draw_functions.h"
#include "scenekit/render/scene_walk.h"

namespace scenekit {
namespace {

// Draws a node through its deforming grid in two passes. drawThroughGrid first has visitContent
// draw the node's content into an offscreen picture the size of the grid's area, then lays that
// picture on the screen as one quad per tile or cell. gridPoint makes each corner white and
// opaque, so the picture keeps its own colours.
CanvasVertex gridPoint(const Vec3& p, Vec2 uv) {
    return {{p.x, p.y}, p.z, uv, {255, 255, 255, 255}};
}

}  // namespace

void drawThroughGrid(Canvas& canvas, Node& node, const GridBase& grid,
                     const AffineTransform& toClip) {
    // The node's picture, in its own space, over the grid's area.
    const std::optional<AffineTransform> inside = canvas.beginOffscreen(grid.area());
    // With no offscreen picture there is nothing to end, so endOffscreen must not run.
    if (!inside) return;
    visitContent(canvas, node, *inside);
    const GpuTexture picture = canvas.endOffscreen();
    // Grid points are in the node's space, so the quads need its transform, not the one the
    // content was drawn with.
    canvas.setTransform(toClip);
    const Blend blend = picture.normalBlend();
    const GridSize& size = grid.gridSize();

    if (grid.isTiled()) {
        const auto& tiled = static_cast<const TiledGrid3D&>(grid);
        for (int x = 0; x < size.cols; ++x)
            for (int y = 0; y < size.rows; ++y) {
                const Quad3 q = tiled.tile(x, y);
                const auto uv = tiled.texCoordsOfTile(x, y);
                const CanvasVertex corners[4] = {gridPoint(q.bl, uv[0]), gridPoint(q.br, uv[1]),
                                                 gridPoint(q.tl, uv[2]), gridPoint(q.tr, uv[3])};
                canvas.quad(picture, blend, corners);
            }
        return;
    }
    // Each cell on its own quad, split along the same diagonal as the grid's triangles.
    const auto& mesh = static_cast<const Grid3D&>(grid);
    for (int x = 0; x < size.cols; ++x)
        for (int y = 0; y < size.rows; ++y) {
            // Vertices outnumber cells by one each way: 2 x 2 cells read x and y from 0 to 2.
            const CanvasVertex corners[4] = {
                gridPoint(mesh.vertex(x, y), mesh.texCoordOfVertex(x, y)),
                gridPoint(mesh.vertex(x + 1, y), mesh.texCoordOfVertex(x + 1, y)),
                gridPoint(mesh.vertex(x, y + 1), mesh.texCoordOfVertex(x, y + 1)),
                gridPoint(mesh.vertex(x + 1, y + 1), mesh.texCoordOfVertex(x + 1, y + 1))};
            canvas.quad(picture, blend, corners);
        }
}

}  // namespace scenekit
