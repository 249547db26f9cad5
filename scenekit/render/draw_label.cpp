// SPDX-License-Identifier: MIT
#include "scenekit/render/draw_functions.h"
#include "scenekit/text/label.h"

namespace scenekit {

// The label paints its text once per text, font and size into a white bitmap whose alpha is the
// coverage; colour and opacity tint it here, so a colour change costs no new bitmap.
void drawLabel(Canvas& canvas, Label& label) {
    Texture2D* bitmap = label.texture();
    if (!bitmap) return;  // no font (reported by the text system) or nothing to show
    const GpuTexture* texture = canvas.texture(bitmap);
    if (!texture) return;
    const auto w = static_cast<float>(bitmap->pixelsWide());
    const auto h = static_cast<float>(bitmap->pixelsHigh());
    // The bitmap is the text box rounded up to whole pixels, hung from the top of the box.
    const float top = label.contentSize().height;
    const Color4B color{label.color().r, label.color().g, label.color().b, label.opacity()};
    const CanvasVertex corners[4] = {{{0, top - h}, 0, {0, h}, color},
                                     {{w, top - h}, 0, {w, h}, color},
                                     {{0, top}, 0, {0, 0}, color},
                                     {{w, top}, 0, {w, 0}, color}};
    canvas.quad(*texture, texture->normalBlend(), corners);
}

}  // namespace scenekit
