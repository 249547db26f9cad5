#pragma once

#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"

namespace scenekit {

// A node drawn through a grid: its picture is cut into cells whose vertices effects move.
// The concrete grids (a vertex grid and a tiled grid) carry the vertex data.
class GridBase : public Ref {
public:
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    int reuseGrid() const { return reuseGrid_; }
    void setReuseGrid(int times) { reuseGrid_ = times; }

protected:
    GridBase() = default;

private:
    bool active_ = false;
    int reuseGrid_ = 0;
};

}  // namespace scenekit
