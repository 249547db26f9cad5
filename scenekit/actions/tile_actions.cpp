// SPDX-License-Identifier: MIT
#include "scenekit/actions/tile_actions.h"

#include <cmath>
#include <numbers>

#include "scenekit/actions/grid_random.h"
#include "scenekit/base/random.h"

namespace scenekit {
namespace {

// Moves, shrinks or blanks the tiles of a tiled grid according to progress. The create functions
// store the settings and pass duration and grid size to initGridAction; effects that need a random
// order draw it in prepare, which has to run before apply reads it. Apart from TurnOffTiles, which
// sets the tiles itself, each apply gives mapTiles a function that takes a tile's column, row and
// quad and returns the new quad. The fades share one apply and differ only in coverage and shrink.
constexpr float kPi = std::numbers::pi_v<float>;

void shiftQuad(Quad3& q, float dx, float dy, float dz = 0) {
    for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->x += dx;
        v->y += dy;
        v->z += dz;
    }
}

// Each corner draws its own offsets, so tiles change shape and edges shared with neighbours come
// apart. Without shakeZ no number is drawn for z.
void jitterQuad(Quad3& q, int range, bool shakeZ) {
    for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->x += grid_random::offset(range);
        v->y += grid_random::offset(range);
        if (shakeZ) v->z += grid_random::offset(range);
    }
}

}  // namespace

// ---- ShakyTiles3D / ShatteredTiles3D ----

ShakyTiles3D* ShakyTiles3D::create(float duration, GridSize size, int range, bool shakeZ) {
    auto* action = makeAutoreleased<ShakyTiles3D>();
    action->initGridAction(duration, size);
    action->range_ = range;
    action->shakeZ_ = shakeZ;
    return action;
}

void ShakyTiles3D::apply(float /*progress*/) {
    mapTiles([this](int, int, Quad3 q) {
        jitterQuad(q, range_, shakeZ_);
        return q;
    });
}

ShatteredTiles3D* ShatteredTiles3D::create(float duration, GridSize size, int range, bool shakeZ) {
    auto* action = makeAutoreleased<ShatteredTiles3D>();
    action->initGridAction(duration, size);
    action->range_ = range;
    action->shakeZ_ = shakeZ;
    return action;
}

void ShatteredTiles3D::apply(float /*progress*/) {
    // prepare() clears the flag for a new run; without this return the corners would be drawn
    // again on every step.
    if (shattered_) return;
    shattered_ = true;
    mapTiles([this](int, int, Quad3 q) {
        jitterQuad(q, range_, shakeZ_);
        return q;
    });
}

// ---- ShuffleTiles ----

ShuffleTiles* ShuffleTiles::create(float duration, GridSize size, std::uint32_t seed) {
    auto* action = makeAutoreleased<ShuffleTiles>();
    action->initGridAction(duration, size);
    action->seed_ = seed;
    return action;
}

ShuffleTiles* ShuffleTiles::create(float duration, GridSize size) {
    // The seed is drawn once, here, so starting the same action again repeats its shuffle.
    return create(duration, size, random32());
}

void ShuffleTiles::prepare() {
    const GridSize gs = tiledGrid()->gridSize();
    // A fresh generator for each run: carrying one over would give a different order the second
    // time.
    Random rng(seed_);
    order_ = grid_random::shuffledOrder(gs.cols * gs.rows, rng);
}

void ShuffleTiles::apply(float progress) {
    const GridSize gs = tiledGrid()->gridSize();
    const Vec2 step = tiledGrid()->step();
    mapTiles([&](int x, int y, Quad3 q) {
        // Indexes run up each column in turn. With 3 rows, tile (1, 2) is index 5; if order_[5] is
        // 7, its place is column 7 / 3 = 2, row 7 % 3 = 1, so it moves one step right and one
        // down.
        const int to = order_[static_cast<std::size_t>(x * gs.rows + y)];
        const float dx = static_cast<float>(to / gs.rows - x) * step.x;
        const float dy = static_cast<float>(to % gs.rows - y) * step.y;
        shiftQuad(q, dx * progress, dy * progress);
        return q;
    });
}

// ---- FadeOut tiles ----

FadeOutTRTiles* FadeOutTRTiles::create(float duration, GridSize size) {
    auto* action = makeAutoreleased<FadeOutTRTiles>();
    action->initGridAction(duration, size);
    return action;
}

// The front is measured in x + y. On a 4 × 4 grid at t = 0.5 it stands at 4: tile (1, 1) keeps
// (2/4)^6, about 0.016, while tile (3, 3) gets about 11, which apply takes as whole.
float FadeOutTRTiles::coverage(int x, int y, float t) const {
    const GridSize gs = gridSize();
    const float front = (static_cast<float>(gs.cols) + static_cast<float>(gs.rows)) * t;
    // At the start no tile has been reached, and tile (0, 0) would give 0 / 0.
    if (front == 0) return 1;
    return std::pow(static_cast<float>(x + y) / front, 6.0f);
}

Quad3 FadeOutTRTiles::shrink(Quad3 q, float coverage) const {
    // Half of the lost size comes off each side: a tile 10 wide at coverage 0.6 is inset by 2 left
    // and right, leaving 6.
    const Vec2 inset = tiledGrid()->step() * (0.5f * (1 - coverage));
    q.bl.x += inset.x;
    q.bl.y += inset.y;
    q.br.x -= inset.x;
    q.br.y += inset.y;
    q.tl.x += inset.x;
    q.tl.y -= inset.y;
    q.tr.x -= inset.x;
    q.tr.y -= inset.y;
    return q;
}

void FadeOutTRTiles::apply(float progress) {
    mapTiles([&](int x, int y, Quad3 q) {
        const float c = coverage(x, y, progress);
        if (c <= 0) return Quad3();  // switched off: a quad of nothing
        // Coverage is not clamped and passes 1 ahead of the front; shrinking by such a value would
        // make the tile grow.
        return c < 1 ? shrink(q, c) : q;
    });
}

FadeOutBLTiles* FadeOutBLTiles::create(float duration, GridSize size) {
    auto* action = makeAutoreleased<FadeOutBLTiles>();
    action->initGridAction(duration, size);
    return action;
}

// The front falls from cols + rows to 0 and the ratio is turned over, so high tiles go first. On a
// 4 × 4 grid at t = 0.5 tile (3, 3) keeps (4/6)^6, about 0.09, and tile (1, 1) is still whole.
float FadeOutBLTiles::coverage(int x, int y, float t) const {
    const GridSize gs = gridSize();
    const float front = (static_cast<float>(gs.cols) + static_cast<float>(gs.rows)) * (1 - t);
    if (x + y == 0) return 1;
    return std::pow(front / static_cast<float>(x + y), 6.0f);
}

FadeOutUpTiles* FadeOutUpTiles::create(float duration, GridSize size) {
    auto* action = makeAutoreleased<FadeOutUpTiles>();
    action->initGridAction(duration, size);
    return action;
}

// Only the row counts, so a row shrinks as one. With 4 rows at t = 0.5 the front is 2: row 1 keeps
// about 0.016 and row 2 is whole.
float FadeOutUpTiles::coverage(int /*x*/, int y, float t) const {
    const float front = static_cast<float>(gridSize().rows) * t;
    if (front == 0) return 1;
    return std::pow(static_cast<float>(y) / front, 6.0f);
}

// The x values stay as they are, so neighbours in a row still meet while the row closes on its
// middle line.
Quad3 FadeOutUpTiles::shrink(Quad3 q, float coverage) const {
    const float inset = tiledGrid()->step().y * 0.5f * (1 - coverage);
    q.bl.y += inset;
    q.br.y += inset;
    q.tl.y -= inset;
    q.tr.y -= inset;
    return q;
}

FadeOutDownTiles* FadeOutDownTiles::create(float duration, GridSize size) {
    auto* action = makeAutoreleased<FadeOutDownTiles>();
    action->initGridAction(duration, size);
    return action;
}

// With 4 rows at t = 0.5 the front is 2: row 3 keeps (2/3)^6, about 0.09, and row 1 is whole. The
// vertical shrink is inherited from FadeOutUpTiles.
float FadeOutDownTiles::coverage(int /*x*/, int y, float t) const {
    const float front = static_cast<float>(gridSize().rows) * (1 - t);
    if (y == 0) return 1;
    return std::pow(front / static_cast<float>(y), 6.0f);
}

// ---- TurnOffTiles ----

TurnOffTiles* TurnOffTiles::create(float duration, GridSize size, std::uint32_t seed) {
    auto* action = makeAutoreleased<TurnOffTiles>();
    action->initGridAction(duration, size);
    action->seed_ = seed;
    return action;
}

TurnOffTiles* TurnOffTiles::create(float duration, GridSize size) {
    return create(duration, size, random32());
}

void TurnOffTiles::prepare() {
    const GridSize gs = tiledGrid()->gridSize();
    Random rng(seed_);
    order_ = grid_random::shuffledOrder(gs.cols * gs.rows, rng);
}

void TurnOffTiles::apply(float progress) {
    TiledGrid3D* g = tiledGrid();
    const int rows = g->gridSize().rows;
    const auto count = static_cast<int>(order_.size());
    // The fraction is cut off: 16 tiles at progress 0.3 give 4.8, so 4 are off. The clamp keeps
    // the count in range should progress leave 0..1.
    const int off = std::clamp(static_cast<int>(progress * static_cast<float>(count)), 0, count);
    for (int i = 0; i < count; ++i) {
        const int tile = order_[static_cast<std::size_t>(i)];
        const int x = tile / rows, y = tile % rows;
        // Tiles still on are written too, so that they come back if progress runs backwards.
        g->setTile(x, y, i < off ? Quad3() : g->originalTile(x, y));
    }
}

// ---- WavesTiles3D / JumpTiles3D ----

WavesTiles3D* WavesTiles3D::create(float duration, GridSize size, int waves, float amplitude) {
    auto* action = makeAutoreleased<WavesTiles3D>();
    action->initGridAction(duration, size);
    action->waves_ = waves;
    action->amplitude_ = amplitude;
    return action;
}

void WavesTiles3D::apply(float progress) {
    const float p = progress * kPi * static_cast<float>(waves_) * 2;
    mapTiles([&](int, int, Quad3 q) {
        // The phase makes waves_ full turns over the action, so the heights at the end match those
        // at the start. One z from the bottom-left corner serves all four, which keeps the tile
        // flat; 100 units along x or y shift the wave by one radian.
        const float z = std::sin(p + (q.bl.y + q.bl.x) * 0.01f) * amplitude_;
        q.bl.z = q.br.z = q.tl.z = q.tr.z = z;
        return q;
    });
}

JumpTiles3D* JumpTiles3D::create(float duration, GridSize size, int jumps, float amplitude) {
    auto* action = makeAutoreleased<JumpTiles3D>();
    action->initGridAction(duration, size);
    action->jumps_ = jumps;
    action->amplitude_ = amplitude;
    return action;
}

void JumpTiles3D::apply(float progress) {
    const float p = progress * kPi * static_cast<float>(jumps_) * 2;
    const float up = std::sin(p) * amplitude_;
    // Half a turn later the sine has the opposite sign: with amplitude 10, when up is 10, down is
    // -10.
    const float down = std::sin(p + kPi) * amplitude_;
    mapTiles([&](int x, int y, Quad3 q) {
        shiftQuad(q, 0, 0, (x + y) % 2 == 0 ? up : down);
        return q;
    });
}

// ---- SplitRows / SplitCols ----

SplitRows* SplitRows::create(float duration, int rows) {
    auto* action = makeAutoreleased<SplitRows>();
    // A single column makes each row one tile, which can then slide as a whole.
    action->initGridAction(duration, {1, rows});
    return action;
}

void SplitRows::apply(float progress) {
    const float width = tiledGrid()->area().width;
    mapTiles([&](int, int y, Quad3 q) {
        // With a width of 480 at progress 0.25, row 0 is shifted by -120 and row 1 by 120.
        shiftQuad(q, (y % 2 == 0 ? -1.0f : 1.0f) * width * progress, 0);
        return q;
    });
}

SplitCols* SplitCols::create(float duration, int cols) {
    auto* action = makeAutoreleased<SplitCols>();
    action->initGridAction(duration, {cols, 1});
    return action;
}

void SplitCols::apply(float progress) {
    const float height = tiledGrid()->area().height;
    mapTiles([&](int x, int, Quad3 q) {
        // The column's parity gives the sign: at progress 1 column 0 has moved a full height down
        // and column 1 a full height up.
        shiftQuad(q, 0, (x % 2 == 0 ? -1.0f : 1.0f) * height * progress);
        return q;
    });
}

}  // namespace scenekit
