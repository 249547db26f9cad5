// SPDX-License-Identifier: MIT
#include "scenekit/nodes/menu.h"

#include <utility>

#include "scenekit/base/service.h"
#include "scenekit/nodes/window.h"

namespace scenekit {

// Turns a single touch into a press of a child item. touchBegan claims the touch and selects the
// item under it, touchMoved moves the selection, and touchEnded or touchCancelled closes the
// press. tracking_ and selectedItem_ carry the press between these calls. Touches are enabled on
// construction, so Layer::onEnter registers the menu through its own registerWithTouchDispatcher.
// The layout methods place the children present at the call.
Menu::Menu() {
    const Size win = windowSize();
    setPosition(win.width / 2, win.height / 2);
    setTouchEnabled(true);
}

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = makeAutoreleased<Menu>();
    menu->initWithArray(items);
    return menu;
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray({item});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

// ---- layout ----

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& items = children();
    if (items.empty()) return;
    // Starting at minus one padding leaves one gap fewer than there are items. Two items 100 wide
    // with padding 5 give 205, so x starts at -102.5 and the centres land at -52.5 and 52.5.
    float total = -padding;
    for (const Node* child : items) total += child->contentSize().width * child->scaleX() + padding;
    float x = -total / 2;
    for (Node* child : items) {
        const float width = child->contentSize().width * child->scaleX();
        child->setPosition(x + width / 2, 0);
        x += width + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const auto& items = children();
    if (items.empty()) return;
    float total = -padding;
    for (const Node* child : items)
        total += child->contentSize().height * child->scaleY() + padding;
    // Starts at the top edge and works down, as y grows upwards: two items 40 high with padding 5
    // are centred at 22.5 and -22.5.
    float y = total / 2;
    for (Node* child : items) {
        const float height = child->contentSize().height * child->scaleY();
        child->setPosition(0, y - height / 2);
        y -= height + padding;
    }
}

// ---- appearance ----

void Menu::setColor(Color3B color) {
    Layer::setColor(color);
    for (Node* child : children()) child->setColor(color);
}

void Menu::setOpacity(std::uint8_t opacity) {
    Layer::setOpacity(opacity);
    for (Node* child : children()) child->setOpacity(opacity);
}

// ---- touches ----

void Menu::registerWithTouchDispatcher() {
    if (auto* d = Service<TouchDispatcher>::get())
        d->addTargetedDelegate(this, this, kDefaultPriority, true);
}

void Menu::onExit() {
    stopTracking();  // the touch's end will never reach a menu that left
    Layer::onExit();
}

bool Menu::canTakeTouches() const {
    if (!isVisible() || !enabled_ || !isTouchEnabled()) return false;
    // A hidden ancestor hides the menu without changing the menu's own flag, so the whole parent
    // chain is checked.
    for (const Node* p = parent(); p; p = p->parent())
        if (!p->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 world = touch->location();
    const auto& items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // A second finger is refused during a press; otherwise startTracking would overwrite
    // selectedItem_ and leave the first item selected.
    if (tracking_ || !canTakeTouches()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    startTracking(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemForTouch(touch);
    // Staying on the same item must not select it again. Sliding off gives null but tracking goes
    // on, so the finger can come back or reach another item.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    // The call-back may remove this menu or replace the scene: hold both ends of the press.
    RefPtr<Menu> self(this);
    RefPtr<MenuItem> released(itemForTouch(touch));
    // The press is closed before the call-back runs, so the call-back finds the menu idle and the
    // item unselected.
    stopTracking();
    if (released) released->activate();
}

void Menu::touchCancelled(Touch* /*touch*/) {
    stopTracking();
}

void Menu::startTracking(MenuItem* item) {
    tracking_ = true;
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::stopTracking() {
    tracking_ = false;
    // The member is emptied before unselected() runs, while the local reference keeps the item
    // alive. A repeated call finds null and does nothing.
    if (RefPtr<MenuItem> item = std::exchange(selectedItem_, nullptr)) item->unselected();
}

}  // namespace scenekit
