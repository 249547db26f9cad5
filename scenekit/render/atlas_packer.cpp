// SPDX-License-Identifier: MIT
#include "scenekit/render/atlas_packer.h"

#include <algorithm>
#include <iterator>

namespace scenekit {

// Hands out rectangles from shelves that follow each other down the page without space between
// them. Insert tries the shelves in use, then the empty ones, then a new shelf after the last, and
// gives nothing when that would not fit. Remove finds the shelf by the slot's y and the place on
// it by x, so it needs the slot as insert gave it.
std::optional<AtlasSlot> AtlasPacker::insert(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    // The shelf that wastes the least height: one in use (a gap or its end), else an empty one.
    Shelf* best = nullptr;
    Gap* bestGap = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < height || shelf.rectangles == 0) continue;
        // Among shelves of equal height the first one with room wins.
        if (best && shelf.height >= best->height) continue;
        Gap* gap = nullptr;
        for (Gap& g : shelf.gaps)
            if (g.width >= width) {
                gap = &g;
                break;
            }
        if (!gap && shelf.used + width > width_) continue;
        best = &shelf;
        bestGap = gap;
    }
    if (best && bestGap) {
        const AtlasSlot slot{bestGap->x, best->y, width, height};
        bestGap->x += width;
        bestGap->width -= width;
        if (bestGap->width == 0)
            best->gaps.erase(best->gaps.begin() + (bestGap - best->gaps.data()));
        ++best->rectangles;
        return slot;
    }
    if (!best) {
        for (Shelf& shelf : shelves_)
            if (shelf.rectangles == 0 && shelf.height >= height &&
                (!best || shelf.height < best->height))
                best = &shelf;
        if (best && best->height > height) {
            // Cut to the rectangle's height; the rest stays an empty shelf below it.
            const auto at = std::next(shelves_.begin(), best - shelves_.data());
            // An empty shelf at y 0 with height 50 that takes a rectangle of height 20 keeps rows
            // 0 to 19; the rest becomes a shelf at y 20 with height 30.
            const Shelf rest{best->y + height, best->height - height, 0, 0, {}};
            at->height = height;
            // The insertion may move the vector's storage, so best is taken again, as the element
            // before the new one.
            best = &*shelves_.insert(std::next(at), rest) - 1;
        }
    }
    if (!best) {
        const int top = usedHeight();
        if (top + height > height_) return std::nullopt;
        shelves_.push_back({top, height, 0, 0, {}});
        best = &shelves_.back();
    }
    const AtlasSlot slot{best->used, best->y, width, height};
    best->used += width;
    ++best->rectangles;
    return slot;
}

void AtlasPacker::remove(const AtlasSlot& slot) {
    const auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                                    [&slot](const Shelf& s) { return s.y == slot.y; });
    if (shelf == shelves_.end() || shelf->rectangles == 0) return;
    if (--shelf->rectangles == 0) {
        shelf->used = 0;
        shelf->gaps.clear();
        mergeEmptyShelves();
        return;
    }
    // Into the gaps, joined with its neighbours; a gap that reaches the end gives its columns
    // back to the shelf's end.
    auto& gaps = shelf->gaps;
    auto at = std::lower_bound(gaps.begin(), gaps.end(), slot.x,
                               [](const Gap& g, int x) { return g.x < x; });
    at = gaps.insert(at, {slot.x, slot.width});
    if (std::next(at) != gaps.end() && at->x + at->width == std::next(at)->x) {
        at->width += std::next(at)->width;
        gaps.erase(std::next(at));
    }
    if (at != gaps.begin() && std::prev(at)->x + std::prev(at)->width == at->x) {
        std::prev(at)->width += at->width;
        at = std::prev(gaps.erase(at));
    }
    // Checked after joining, so that no gap is left touching the end. With used at 40 and a gap at
    // 10 of width 10, removing x 20 of width 20 makes one gap from 10 to 40; used drops to 10 and
    // the gap goes.
    if (at->x + at->width == shelf->used) {
        shelf->used = at->x;
        gaps.erase(at);
    }
}

void AtlasPacker::mergeEmptyShelves() {
    // The index stays put after a merge, so a longer run of empty shelves folds into its first.
    for (std::size_t i = 0; i + 1 < shelves_.size();) {
        if (shelves_[i].rectangles == 0 && shelves_[i + 1].rectangles == 0) {
            shelves_[i].height += shelves_[i + 1].height;
            shelves_.erase(shelves_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
    // Merging leaves at most one empty shelf at the end, so one pop is enough.
    if (!shelves_.empty() && shelves_.back().rectangles == 0) shelves_.pop_back();
}

}  // namespace scenekit
