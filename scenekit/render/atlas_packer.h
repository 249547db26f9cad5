// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

namespace scenekit {

struct AtlasSlot {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const AtlasSlot&) const = default;
};

// Places rectangles on a page in shelves: rows as tall as the first rectangle put on them, filled
// left to right. A rectangle goes on the shelf that wastes the least height, or opens a new one.
class AtlasPacker {
public:
    AtlasPacker(int width, int height) : width_(width), height_(height) {}

    std::optional<AtlasSlot> insert(int width, int height);
    void clear() { shelves_.clear(); }
    // Rows from the top that shelves take; below them the page is untouched.
    int usedHeight() const {
        return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    int width_ = 0, height_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace scenekit
