// SPDX-License-Identifier: MIT
#include "LumGridActions.h"

using namespace scenekit;

// Columns come first in the braces: cols 15 and rows 10 reach the engine as {15, 10}.
Shaky3D* LumShaky3D::applyShaky3D(float duration, int cols, int rows, int range, bool shakeZ) {
    return Shaky3D::create(duration, {cols, rows}, range, shakeZ);
}

Waves3D* LumWaves3D::applyWaves3D(float duration, int cols, int rows, int waves, float amplitude) {
    return Waves3D::create(duration, {cols, rows}, waves, amplitude);
}

// No grid size is passed, so the caller has no say in the grid.
FlipX3D* LumFlipX3D::applyFlipX3D(float duration) {
    return FlipX3D::create(duration);
}

FlipY3D* LumFlipY3D::applyFlipY3D(float duration) {
    return FlipY3D::create(duration);
}

// A centre of 240 and 160 with radius 100 becomes the point {240, 160} followed by 100; waves and
// amplitude come after it in the order given.
Ripple3D* LumRipple3D::applyRipple3D(float duration, int cols, int rows, float centerX,
                                     float centerY, float radius, int waves, float amplitude) {
    return Ripple3D::create(duration, {cols, rows}, {centerX, centerY}, radius, waves, amplitude);
}

Liquid* LumLiquid::applyLiquid(float duration, int cols, int rows, int waves, float amplitude) {
    return Liquid::create(duration, {cols, rows}, waves, amplitude);
}

// The flags go on in the same order, horizontal before vertical; as both are bool, swapping them
// would still compile.
Waves* LumWaves::applyWaves(float duration, int cols, int rows, int waves, float amplitude,
                            bool horizontal, bool vertical) {
    return Waves::create(duration, {cols, rows}, waves, amplitude, horizontal, vertical);
}

// Unlike applyRipple3D this has no radius, so the twirl count follows the centre directly.
Twirl* LumTwirl::applyTwirl(float duration, int cols, int rows, float centerX, float centerY,
                            int twirls, float amplitude) {
    return Twirl::create(duration, {cols, rows}, {centerX, centerY}, twirls, amplitude);
}

ShakyTiles3D* LumShakyTiles3D::applyShakyTiles3D(float duration, int cols, int rows, int range,
                                                 bool shakeZ) {
    return ShakyTiles3D::create(duration, {cols, rows}, range, shakeZ);
}

ShatteredTiles3D* LumShatteredTiles3D::applyShatteredTiles3D(float duration, int cols, int rows,
                                                             int range, bool shakeZ) {
    return ShatteredTiles3D::create(duration, {cols, rows}, range, shakeZ);
}

// The seed goes on unchanged, which a repeatable shuffle relies on.
ShuffleTiles* LumShuffleTiles::applyShuffleTiles(float duration, int cols, int rows,
                                                 unsigned seed) {
    return ShuffleTiles::create(duration, {cols, rows}, seed);
}

FadeOutTRTiles* LumFadeOutTRTiles::applyFadeOutTRTiles(float duration, int cols, int rows) {
    return FadeOutTRTiles::create(duration, {cols, rows});
}

FadeOutBLTiles* LumFadeOutBLTiles::applyFadeOutBLTiles(float duration, int cols, int rows) {
    return FadeOutBLTiles::create(duration, {cols, rows});
}

FadeOutUpTiles* LumFadeOutUpTiles::applyFadeOutUpTiles(float duration, int cols, int rows) {
    return FadeOutUpTiles::create(duration, {cols, rows});
}

FadeOutDownTiles* LumFadeOutDownTiles::applyFadeOutDownTiles(float duration, int cols, int rows) {
    return FadeOutDownTiles::create(duration, {cols, rows});
}

TurnOffTiles* LumTurnOffTiles::applyTurnOffTiles(float duration, int cols, int rows) {
    return TurnOffTiles::create(duration, {cols, rows});
}

WavesTiles3D* LumWavesTiles3D::applyWavesTiles3D(float duration, int cols, int rows, int waves,
                                                 float amplitude) {
    return WavesTiles3D::create(duration, {cols, rows}, waves, amplitude);
}

JumpTiles3D* LumJumpTiles3D::applyJumpTiles3D(float duration, int cols, int rows, int jumps,
                                              float amplitude) {
    return JumpTiles3D::create(duration, {cols, rows}, jumps, amplitude);
}

// The row count goes on as a plain integer, not as part of a grid size.
SplitRows* LumSplitRows::applySplitRows(float duration, int rows) {
    return SplitRows::create(duration, rows);
}

SplitCols* LumSplitCols::applySplitCols(float duration, int cols) {
    return SplitCols::create(duration, cols);
}

// Centre and radius are passed as in applyRipple3D, with no waves or amplitude after them.
Lens3D* LumLens3D::applyLens3D(float duration, int cols, int rows, float centerX, float centerY,
                               float radius) {
    return Lens3D::create(duration, {cols, rows}, {centerX, centerY}, radius);
}
