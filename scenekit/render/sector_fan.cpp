// SPDX-License-Identifier: MIT
#include "scenekit/render/sector_fan.h"

#include <algorithm>
#include <cmath>

namespace scenekit {
namespace {

// Builds the outline of a clock-hand sweep over a rectangle as a triangle fan. The start and end
// points come from casting a ray to the edge, and the corners passed between them are sorted by
// their angle after the start. This tolerance, in degrees, decides when a span is empty and when a
// corner coincides with an end of the sweep.
constexpr float kEpsilon = 1e-4f;

// Clockwise from 12 o'clock, in degrees 0..360.
float bearing(Vec2 from, Vec2 to) {
    // Passing x before y measures from the upward axis, clockwise: a point straight right gives
    // 90, one straight left gives -90, hence 270.
    float deg = std::atan2(to.x - from.x, to.y - from.y) * 180 / 3.14159265358979323846f;
    if (deg < 0) deg += 360;
    return deg;
}

// Where the hand at `degrees` leaves the rectangle.
Vec2 edgePoint(const Rect& rect, Vec2 c, float degrees) {
    const float rad = degreesToRadians(degrees);
    float dx = std::sin(rad), dy = std::cos(rad);
    // At 180 degrees the float sine is tiny but not zero. With the centre on the left edge, that
    // would give a distance of 0 and pin the point to the centre.
    if (std::abs(dx) < 1e-6f) dx = 0;
    if (std::abs(dy) < 1e-6f) dy = 0;
    constexpr float kFar = 1e30f;
    const float tx = dx > 0 ? (rect.maxX() - c.x) / dx : dx < 0 ? (rect.minX() - c.x) / dx : kFar;
    const float ty = dy > 0 ? (rect.maxY() - c.y) / dy : dy < 0 ? (rect.minY() - c.y) / dy : kFar;
    // The nearer of the two edges is where the hand leaves.
    const float t = std::max(0.0f, std::min(tx, ty));
    return {std::clamp(c.x + dx * t, rect.minX(), rect.maxX()),
            std::clamp(c.y + dy * t, rect.minY(), rect.maxY())};
}

}  // namespace

std::vector<Vec2> sectorFan(const Rect& rect, Vec2 centre, float startDegrees, float spanDegrees) {
    // Written as a negated comparison so that a NaN span is rejected too.
    if (!(spanDegrees > kEpsilon) || !std::isfinite(startDegrees)) return {};
    const Vec2 c(std::clamp(centre.x, rect.minX(), rect.maxX()),
                 std::clamp(centre.y, rect.minY(), rect.maxY()));
    const float span = std::min(spanDegrees, 360.0f);
    // The second fmod brings negative starts into range: -90 becomes 270.
    const float start = std::fmod(std::fmod(startDegrees, 360.0f) + 360.0f, 360.0f);

    // Corners in the order the hand meets them after the start.
    struct Corner {
        float after;
        Vec2 at;
    };
    std::vector<Corner> corners;
    for (const Vec2 p : {Vec2(rect.minX(), rect.minY()), Vec2(rect.maxX(), rect.minY()),
                         Vec2(rect.minX(), rect.maxY()), Vec2(rect.maxX(), rect.maxY())}) {
        // A centre on a corner has no bearing to it.
        if (p == c) continue;
        float after = bearing(c, p) - start;
        if (after < 0) after += 360;
        corners.push_back({after, p});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.after < b.after; });

    std::vector<Vec2> fan{c, edgePoint(rect, c, start)};
    // For a square from 0 to 2 with centre (1, 1), start 0 and span 90, only the corner at 45
    // degrees passes: the fan is (1, 1), (1, 2), (2, 2), (2, 1).
    for (const Corner& corner : corners)
        if (corner.after > kEpsilon && corner.after < span - kEpsilon) fan.push_back(corner.at);
    // A full turn repeats the first edge point exactly, so rounding leaves no gap.
    fan.push_back(span >= 360 ? fan[1] : edgePoint(rect, c, start + span));
    return fan;
}

}  // namespace scenekit
