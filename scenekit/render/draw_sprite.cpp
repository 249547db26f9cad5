// SPDX-License-Identifier: MIT
#include "scenekit/nodes/sprite.h"
#include "scenekit/render/draw_functions.h"

namespace scenekit {

void drawSprite(Canvas& canvas, const Sprite& sprite) {
    // A sprite without an image was reported when the image failed to load (or is empty on
    // purpose): nothing to draw.
    const GpuTexture* texture = canvas.texture(sprite.texture());
    if (!texture) return;
    const Size size = sprite.textureRect().size;
    if (!(size.width > 0) || !(size.height > 0)) return;
    const Color4B color{sprite.color().r, sprite.color().g, sprite.color().b, sprite.opacity()};
    canvas.rectangle(*texture, texture->blendFor(color.a), size, sprite.texturePointFor(Vec2(0, 0)),
                     sprite.texturePointFor(Vec2(size.width, size.height)), color);
}

}  // namespace scenekit
