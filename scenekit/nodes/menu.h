// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <vector>

#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/menu_item.h"

namespace scenekit {

// A full-window layer that presses the menu items among its children. It takes single touches at
// the menu priority and swallows the ones it claims: a touch that begins on a visible, enabled
// item selects it, the selection follows the finger, and releasing on an item activates it.
//
// Like every layer it is placed by its lower-left corner, so an item at (0, 0) inside a menu at
// (x, y) is centred on (x, y) of the menu's parent.
class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;
    static constexpr float kDefaultPadding = 5;

    Menu();
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);  // null items are skipped
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The item a finger is on now, if any.
    MenuItem* selectedItem() const { return selectedItem_.get(); }
    bool isTrackingTouch() const { return tracking_; }

    // Rows and columns centred on the menu's origin, first child leftmost or topmost, `padding`
    // between neighbours (scaled sizes). A menu without children stays as it is.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    // Passed on to every child.
    void setColor(Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

    void registerWithTouchDispatcher() override;
    void onExit() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    std::string_view kindName() const override { return "menu"; }

protected:
    bool initWithArray(const std::vector<MenuItem*>& items);
    // The topmost visible, enabled item under the touch.
    MenuItem* itemForTouch(const Touch* touch) const;
    bool canTakeTouches() const;
    // Menus that press differently (on touch-down, only for short slides) build on these.
    void startTracking(MenuItem* item);
    void stopTracking();  // unselects the item, if any

private:
    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace scenekit
