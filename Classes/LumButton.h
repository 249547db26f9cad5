// SPDX-License-Identifier: MIT
#pragma once

#include <type_traits>
#include <vector>

#include "LumArray.h"
#include "LumNodeOps.h"
#include "scenekit/nodes/menu.h"

// A menu of image buttons, with the toolkit's operations. Every button of the game is a one-item
// menu from btnAdd: the menu ignores its anchor, so the item (at (0, 0) inside it) is centred on
// the menu's position, and it takes touches at the engine's default menu priority.
class LumButton : public LumNodeOps<scenekit::Menu> {
public:
    // A menu holding only `item` at (x, y) of `parent`. Arguments after the position are not used.
    template <class X, class Y, class... Ignored>
    requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
    static LumButton* btnAdd(scenekit::MenuItem* item, scenekit::Node* parent, X x, Y y,
                             Ignored...) {
        return addAt(item, parent, static_cast<float>(x), static_cast<float>(y));
    }
    // The same without a position (the menu stays at the window's centre).
    template <class... Ignored>
    static LumButton* btnAdd(scenekit::MenuItem* item, scenekit::Node* parent, Ignored...) {
        return add(item, parent);
    }
    // The same with the parent first.
    template <class X, class Y, class... Ignored>
    requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
    static LumButton* btnAdd(scenekit::Node* parent, scenekit::MenuItem* item, X x, Y y,
                             Ignored...) {
        return addAt(item, parent, static_cast<float>(x), static_cast<float>(y));
    }
    template <class... Ignored>
    static LumButton* btnAdd(scenekit::Node* parent, scenekit::MenuItem* item, Ignored...) {
        return add(item, parent);
    }
    // A menu of the array's image buttons (other objects are skipped), added nowhere.
    static LumButton* btnAddWithArray(LumArray* array);

    // The menu's own switch: a disabled menu ignores every touch.
    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }
    void applyTouchEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool fetchTouchEnable() const { return isTouchEnabled(); }

protected:
    // A new autoreleased menu of class M (a LumButton) holding `items`.
    template <class M>
    static M* makeMenu(const std::vector<scenekit::MenuItem*>& items) {
        auto* menu = scenekit::makeAutoreleased<M>();
        menu->initWithArray(items);
        return menu;
    }
    static std::vector<scenekit::MenuItem*> itemsOf(LumArray* array);

private:
    static LumButton* add(scenekit::MenuItem* item, scenekit::Node* parent);
    static LumButton* addAt(scenekit::MenuItem* item, scenekit::Node* parent, float x, float y);
};
