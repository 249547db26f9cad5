// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>

#include "LumImage.h"
#include "scenekit/base/geometry.h"

// The scenes keep the coloured and the white clothes in parallel arrays (colorCloth, whiteCloth,
// colorBasketSlot, ...). A ClothKind is one kind's view over its arrays, so the code for both
// kinds is written once; a span the scene has no array for stays empty.
struct ClothKind {
    enum Id { kColour = 0, kWhite = 1 };

    Id id = kColour;
    std::span<LumImage*> cloth;
    std::span<scenekit::Vec2> home;  // where a cloth waits: the heap, the pile, its basket
    std::span<scenekit::Vec2> slot;  // where it goes: the basket, the tub, the drum
    std::span<int> state;            // the scene's flag or state per cloth

    int count() const { return static_cast<int>(cloth.size()); }
    bool has(int i) const { return i >= 0 && i < count(); }
    LumImage* at(int i) const { return cloth[static_cast<std::size_t>(i)]; }
    int& stateOf(int i) const { return state[static_cast<std::size_t>(i)]; }
    scenekit::Vec2 homeOf(int i) const { return home[static_cast<std::size_t>(i)]; }
    scenekit::Vec2 slotOf(int i) const { return slot[static_cast<std::size_t>(i)]; }
};
