// SPDX-License-Identifier: MIT
#include "scenekit/nodes/layer.h"
#include "scenekit/render/draw_functions.h"

namespace scenekit {

// Fills the layer's content rectangle with one colour, as a single quad on the canvas's white
// texture, tinted by its corners.
void drawColorLayer(Canvas& canvas, const LayerColor& layer) {
    const Color4B color = layer.fillColor();
    const Size size = layer.contentSize();
    // Written as !(side > 0) so that a NaN side is turned away as well as zero and negative ones.
    if (color.a == 0 || !(size.width > 0) || !(size.height > 0)) return;
    const GpuTexture* white = canvas.white();
    if (!white) return;
    const CanvasVertex corners[4] = {{{0, 0}, 0, {}, color},
                                     {{size.width, 0}, 0, {}, color},
                                     {{0, size.height}, 0, {}, color},
                                     {{size.width, size.height}, 0, {}, color}};
    canvas.quad(*white, white->normalBlend(), corners);
}

}  // namespace scenekit
