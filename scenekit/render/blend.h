// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "scenekit/render/gl.h"

namespace scenekit {

// The colour factors of glBlendFunc. Alpha always blends as premultiplied "over", so that pictures
// drawn into offscreen textures come out premultiplied whatever the colour factors were.
struct Blend {
    std::uint32_t source = GL_SRC_ALPHA;
    std::uint32_t destination = GL_ONE_MINUS_SRC_ALPHA;
    bool blends = true;  // false: what is drawn replaces what was there (opaque pictures)
    constexpr bool operator==(const Blend&) const = default;

    static constexpr Blend straightAlpha() { return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr Blend premultipliedAlpha() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }
    // For a picture without transparency drawn fully opaque: either alpha blend would give what
    // is drawn, and the rasteriser need not read what lies under it.
    static constexpr Blend none() { return {GL_ONE, GL_ZERO, false}; }
};

}  // namespace scenekit
