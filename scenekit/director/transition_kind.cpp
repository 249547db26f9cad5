// SPDX-License-Identifier: MIT
#include "scenekit/director/transition_kind.h"

#include <array>

namespace scenekit {
namespace {

using F = TransitionFamily;

// Base of each row: the other helpers call this and overwrite the fields their family reads, so
// what stays at these defaults has no effect on that row. The values are matched by position and
// must follow the member order of TransitionStyle.
constexpr TransitionStyle plain(std::string_view name, TransitionFamily family) {
    return {name,
            family,
            Vec2(),
            FlipAxis::Vertical,
            false,
            Color3B(),
            TileEffect::FadeBottomLeft,
            WipeStyle()};
}
constexpr TransitionStyle fading(std::string_view name, Color3B color) {
    TransitionStyle s = plain(name, F::FadeColor);
    s.color = color;
    return s;
}
constexpr TransitionStyle tiles(std::string_view name, TileEffect effect) {
    TransitionStyle s = plain(name, F::Tiles);
    s.tiles = effect;
    return s;
}
constexpr TransitionStyle flip(std::string_view name, FlipAxis axis, bool zoom) {
    TransitionStyle s = plain(name, F::Flip);
    s.axis = axis;
    s.zoom = zoom;
    return s;
}
// The family is a parameter because move-in and slide-in read the same field and differ in what
// happens to the outgoing scene.
constexpr TransitionStyle moving(std::string_view name, TransitionFamily family, Vec2 from) {
    TransitionStyle s = plain(name, family);
    s.from = from;
    return s;
}
// The midpoint decides which edge the visible part clings to, the rate which axes shrink. For the
// horizontal wipe, midpoint {1, 0} and rate {1, 0} at 25 percent on a window 800 wide leave a
// strip 200 wide at x = 600, at full height.
constexpr TransitionStyle bar(std::string_view name, Vec2 midpoint, Vec2 rate, bool growsIn) {
    TransitionStyle s = plain(name, F::Progress);
    s.wipe = {WipeShape::Bar, midpoint, rate, false, growsIn};
    return s;
}
// Only the direction differs between the two radial rows. With an outgoing scene to mask, progress
// 0.25 leaves it 75 percent, a span of 270 degrees: clockwise it starts at 90, so the first
// quarter after 12 o'clock is gone; counter-clockwise it starts at 0, so the last quarter is gone.
constexpr TransitionStyle radial(std::string_view name, bool clockwise) {
    TransitionStyle s = plain(name, F::Progress);
    s.wipe = {WipeShape::Radial, {0.5f, 0.5f}, Vec2(), clockwise, false};
    return s;
}

// Indexed by kind; the order of the rows is the numbering callers rely on.
constexpr std::array<TransitionStyle, kTransitionKindCount> kStyles = {{
    plain("cross-fade", F::CrossFade),
    fading("fade through a colour", Color3B::black()),
    tiles("tiles fade out towards the bottom left", TileEffect::FadeBottomLeft),
    tiles("rows fade out downwards", TileEffect::FadeDown),
    tiles("tiles fade out towards the top right", TileEffect::FadeTopRight),
    tiles("rows fade out upwards", TileEffect::FadeUp),
    flip("flip around a diagonal", FlipAxis::Diagonal, false),
    flip("flip around the vertical axis", FlipAxis::Vertical, false),
    flip("flip around the horizontal axis", FlipAxis::Horizontal, false),
    plain("jump and zoom", F::JumpZoom),
    moving("move in from the bottom", F::MoveIn, {0, -1}),
    moving("move in from the left", F::MoveIn, {-1, 0}),
    moving("move in from the right", F::MoveIn, {1, 0}),
    moving("move in from the top", F::MoveIn, {0, 1}),
    plain("page turn, forwards", F::PageTurn),
    // The incoming scene grows out of the lower-left corner over both axes.
    bar("progress", {0, 0}, {1, 1}, true),
    bar("horizontal wipe", {1, 0}, {1, 0}, false),
    bar("progress in-out", {0.5f, 0.5f}, {1, 1}, true),
    bar("progress out-in", {0.5f, 0.5f}, {1, 1}, false),
    radial("radial wipe counter-clockwise", false),
    radial("radial wipe clockwise", true),
    bar("vertical wipe", {0, 0}, {0, 1}, false),
    plain("rotate and zoom", F::RotateZoom),
    plain("shrink the old, grow the new", F::ShrinkGrow),
    moving("slide in from the bottom", F::SlideIn, {0, -1}),
    moving("slide in from the left", F::SlideIn, {-1, 0}),
    moving("slide in from the right", F::SlideIn, {1, 0}),
    moving("slide in from the top", F::SlideIn, {0, 1}),
    tiles("split into columns", TileEffect::SplitCols),
    tiles("split into rows", TileEffect::SplitRows),
    tiles("turn off tiles", TileEffect::TurnOff),
    flip("zoom and flip around a diagonal", FlipAxis::Diagonal, true),
    flip("zoom and flip around the vertical axis", FlipAxis::Vertical, true),
    flip("zoom and flip around the horizontal axis", FlipAxis::Horizontal, true),
}};

}  // namespace

// The pointer leads into a constant table that lives as long as the program, so callers may keep
// it and must not free it.
const TransitionStyle* transitionStyle(int kind) {
    // Checked before the cast, which would turn a negative kind into a huge index.
    if (kind < 0 || kind >= kTransitionKindCount) return nullptr;
    return &kStyles[static_cast<std::size_t>(kind)];
}

}  // namespace scenekit
