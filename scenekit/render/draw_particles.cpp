// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>

#include "scenekit/particles/particle_system.h"
#include "scenekit/render/draw_functions.h"

namespace scenekit {
namespace {

std::uint8_t channel(float v, float opacity) {
    const float c = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::lround(c * opacity * 255));
}

}  // namespace

// One quad per live particle: its size square, turned by its rotation, in its colour, with the
// system's blend function.
void drawParticles(Canvas& canvas, const ParticleSystem& system) {
    if (system.particles().empty()) return;
    // A system whose image could not be loaded was reported then; it draws nothing.
    const GpuTexture* texture = canvas.texture(system.texture());
    if (!texture) return;
    const auto w = static_cast<float>(system.texture()->pixelsWide());
    const auto h = static_cast<float>(system.texture()->pixelsHigh());
    const Blend blend{system.blendFunc().source, system.blendFunc().destination};
    const float opacity = static_cast<float>(system.opacity()) / 255;

    for (const Particle& p : system.particles()) {
        if (!(p.size > 0) || !std::isfinite(p.size)) continue;
        const float half = p.size / 2;
        const float r = degreesToRadians(p.rotation);
        const float c = std::cos(r), s = std::sin(r);
        const Color4B color{channel(p.color.r, 1), channel(p.color.g, 1), channel(p.color.b, 1),
                            channel(p.color.a, opacity)};
        // Clockwise turn of the corner offsets.
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 at(p.drawPosition.x + x * c + y * s, p.drawPosition.y - x * s + y * c);
            return CanvasVertex{at, 0, {u, v}, color};
        };
        const CanvasVertex corners[4] = {corner(-half, -half, 0, h), corner(half, -half, w, h),
                                         corner(-half, half, 0, 0), corner(half, half, w, 0)};
        canvas.quad(*texture, blend, corners);
    }
}

}  // namespace scenekit
