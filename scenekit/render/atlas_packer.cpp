// SPDX-License-Identifier: MIT
#include "scenekit/render/atlas_packer.h"

namespace scenekit {

std::optional<AtlasSlot> AtlasPacker::insert(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < height || shelf.used + width > width_) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        const int top = usedHeight();
        if (top + height > height_) return std::nullopt;
        shelves_.push_back({top, height, 0});
        best = &shelves_.back();
    }
    const AtlasSlot slot{best->used, best->y, width, height};
    best->used += width;
    return slot;
}

}  // namespace scenekit
