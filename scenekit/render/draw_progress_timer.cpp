// SPDX-License-Identifier: MIT
#include <vector>

#include "scenekit/nodes/progress_timer.h"
#include "scenekit/render/draw_functions.h"

namespace scenekit {

// The timer's sprite is not in the tree: the timer shows the part of its picture that its
// geometry gives, in its own space (the sprite's size), tinted like the sprite.
void drawProgressTimer(Canvas& canvas, const ProgressTimer& timer) {
    const Sprite* sprite = timer.sprite();
    if (!sprite) return;
    const GpuTexture* texture = canvas.texture(sprite->texture());
    if (!texture) return;
    const Color4B color{sprite->color().r, sprite->color().g, sprite->color().b, sprite->opacity()};
    auto vertex = [&](Vec2 p) { return CanvasVertex{p, 0, sprite->texturePointFor(p), color}; };

    if (timer.type() == ProgressTimerType::Bar) {
        const Rect r = timer.visibleBarRect();
        if (!(r.size.width > 0) || !(r.size.height > 0)) return;
        const CanvasVertex corners[4] = {vertex({r.minX(), r.minY()}), vertex({r.maxX(), r.minY()}),
                                         vertex({r.minX(), r.maxY()}),
                                         vertex({r.maxX(), r.maxY()})};
        canvas.quad(*texture, texture->normalBlend(), corners);
        return;
    }
    const std::vector<Vec2> fan = timer.radialFan();
    if (fan.size() < 3) return;
    std::vector<CanvasVertex> points;
    points.reserve(fan.size());
    for (const Vec2& p : fan) points.push_back(vertex(p));
    canvas.fan(*texture, texture->normalBlend(), points);
}

}  // namespace scenekit
