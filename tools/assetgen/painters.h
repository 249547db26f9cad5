// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/catalog.h"

namespace assetgen {

// What a painter gets: the catalog entry it draws and the catalog (for the cloth table).
struct PaintJob {
    const Entry& entry;
    const Catalog& catalog;

    const Params& params() const { return entry.params; }
    std::string text(const std::string& key, const std::string& fallback = {}) const {
        return entry.params.text(key, fallback);
    }
    // The i-th number of the file name (the frame, the cloth, the folding stage).
    int number(std::size_t i, int fallback = 1) const {
        return i < entry.numbers.size() ? entry.numbers[i] : fallback;
    }
};

using Painter = void (*)(Canvas&, const PaintJob&);

// The painter of that name, or null.
Painter findPainter(std::string_view name);
std::vector<std::string> painterNames();

// The painters, grouped by file.
void paintScene(Canvas&, const PaintJob&);     // full-screen backgrounds and overlays
void paintCloth(Canvas&, const PaintJob&);     // a cloth: look, layer, folding stage
void paintDrumLoad(Canvas&, const PaintJob&);  // clothes tumbling in the drum window
void paintBasket(Canvas&, const PaintJob&);    // laundry basket layers
void paintTub(Canvas&, const PaintJob&);       // the plastic tub and its water
void paintMachine(Canvas&, const PaintJob&);   // washing machine and its parts
void paintBottle(Canvas&, const PaintJob&);    // detergent bottles
void paintPour(Canvas&, const PaintJob&);      // pouring frames (bottle or powder box)
void paintTap(Canvas&, const PaintJob&);       // the water tap
void paintTool(Canvas&, const PaintJob&);      // soap, brush, beater, hose, iron, spray, box
void paintBeater(Canvas&, const PaintJob&);    // the beater's swing frames
void paintPeg(Canvas&, const PaintJob&);       // clothes peg, open or closed
void paintRope(Canvas&, const PaintJob&);      // the clothesline
void paintButton(Canvas&, const PaintJob&);    // round icon buttons and play buttons
void paintSign(Canvas&, const PaintJob&);      // title, banner, mode cards, alert parts
void paintArrow(Canvas&, const PaintJob&);     // hint arrows and the next arrow
void paintBubble(Canvas&, const PaintJob&);    // soap bubbles, foam, lather
void paintWater(Canvas&, const PaintJob&);     // drops, streams, splashes
void paintNote(Canvas&, const PaintJob&);      // music notes
void paintParticleTexture(Canvas&, const PaintJob&);
void paintHitArea(Canvas&, const PaintJob&);     // transparent: only its size matters
void paintAppIcon(Canvas&, const PaintJob&);     // the game's icon for menus and the window
void paintWebPicture(Canvas&, const PaintJob&);  // the browser page's icon and notices

}  // namespace assetgen
