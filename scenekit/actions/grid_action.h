// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/ref.h"
#include "scenekit/nodes/action.h"
#include "scenekit/nodes/grid.h"

namespace scenekit {

// An effect that draws its node through a grid and moves the grid's points over time.
//
// On start it puts a fresh grid of its size over the node's content rectangle (the window when
// the node has no size) and activates it, unless the node's grid was marked for reuse: then the
// effect carries on from where the last one left the picture. When the effect runs to its end the
// grid stays as the last frame left it, until a StopGrid; stopping the effect before its end
// deactivates the grid.
class GridAction : public ActionInterval {
public:
    const GridSize& gridSize() const { return gridSize_; }
    GridBase* grid() const { return grid_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) final;

protected:
    void initGridAction(float duration, GridSize size);
    virtual bool usesTiles() const = 0;
    // Called once the grid is in place at the start (to draw random orders, say).
    virtual void prepare() {}
    virtual void apply(float progress) = 0;

private:
    GridSize gridSize_;
    RefPtr<GridBase> grid_;
    float lastProgress_ = 0;
};

// Effects that bend the shared vertices of a Grid3D.
class Grid3DAction : public GridAction {
protected:
    bool usesTiles() const override { return false; }
    Grid3D* vertexGrid() const { return static_cast<Grid3D*>(grid()); }

    // Sets every vertex to fn(x, y, original vertex).
    template <class Fn>
    void mapVertices(Fn&& fn) {
        Grid3D* g = vertexGrid();
        for (int x = 0; x <= g->gridSize().cols; ++x)
            for (int y = 0; y <= g->gridSize().rows; ++y)
                g->setVertex(x, y, fn(x, y, g->originalVertex(x, y)));
    }
};

// Effects that move the independent tiles of a TiledGrid3D.
class TiledGrid3DAction : public GridAction {
protected:
    bool usesTiles() const override { return true; }
    TiledGrid3D* tiledGrid() const { return static_cast<TiledGrid3D*>(grid()); }

    // Sets every tile to fn(x, y, original tile).
    template <class Fn>
    void mapTiles(Fn&& fn) {
        TiledGrid3D* g = tiledGrid();
        for (int x = 0; x < g->gridSize().cols; ++x)
            for (int y = 0; y < g->gridSize().rows; ++y)
                g->setTile(x, y, fn(x, y, g->originalTile(x, y)));
    }
};

// Ends drawing through the grid: the node shows its plain picture again.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    void update(float progress) override;
};

// Lets the next `times` grid effects start from the current frame instead of the plain picture.
class ReuseGrid : public ActionInstant {
public:
    static ReuseGrid* create(int times);
    void update(float progress) override;

private:
    int times_ = 0;
};

}  // namespace scenekit
