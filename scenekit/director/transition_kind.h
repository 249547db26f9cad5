// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "scenekit/base/color.h"
#include "scenekit/base/geometry.h"

namespace scenekit {

// The numbered kinds of scene transitions, as callers pass them to Transition::create.
enum class TransitionKind : int {
    CrossFade = 0,
    FadeColor = 1,
    FadeTilesBottomLeft = 2,
    FadeRowsDown = 3,
    FadeTilesTopRight = 4,
    FadeRowsUp = 5,
    FlipDiagonal = 6,
    FlipVertical = 7,
    FlipHorizontal = 8,
    JumpZoom = 9,
    MoveInBottom = 10,
    MoveInLeft = 11,
    MoveInRight = 12,
    MoveInTop = 13,
    PageTurnForward = 14,
    Progress = 15,
    ProgressHorizontal = 16,
    ProgressInOut = 17,
    ProgressOutIn = 18,
    ProgressRadialCCW = 19,
    ProgressRadialCW = 20,
    ProgressVertical = 21,
    RotateZoom = 22,
    ShrinkGrow = 23,
    SlideInBottom = 24,
    SlideInLeft = 25,
    SlideInRight = 26,
    SlideInTop = 27,
    SplitCols = 28,
    SplitRows = 29,
    TurnOffTiles = 30,
    ZoomFlipDiagonal = 31,
    ZoomFlipVertical = 32,
    ZoomFlipHorizontal = 33,
};
inline constexpr int kTransitionKindCount = 34;

// Kinds that share one mechanism and differ only in the parameters of their row.
enum class TransitionFamily {
    CrossFade,
    FadeColor,
    Tiles,
    Flip,
    JumpZoom,
    MoveIn,
    PageTurn,
    Progress,
    RotateZoom,
    ShrinkGrow,
    SlideIn,
};

// The axis a flip turns the scenes around, in the plane of the screen.
enum class FlipAxis { Diagonal, Vertical, Horizontal };

// Grid effects that take the outgoing scene away tile by tile.
enum class TileEffect {
    FadeBottomLeft,
    FadeDown,
    FadeTopRight,
    FadeUp,
    SplitCols,
    SplitRows,
    TurnOff
};

enum class WipeShape { Bar, Radial };

// How a progress kind masks one scene: like a progress timer over the whole window.
struct WipeStyle {
    WipeShape shape = WipeShape::Bar;
    Vec2 midpoint;           // the point the mask grows from or shrinks to, as a window fraction
    Vec2 barChangeRate;      // bars: which axes the mask spans with progress (0 = always full)
    bool clockwise = false;  // radial: direction the covered part sweeps away
    bool growsIn =
        false;  // true: the incoming scene on top is uncovered; false: the outgoing shrinks
};

// One row of the kind table.
struct TransitionStyle {
    std::string_view name;
    TransitionFamily family;
    Vec2 from;  // move-in / slide-in: where the incoming scene starts, in window sizes
    FlipAxis axis = FlipAxis::Vertical;
    bool zoom = false;  // flips: shrink to half size while edge-on
    Color3B color;      // fade through a colour
    TileEffect tiles = TileEffect::FadeBottomLeft;
    WipeStyle wipe;
};

// The row of a kind, or null for a kind outside 0..33.
const TransitionStyle* transitionStyle(int kind);

}  // namespace scenekit
