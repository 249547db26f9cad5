// SPDX-License-Identifier: MIT
#pragma once

#include <cstdarg>
#include <type_traits>

#include "LumButton.h"

// A menu that presses on release like any other, but takes touches at priority 0 without
// swallowing them, so the scene's own handlers see them too.
class LumMenuPanel : public LumButton {
public:
    static constexpr int kTouchPriority = 0;

    static LumMenuPanel* create() { return makeMenu<LumMenuPanel>({}); }
    static LumMenuPanel* createWithArray(LumArray* items) {
        return makeMenu<LumMenuPanel>(itemsOf(items));
    }
    static LumMenuPanel* createWithItems(scenekit::MenuItem* first, va_list rest) {
        return makeMenu<LumMenuPanel>(lumListFromVaList(first, rest));
    }
    template <class... Rest>
    requires(std::is_convertible_v<Rest, scenekit::MenuItem*>&&...) static LumMenuPanel* create(
        scenekit::MenuItem* first, Rest... rest) {
        return makeMenu<LumMenuPanel>(lumListUntilNull<scenekit::MenuItem>(first, rest...));
    }
    // A menu of the listed items (up to a null) at (x, y), added to `parent`.
    template <class... Rest>
    requires(std::is_convertible_v<Rest, scenekit::MenuItem*>&&...) static LumMenuPanel* btnAdd(
        scenekit::Node* parent, float x, float y, scenekit::MenuItem* first, Rest... rest) {
        LumMenuPanel* menu = create(first, rest...);
        menu->setPosition(x, y);
        if (parent) parent->addChild(menu, 0);
        return menu;
    }

    void registerWithTouchDispatcher() override;
};
