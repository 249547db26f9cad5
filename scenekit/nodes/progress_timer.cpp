// SPDX-License-Identifier: MIT
#include "scenekit/nodes/progress_timer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace scenekit {
namespace {

// Works out which part of a sprite a percentage reveals, first in a unit square and then scaled to
// the content size. Bars treat the two axes separately and yield a rectangle, which can also be
// mapped to texture pixels through the sprite; radial timers yield a fan of points around the
// midpoint. The setters clamp their input and turn non-finite values into 0, so the geometry can
// rely on finite fractions. Results are computed afresh on each call.
float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Visible span [lo, hi] of one unit axis: `extent` long, centred on `mid`, pushed inside [0, 1].
std::pair<float, float> barSpan(float mid, float rate, float alpha) {
    // Rate 0 gives the whole axis and rate 1 gives alpha itself. With rate 1, alpha 0.25 and mid 0
    // the span starts as [-0.125, 0.125] and is shifted to [0, 0.25], so a midpoint on an edge
    // makes the bar grow from that edge at full length.
    const float extent = (1 - rate) + alpha * rate;
    float lo = mid - extent / 2;
    float hi = mid + extent / 2;
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
    return {std::max(lo, 0.0f), std::min(hi, 1.0f)};
}

// Where a ray from `from` (inside the unit square) leaves it.
Vec2 exitPoint(Vec2 from, Vec2 dir) {
    constexpr float kNone = 1e30f;
    // sin and cos of whole quarter turns are not exactly 0: a ray along an edge must not leave at
    // once through it.
    constexpr float kFlat = 1e-6f;
    if (std::abs(dir.x) < kFlat) dir.x = 0;
    if (std::abs(dir.y) < kFlat) dir.y = 0;
    // tx and ty are the distances along the ray to the vertical and horizontal edges ahead; the
    // nearer one is the exit. From (0.5, 0.5) along (1, 0), tx is 0.5 and ty is kNone, which gives
    // (1, 0.5).
    const float tx = dir.x > 0 ? (1 - from.x) / dir.x : dir.x < 0 ? -from.x / dir.x : kNone;
    const float ty = dir.y > 0 ? (1 - from.y) / dir.y : dir.y < 0 ? -from.y / dir.y : kNone;
    const Vec2 p = from + dir * std::min(tx, ty);
    return {clamp01(p.x), clamp01(p.y)};
}

// Clockwise sweep of `alpha` of a turn from twelve o'clock around m, in the unit square.
std::vector<Vec2> clockwiseFan(Vec2 m, float alpha) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    constexpr float kEpsilon = 1e-5f;
    const float sweep = alpha * kTurn;
    auto direction = [](float angle) { return Vec2(std::sin(angle), std::cos(angle)); };

    std::array<std::pair<float, Vec2>, 4> corners = {
        {{0, {1, 1}}, {0, {1, 0}}, {0, {0, 0}}, {0, {0, 1}}}};
    for (auto& [angle, c] : corners) {
        angle = std::atan2(c.x - m.x, c.y - m.y);  // clockwise from straight up
        if (angle < 0) angle += kTurn;
    }
    // The listed order is already clockwise for an inner midpoint, but with m.x = 0 the corner (0,
    // 1) gets angle 0 and has to move to the front.
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Vec2> fan{m, exitPoint(m, direction(0))};
    // The margins drop corners that coincide with the first or last ray. Half a turn around the
    // centre gives (0.5, 0.5), (0.5, 1), (1, 1), (1, 0), (0.5, 0).
    for (const auto& [angle, c] : corners)
        if (angle > kEpsilon && angle < sweep - kEpsilon) fan.push_back(c);
    fan.push_back(alpha >= 1 ? fan[1] : exitPoint(m, direction(sweep)));
    return fan;
}

}  // namespace

ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = makeAutoreleased<ProgressTimer>();
    timer->setSprite(sprite);
    return timer;
}

// The sprite's own colour and opacity are overwritten with the timer's. Null empties the timer and
// sets its size to zero.
void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->contentSize() : Size());
    if (sprite) {
        sprite->setColor(color());
        sprite->setOpacity(opacity());
    }
}

void ProgressTimer::setPercentage(float percent) {
    percentage_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = {clamp01(rate.x), clamp01(rate.y)};
}

Rect ProgressTimer::visibleBarRect() const {
    const float alpha = percentage_ / 100;
    // Reversing mirrors the midpoint on both axes: (0, 0.5) becomes (1, 0.5), so the bar fills
    // from the right.
    const Vec2 mid = reverse_ ? Vec2(1 - midpoint_.x, 1 - midpoint_.y) : midpoint_;
    const auto [x0, x1] = barSpan(mid.x, barChangeRate_.x, alpha);
    const auto [y0, y1] = barSpan(mid.y, barChangeRate_.y, alpha);
    const Size size = contentSize();
    return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

Rect ProgressTimer::visibleTextureRect() const {
    if (!sprite_) return {};
    const Rect r = visibleBarRect();
    const Vec2 a = sprite_->texturePointFor(Vec2(r.minX(), r.minY()));
    const Vec2 b = sprite_->texturePointFor(Vec2(r.maxX(), r.maxY()));
    // Texture rows run downwards and flips can swap the corners, so a is not always the smaller
    // one; min and abs keep the size from going negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::vector<Vec2> ProgressTimer::radialFan() const {
    const float alpha = percentage_ / 100;
    if (alpha <= 0) return {};
    // Anticlockwise is the clockwise sweep of the mirror image.
    const Vec2 mid = reverse_ ? Vec2(1 - midpoint_.x, midpoint_.y) : midpoint_;
    std::vector<Vec2> fan = clockwiseFan(mid, alpha);
    const Size size = contentSize();
    // Undoes the mirroring in x: a midpoint at 0.25 was swept as 0.75 and returns to 0.25, with
    // the points now running anticlockwise.
    for (Vec2& p : fan) p = {(reverse_ ? 1 - p.x : p.x) * size.width, p.y * size.height};
    return fan;
}

void ProgressTimer::setColor(Color3B color) {
    Node::setColor(color);
    if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

std::string ProgressTimer::displayName() const {
    return sprite_ ? sprite_->displayName() : "-";
}

}  // namespace scenekit
