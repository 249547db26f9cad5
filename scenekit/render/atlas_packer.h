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
// left to right. A rectangle goes where it wastes the least height: a gap that a removed one
// left, the free end of a shelf, an empty shelf (cut to its height), or a new shelf on top.
// Removing rectangles gives their room back, so a page whose pictures come and go with the
// scenes does not fill up with holes; empty shelves next to each other become one, and empty
// shelves on top are given back to the page.
class AtlasPacker {
public:
    AtlasPacker(int width, int height) : width_(width), height_(height) {}

    std::optional<AtlasSlot> insert(int width, int height);
    // `slot` was given by insert and is free again.
    void remove(const AtlasSlot& slot);
    void clear() { shelves_.clear(); }
    // Rows from the top that shelves take; below them the page is untouched.
    int usedHeight() const {
        return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Gap {
        int x = 0, width = 0;
    };
    struct Shelf {
        int y = 0, height = 0;
        int used = 0;           // columns from the left up to the end of the last rectangle
        int rectangles = 0;     // on the shelf now
        std::vector<Gap> gaps;  // free columns left of `used`, in order
    };
    void mergeEmptyShelves();

    int width_ = 0, height_ = 0;
    std::vector<Shelf> shelves_;  // from the top down
};

}  // namespace scenekit
