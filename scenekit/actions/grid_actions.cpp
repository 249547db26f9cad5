// SPDX-License-Identifier: MIT
#include "scenekit/actions/grid_actions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scenekit/actions/grid_random.h"

namespace scenekit {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The phase of a wave effect: `waves` full periods over the effect.
float phase(float progress, int waves) {
    // Progress 0.25 with 2 waves gives π, half a period. At progress 1 the phase is a whole number
    // of turns, so a sine ends where it began.
    return progress * kPi * static_cast<float>(waves) * 2;
}

// Measured in the picture's plane; the depth of b is left out.
float distance(Vec2 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// ---- Shaky3D ----

Shaky3D* Shaky3D::create(float duration, GridSize size, int range, bool shakeZ) {
    auto* action = makeAutoreleased<Shaky3D>();
    action->initGridAction(duration, size);
    action->range_ = range;
    action->shakeZ_ = shakeZ;
    return action;
}

void Shaky3D::apply(float /*progress*/) {
    // The offsets are added to the original vertex, so the mesh trembles around its rest position
    // and does not drift away.
    mapVertices([this](int, int, Vec3 v) {
        v.x += grid_random::offset(range_);
        v.y += grid_random::offset(range_);
        if (shakeZ_) v.z += grid_random::offset(range_);
        return v;
    });
}

// ---- Waves3D ----

Waves3D* Waves3D::create(float duration, GridSize size, int waves, float amplitude) {
    auto* action = makeAutoreleased<Waves3D>();
    action->initGridAction(duration, size);
    action->waves_ = waves;
    action->amplitude_ = amplitude;
    return action;
}

void Waves3D::apply(float progress) {
    const float p = phase(progress, waves_);
    mapVertices([&](int, int, Vec3 v) {
        // The factor 0.01 is in radians per unit, so crests lie about 628 units of x + y apart.
        v.z += std::sin(p + (v.y + v.x) * 0.01f) * amplitude_;
        return v;
    });
}

// ---- FlipX3D / FlipY3D ----
//
// Half a turn: the moving edges travel across by (1 − cos(πt/2)) of the width while the picture
// leans towards the viewer by a quarter of its width times sin(πt). The far side is what shows
// at the end, mirrored.

FlipX3D* FlipX3D::create(float duration) {
    auto* action = makeAutoreleased<FlipX3D>();
    // A single cell has just four vertices, which is why apply can address the edges as columns 0
    // and 1.
    action->initGridAction(duration, {1, 1});
    return action;
}

void FlipX3D::apply(float progress) {
    Grid3D* g = vertexGrid();
    const float mz = std::sin(kPi * progress);
    const float mx = std::cos(kPi * progress / 2);
    const Vec3 v11 = g->originalVertex(1, 1), v00 = g->originalVertex(0, 0);
    // The left column (a, b) and the right one (c, d); a reused, already mirrored grid swaps them.
    const bool normal = v11.x > v00.x;
    const int left = normal ? 0 : 1, right = normal ? 1 : 0;
    // The larger x stands for the width, which takes the opposite edge to lie at x = 0.
    const float width = normal ? v11.x : v00.x;
    const float dx = width - width * mx;
    // For width 100 at progress 0.5, dx is about 29.3 and dz is 25: the left edge goes to x 29.3,
    // z +25 and the right one to x 70.7, z −25. At progress 1 the edges have changed places, and
    // floor turns the tiny rounding rest of sin(π) into a depth offset of 0.
    const float dz = std::floor(std::fabs(width * mz) / 4);
    for (int y = 0; y <= 1; ++y) {
        Vec3 v = g->originalVertex(left, y);
        v.x = dx;
        v.z += dz;
        g->setVertex(left, y, v);
        v = g->originalVertex(right, y);
        v.x -= dx;
        v.z -= dz;
        g->setVertex(right, y, v);
    }
}

FlipY3D* FlipY3D::create(float duration) {
    auto* action = makeAutoreleased<FlipY3D>();
    action->initGridAction(duration, {1, 1});
    return action;
}

// The same turn as FlipX3D about the other axis: rows take the place of columns, and the height
// sets both the travel and the lean.
void FlipY3D::apply(float progress) {
    Grid3D* g = vertexGrid();
    const float mz = std::sin(kPi * progress);
    const float my = std::cos(kPi * progress / 2);
    const Vec3 v11 = g->originalVertex(1, 1), v00 = g->originalVertex(0, 0);
    const bool normal = v11.y > v00.y;
    const int bottom = normal ? 0 : 1, top = normal ? 1 : 0;
    const float height = normal ? v11.y : v00.y;
    const float dy = height - height * my;
    const float dz = std::floor(std::fabs(height * mz) / 4);
    for (int x = 0; x <= 1; ++x) {
        Vec3 v = g->originalVertex(x, bottom);
        v.y = dy;
        v.z += dz;
        g->setVertex(x, bottom, v);
        v = g->originalVertex(x, top);
        v.y -= dy;
        v.z -= dz;
        g->setVertex(x, top, v);
    }
}

// ---- Ripple3D ----

Ripple3D* Ripple3D::create(float duration, GridSize size, Vec2 center, float radius, int waves,
                           float amplitude) {
    auto* action = makeAutoreleased<Ripple3D>();
    action->initGridAction(duration, size);
    action->center_ = center;
    action->radius_ = radius;
    action->waves_ = waves;
    action->amplitude_ = amplitude;
    return action;
}

void Ripple3D::apply(float progress) {
    const float p = phase(progress, waves_);
    mapVertices([&](int, int, Vec3 v) {
        const float r = distance(center_, v);
        // A radius of 0 or less lets no vertex in, so the division by radius_ below cannot meet
        // zero.
        if (r < radius_) {
            const float fromEdge = radius_ - r;
            // Squared so that the ripple dies out smoothly at the rim: with radius 100, a vertex
            // 50 from the centre gets 0.25 of the amplitude and one at the edge gets none.
            const float fade = (fromEdge / radius_) * (fromEdge / radius_);
            v.z += std::sin(p + fromEdge * 0.1f) * amplitude_ * fade;
        }
        return v;
    });
}

// ---- Liquid ----

Liquid* Liquid::create(float duration, GridSize size, int waves, float amplitude) {
    auto* action = makeAutoreleased<Liquid>();
    action->initGridAction(duration, size);
    action->waves_ = waves;
    action->amplitude_ = amplitude;
    return action;
}

void Liquid::apply(float progress) {
    const float p = phase(progress, waves_);
    const GridSize gs = vertexGrid()->gridSize();
    mapVertices([&](int x, int y, Vec3 v) {
        // Border vertices stay put, so the outline of the picture holds still while the inside
        // flows.
        if (x == 0 || y == 0 || x == gs.cols || y == gs.rows) return v;
        const Vec3 o = v;
        v.x += std::sin(p + o.x * 0.01f) * amplitude_;
        v.y += std::sin(p + o.y * 0.01f) * amplitude_;
        return v;
    });
}

// ---- Waves ----

Waves* Waves::create(float duration, GridSize size, int waves, float amplitude, bool horizontal,
                     bool vertical) {
    auto* action = makeAutoreleased<Waves>();
    action->initGridAction(duration, size);
    action->waves_ = waves;
    action->amplitude_ = amplitude;
    action->horizontal_ = horizontal;
    action->vertical_ = vertical;
    return action;
}

void Waves::apply(float progress) {
    const float p = phase(progress, waves_);
    mapVertices([&](int, int, Vec3 v) {
        // With both directions on, the y shift has to use the x from before the line that moves
        // it, hence the copy.
        const Vec3 o = v;
        if (vertical_) v.x += std::sin(p + o.y * 0.01f) * amplitude_;
        if (horizontal_) v.y += std::sin(p + o.x * 0.01f) * amplitude_;
        return v;
    });
}

// ---- Twirl ----

Twirl* Twirl::create(float duration, GridSize size, Vec2 center, int twirls, float amplitude) {
    auto* action = makeAutoreleased<Twirl>();
    action->initGridAction(duration, size);
    action->center_ = center;
    action->twirls_ = twirls;
    action->amplitude_ = amplitude;
    return action;
}

void Twirl::apply(float progress) {
    const GridSize gs = vertexGrid()->gridSize();
    const float amp = 0.1f * amplitude_;
    // cos(π/2 + p) equals −sin(p), so the swing is 0 at progress 0 and practically 0 at progress
    // 1: the picture starts and ends untwisted.
    const float swing = std::cos(kPi / 2 + phase(progress, twirls_));
    mapVertices([&](int x, int y, Vec3 v) {
        // The angle grows with the distance (in cells) from the middle of the grid.
        const float r = std::hypot(static_cast<float>(x) - static_cast<float>(gs.cols) / 2,
                                   static_cast<float>(y) - static_cast<float>(gs.rows) / 2);
        // The angle is in radians: 5 cells out, with amplitude 1 and full swing, it is 5 · 1 · 0.1
        // = 0.5. The turn itself goes round center_, which need not be the middle that r is
        // measured from.
        const float a = r * swing * amp;
        const float dx = v.x - center_.x, dy = v.y - center_.y;
        v.x = center_.x + std::cos(a) * dx + std::sin(a) * dy;
        v.y = center_.y + std::cos(a) * dy - std::sin(a) * dx;
        return v;
    });
}

// ---- Lens3D ----

Lens3D* Lens3D::create(float duration, GridSize size, Vec2 center, float radius) {
    auto* action = makeAutoreleased<Lens3D>();
    action->initGridAction(duration, size);
    action->center_ = center;
    action->radius_ = radius;
    return action;
}

void Lens3D::setCenter(Vec2 center) {
    if (center == center_) return;
    center_ = center;
    // The mesh is not touched here; the next apply rebuilds it.
    dirty_ = true;
}

void Lens3D::setConcave(bool concave) {
    if (concave == concave_) return;
    concave_ = concave;
    dirty_ = true;
}

void Lens3D::apply(float /*progress*/) {
    // The lens does not depend on progress, so the vertices already set stay valid until a setter
    // changes the centre or the direction.
    if (!dirty_) return;
    dirty_ = false;
    mapVertices([&](int, int, Vec3 v) {
        const float r = distance(center_, v);
        if (r < radius_ && r > 0) {
            // Height falls off logarithmically from the centre: (1 − r/R)^0.7 · R · 0.7.
            const float rest = std::max((radius_ - r) / radius_, 0.001f);
            // exp(log(rest) · k) is rest to the power k; the floor of 0.001 on rest keeps the
            // logarithm finite near the rim. With radius 100 and r = 50, 0.5^0.7 is about 0.616,
            // so the vertex rises by about 61.6 · 0.7 = 43.
            const float lifted = std::exp(std::log(rest) * kLensEffect) * radius_;
            v.z += (concave_ ? -1.0f : 1.0f) * lifted * kLensEffect;
        }
        return v;
    });
}

// ---- PageTurn3D ----

PageTurn3D* PageTurn3D::create(float duration, GridSize size) {
    auto* action = makeAutoreleased<PageTurn3D>();
    action->initGridAction(duration, size);
    return action;
}

void PageTurn3D::apply(float progress) {
    // The page wraps round a cone whose apex drops below the page and whose angle closes from a
    // right angle to flat as the turn goes on.
    const float late = std::max(0.0f, progress - 0.25f);
    // The apex stays at −100 for the first quarter, then falls ever faster, to −100 − 0.75² · 500
    // = −381.25 at the end.
    const float ay = -100 - late * late * 500;
    // The square root makes the cone close quickly at first: a quarter of the way in, theta is
    // already down to π/4. Negative progress from an easing curve counts as 0, since its root
    // would not be a number.
    const float theta = kPi / 2 - kPi / 2 * std::sqrt(std::max(0.0f, progress));
    const float sinTheta = std::sin(theta), cosTheta = std::cos(theta);
    mapVertices([&](int, int, Vec3 p) {
        // R is the distance from the apex to the point, and r the radius of the cone at that
        // distance. At progress 0, sinTheta is 1, so beta equals alpha and x and y come out
        // unchanged.
        const float R = std::hypot(p.x, p.y - ay);
        const float r = R * sinTheta;
        const float alpha = std::asin(std::clamp(p.x / R, -1.0f, 1.0f));
        // A closed cone has no radius to divide by. The full turn used instead has a cosine of 1,
        // which cancels the r terms below and leaves x = 0 and y = R + ay.
        const float beta = sinTheta > 0 ? alpha / sinTheta : kPi * 2;
        const float cosBeta = std::cos(beta);
        // Points wrapped past half a turn of the cone fold onto its axis.
        p.x = beta <= kPi ? r * std::sin(beta) : 0;
        p.y = R + ay - r * (1 - cosBeta) * sinTheta;
        // Kept just above the page below it, so the two never fight on screen.
        p.z = std::max(0.5f, r * (1 - cosBeta) * cosTheta / 7);
        return p;
    });
}

}  // namespace scenekit
