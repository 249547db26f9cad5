// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/actions/grid_actions.h"
#include "scenekit/actions/tile_actions.h"

// Factories for the grid and tile effects: each draws its node through a grid of cols × rows
// cells for `duration` seconds. Centres and radii are in the node's content space.

class LumShaky3D {
public:
    // Deleted so that the class serves only as a scope for its factory; the other classes here do
    // the same.
    LumShaky3D() = delete;
    static scenekit::Shaky3D* applyShaky3D(float duration, int cols, int rows, int range,
                                           bool shakeZ);
};

// Waves is a whole number and amplitude a float, but each converts to the other implicitly, so a
// call with the two swapped still compiles.
class LumWaves3D {
public:
    LumWaves3D() = delete;
    static scenekit::Waves3D* applyWaves3D(float duration, int cols, int rows, int waves,
                                           float amplitude);
};

// Takes only a duration: unlike most effects here, its grid cannot be chosen by the caller.
class LumFlipX3D {
public:
    LumFlipX3D() = delete;
    static scenekit::FlipX3D* applyFlipX3D(float duration);
};

class LumFlipY3D {
public:
    LumFlipY3D() = delete;
    static scenekit::FlipY3D* applyFlipY3D(float duration);
};

// The centre and radius are three floats in a row, so the compiler cannot catch a wrong order: x,
// y, then radius.
class LumRipple3D {
public:
    LumRipple3D() = delete;
    static scenekit::Ripple3D* applyRipple3D(float duration, int cols, int rows, float centerX,
                                             float centerY, float radius, int waves,
                                             float amplitude);
};

class LumLiquid {
public:
    LumLiquid() = delete;
    static scenekit::Liquid* applyLiquid(float duration, int cols, int rows, int waves,
                                         float amplitude);
};

// The last two flags choose the directions, horizontal first; passing true and false asks for
// horizontal waves only.
class LumWaves {
public:
    LumWaves() = delete;
    static scenekit::Waves* applyWaves(float duration, int cols, int rows, int waves,
                                       float amplitude, bool horizontal, bool vertical);
};

class LumTwirl {
public:
    LumTwirl() = delete;
    static scenekit::Twirl* applyTwirl(float duration, int cols, int rows, float centerX,
                                       float centerY, int twirls, float amplitude);
};

// Has the parameters of LumShaky3D but returns another engine class.
class LumShakyTiles3D {
public:
    LumShakyTiles3D() = delete;
    static scenekit::ShakyTiles3D* applyShakyTiles3D(float duration, int cols, int rows, int range,
                                                     bool shakeZ);
};

class LumShatteredTiles3D {
public:
    LumShatteredTiles3D() = delete;
    static scenekit::ShatteredTiles3D* applyShatteredTiles3D(float duration, int cols, int rows,
                                                             int range, bool shakeZ);
};

// The same seed always gives the same shuffle.
class LumShuffleTiles {
public:
    // The seed has no default, so each caller must choose one; LumTurnOffTiles takes none.
    LumShuffleTiles() = delete;
    static scenekit::ShuffleTiles* applyShuffleTiles(float duration, int cols, int rows,
                                                     unsigned seed);
};

// This and the next three factories share one parameter list and differ only in the engine class
// they return.
class LumFadeOutTRTiles {
public:
    LumFadeOutTRTiles() = delete;
    static scenekit::FadeOutTRTiles* applyFadeOutTRTiles(float duration, int cols, int rows);
};

class LumFadeOutBLTiles {
public:
    LumFadeOutBLTiles() = delete;
    static scenekit::FadeOutBLTiles* applyFadeOutBLTiles(float duration, int cols, int rows);
};

class LumFadeOutUpTiles {
public:
    LumFadeOutUpTiles() = delete;
    static scenekit::FadeOutUpTiles* applyFadeOutUpTiles(float duration, int cols, int rows);
};

class LumFadeOutDownTiles {
public:
    LumFadeOutDownTiles() = delete;
    static scenekit::FadeOutDownTiles* applyFadeOutDownTiles(float duration, int cols, int rows);
};

// The order the tiles switch off in comes from the game's random source.
class LumTurnOffTiles {
public:
    LumTurnOffTiles() = delete;
    static scenekit::TurnOffTiles* applyTurnOffTiles(float duration, int cols, int rows);
};

class LumWavesTiles3D {
public:
    LumWavesTiles3D() = delete;
    static scenekit::WavesTiles3D* applyWavesTiles3D(float duration, int cols, int rows, int waves,
                                                     float amplitude);
};

// The whole number before the amplitude counts jumps here, where LumWavesTiles3D has waves.
class LumJumpTiles3D {
public:
    LumJumpTiles3D() = delete;
    static scenekit::JumpTiles3D* applyJumpTiles3D(float duration, int cols, int rows, int jumps,
                                                   float amplitude);
};

// Takes a row count alone; LumSplitCols is its counterpart for columns.
class LumSplitRows {
public:
    LumSplitRows() = delete;
    static scenekit::SplitRows* applySplitRows(float duration, int rows);
};

class LumSplitCols {
public:
    LumSplitCols() = delete;
    static scenekit::SplitCols* applySplitCols(float duration, int cols);
};

// Placed by centre and radius like LumRipple3D, but without waves or amplitude.
class LumLens3D {
public:
    LumLens3D() = delete;
    static scenekit::Lens3D* applyLens3D(float duration, int cols, int rows, float centerX,
                                         float centerY, float radius);
};
