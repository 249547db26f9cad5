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
    auto corner = [&](float x, float y) {
        const Vec2 p(x, y);
        return CanvasVertex{p, 0, sprite.texturePointFor(p), color};
    };
    const CanvasVertex corners[4] = {corner(0, 0), corner(size.width, 0), corner(0, size.height),
                                     corner(size.width, size.height)};
    canvas.quad(*texture, texture->normalBlend(), corners);
}

}  // namespace scenekit
