// SPDX-License-Identifier: MIT
#pragma once

#include "LumBeganMenu.h"

// A LumBeganMenu whose btnAdd takes the first item before the parent.
class LumMoveMenu : public LumBeganMenu {
public:
    static LumMoveMenu* create() { return makeMenu<LumMoveMenu>({}); }
    static LumMoveMenu* createWithArray(LumArray* items) {
        return makeMenu<LumMoveMenu>(itemsOf(items));
    }
    static LumMoveMenu* createWithItems(scenekit::MenuItem* first, va_list rest) {
        return makeMenu<LumMoveMenu>(lumListFromVaList(first, rest));
    }
    template <class... Rest>
    requires(std::is_convertible_v<Rest, scenekit::MenuItem*>&&...) static LumMoveMenu* create(
        scenekit::MenuItem* first, Rest... rest) {
        return makeMenu<LumMoveMenu>(lumListUntilNull<scenekit::MenuItem>(first, rest...));
    }
    // A menu of `first` and the following items (up to a null) at (x, y), added to `parent`.
    template <class... Rest>
    requires(std::is_convertible_v<Rest, scenekit::MenuItem*>&&...) static LumMoveMenu* btnAdd(
        scenekit::MenuItem* first, scenekit::Node* parent, float x, float y, Rest... rest) {
        return placed(create(first, rest...), parent, x, y);
    }
};
