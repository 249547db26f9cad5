// SPDX-License-Identifier: MIT
#pragma once

#include <cstdarg>
#include <type_traits>

#include "LumButton.h"

// A menu that presses an item as soon as a finger goes down on it, instead of on release. It
// takes touches at priority 0 without swallowing them, so the scene's own handlers see them too.
class LumBeganMenu : public LumButton {
public:
    static constexpr int kTouchPriority = 0;

    static LumBeganMenu* create() { return makeMenu<LumBeganMenu>({}); }
    static LumBeganMenu* createWithArray(LumArray* items) {
        return makeMenu<LumBeganMenu>(itemsOf(items));
    }
    // `rest` holds MenuItem pointers up to a null.
    static LumBeganMenu* createWithItems(scenekit::MenuItem* first, va_list rest) {
        return makeMenu<LumBeganMenu>(lumListFromVaList(first, rest));
    }
    template <class... Rest>
    requires(std::is_convertible_v<Rest, scenekit::MenuItem*>&&...) static LumBeganMenu* create(
        scenekit::MenuItem* first, Rest... rest) {
        return makeMenu<LumBeganMenu>(lumListUntilNull<scenekit::MenuItem>(first, rest...));
    }
    // A menu of the listed items (up to a null) at (x, y), added to `parent`.
    template <class... Rest>
    requires(std::is_convertible_v<Rest, scenekit::MenuItem*>&&...) static LumBeganMenu* btnAdd(
        scenekit::Node* parent, float x, float y, scenekit::MenuItem* first, Rest... rest) {
        return placed(create(first, rest...), parent, x, y);
    }

    // Moves keep the engine menu's behaviour: the selection follows the finger.
    void registerWithTouchDispatcher() override;
    bool touchBegan(scenekit::Touch* touch) override;
    void touchEnded(scenekit::Touch* touch) override;
    void touchCancelled(scenekit::Touch* touch) override;

protected:
    template <class M>
    static M* placed(M* menu, scenekit::Node* parent, float x, float y) {
        menu->setPosition(x, y);
        if (parent) parent->addChild(menu, 0);
        return menu;
    }
};
