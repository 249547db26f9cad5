// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "scenekit/base/geometry.h"
#include "scenekit/render/blend.h"

namespace scenekit {

// A picture as the GPU holds it: a texture name and the map from the picture's own coordinates
// (image pixels from the top-left, or 0..1 with y up for offscreen pictures) to texture
// coordinates. Images packed into an atlas page share the page's name.
struct GpuTexture {
    unsigned id = 0;
    float scaleU = 1, scaleV = 1;
    float offsetU = 0, offsetV = 0;
    bool premultiplied = false;
    bool opaque = false;  // every texel's alpha is 255 (pictures with a texture of their own)

    Vec2 uv(Vec2 p) const { return {p.x * scaleU + offsetU, p.y * scaleV + offsetV}; }
    Blend normalBlend() const {
        return premultiplied ? Blend::premultipliedAlpha() : Blend::straightAlpha();
    }
    // The normal blend for a colour of alpha `a`: none for an opaque picture drawn opaque.
    Blend blendFor(std::uint8_t a) const {
        return opaque && a == 255 ? Blend::none() : normalBlend();
    }
};

}  // namespace scenekit
