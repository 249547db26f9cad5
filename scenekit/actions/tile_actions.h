// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "scenekit/actions/grid_action.h"

namespace scenekit {

// Tiled-grid effects: the picture is cut into cols × rows tiles that move on their own.

// Each tile corner jitters by a random whole number of points in [-range, range) every step.
class ShakyTiles3D : public TiledGrid3DAction {
public:
    static ShakyTiles3D* create(float duration, GridSize size, int range, bool shakeZ);

protected:
    void apply(float progress) override;

private:
    int range_ = 0;
    bool shakeZ_ = false;
};

// The tile corners jump to random offsets once and stay there: a shattered picture.
class ShatteredTiles3D : public TiledGrid3DAction {
public:
    static ShatteredTiles3D* create(float duration, GridSize size, int range, bool shakeZ);

protected:
    void prepare() override { shattered_ = false; }
    void apply(float progress) override;

private:
    int range_ = 0;
    bool shakeZ_ = false;
    bool shattered_ = false;
};

// Every tile slides to another tile's place; the shuffle is drawn from its own generator, so the
// same starting number always gives the same shuffle.
class ShuffleTiles : public TiledGrid3DAction {
public:
    static ShuffleTiles* create(float duration, GridSize size, std::uint32_t seed);
    static ShuffleTiles* create(float duration, GridSize size);  // seed from random32()

    // Where tile (x, y) ends up, as a tile index x * rows + y (valid once started).
    const std::vector<int>& destinations() const { return order_; }

protected:
    void prepare() override;
    void apply(float progress) override;

private:
    std::uint32_t seed_ = 0;
    std::vector<int> order_;
};

// Tiles shrink away to nothing in a front moving from the lower-left corner to the upper right.
class FadeOutTRTiles : public TiledGrid3DAction {
public:
    static FadeOutTRTiles* create(float duration, GridSize size);

    // How much of tile (x, y) is left at progress t: 1 whole, 0 gone; falls off with the
    // sixth power of the distance behind the front.
    virtual float coverage(int x, int y, float t) const;

protected:
    void apply(float progress) override;
    // Shrinks the tile about its middle to `coverage` of its size.
    virtual Quad3 shrink(Quad3 tile, float coverage) const;
};

// The same front moving from the upper right to the lower left.
class FadeOutBLTiles : public FadeOutTRTiles {
public:
    static FadeOutBLTiles* create(float duration, GridSize size);
    float coverage(int x, int y, float t) const override;
};

// Rows flatten away from the bottom upwards.
class FadeOutUpTiles : public FadeOutTRTiles {
public:
    static FadeOutUpTiles* create(float duration, GridSize size);
    float coverage(int x, int y, float t) const override;

protected:
    Quad3 shrink(Quad3 tile, float coverage) const override;  // vertically only
};

// Rows flatten away from the top downwards.
class FadeOutDownTiles : public FadeOutUpTiles {
public:
    static FadeOutDownTiles* create(float duration, GridSize size);
    float coverage(int x, int y, float t) const override;
};

// Tiles switch off one by one in an order drawn from its own generator; all are off at the end.
class TurnOffTiles : public TiledGrid3DAction {
public:
    static TurnOffTiles* create(float duration, GridSize size, std::uint32_t seed);
    static TurnOffTiles* create(float duration, GridSize size);  // seed from random32()

    // The tiles (as x * rows + y) in the order they switch off (valid once started).
    const std::vector<int>& order() const { return order_; }

protected:
    void prepare() override;
    void apply(float progress) override;

private:
    std::uint32_t seed_ = 0;
    std::vector<int> order_;
};

// Whole tiles bob towards the viewer in a wave along the diagonal.
class WavesTiles3D : public TiledGrid3DAction {
public:
    static WavesTiles3D* create(float duration, GridSize size, int waves, float amplitude);

protected:
    void apply(float progress) override;

private:
    int waves_ = 0;
    float amplitude_ = 0;
};

// Tiles jump towards the viewer, neighbours (a chessboard apart) in opposite phase.
class JumpTiles3D : public TiledGrid3DAction {
public:
    static JumpTiles3D* create(float duration, GridSize size, int jumps, float amplitude);

protected:
    void apply(float progress) override;

private:
    int jumps_ = 0;
    float amplitude_ = 0;
};

// Rows slide out sideways, alternately left (even rows, from the bottom) and right, by the
// picture's width.
class SplitRows : public TiledGrid3DAction {
public:
    static SplitRows* create(float duration, int rows);

protected:
    void apply(float progress) override;
};

// Columns slide out, alternately down (even columns, from the left) and up, by the picture's
// height.
class SplitCols : public TiledGrid3DAction {
public:
    static SplitCols* create(float duration, int cols);

protected:
    void apply(float progress) override;
};

}  // namespace scenekit
