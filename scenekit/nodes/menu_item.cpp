// SPDX-License-Identifier: MIT
#include "scenekit/nodes/menu_item.h"

#include "scenekit/base/log.h"

namespace scenekit {

// ---- MenuItem ----

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

MenuItem* MenuItem::create() {
    return makeAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(MenuCallback callback) {
    MenuItem* item = create();
    item->setCallback(std::move(callback));
    return item;
}

void MenuItem::setCallback(MenuCallback callback) {
    callback_ = std::move(callback);
    // A plain call-back has no target; keeping an old one would make activate() retain an object
    // that the new call-back does not use and that may be gone.
    target_ = nullptr;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}
void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove this item, its menu or the whole scene, or replace itself: keep
    // everything it runs on alive until it returns.
    RefPtr<MenuItem> self(this);
    // target_ is a raw pointer, so the target must still exist when the press arrives; this
    // reference only keeps it from dying during the call.
    RefPtr<Ref> target(target_);
    // Running a copy lets the call-back call setCallback() on this item without destroying the
    // function being executed.
    MenuCallback callback = callback_;
    callback(this);
}

Rect MenuItem::rect() const {
    const Vec2 anchor = anchorPointInPoints();
    // The anchor in points leads from the position back to the lower-left corner: a 100 x 40 item
    // centred at (200, 100) has anchor (50, 20) and its box starts at (150, 80).
    return {position() - anchor, contentSize()};
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    // An item squeezed to nothing (scale 0 on an axis, its own or a parent's) covers no point.
    const AffineTransform toWorld = nodeToWorldTransform();
    if (!toWorld.isInvertible()) return false;
    // Moving the point into the item's space, rather than the box into the world, lets a plain
    // rectangle test work for rotated and scaled items.
    const Vec2 local = toWorld.inverted().apply(world);
    return Rect(Vec2(), contentSize()).containsPoint(local);
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    auto* item = makeAutoreleased<MenuItemSprite>();
    item->initWithImages(normal, selected, disabled);
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       MenuCallback callback) {
    MenuItemSprite* item = create(normal, selected, disabled);
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return normal != nullptr;
}

// Takes the member pointer by reference, so one routine serves all three pictures. A null image
// empties the slot; a refused image leaves the slot and its old picture as they were.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    // Without this check the picture already in the slot would be reported below as having a
    // parent, since that parent is this item.
    if (image == slot) return;
    if (image) {
        // This also refuses one node given for two pictures: with the same node as normal and
        // selected, the selected slot stays null and the normal picture shows during a press.
        if (image->parent()) {  // a picture shows in one place only
            log("MenuItemSprite: picture \"%s\" already has a parent; not used",
                image->displayName().c_str());
            return;
        }
        addChild(image, zOrder);
        // Pictures sit on the item's lower-left corner and take its colour and opacity.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        image->setColor(color());
        image->setOpacity(opacity());
    }
    // Removal may destroy the old picture, so the slot must be overwritten before
    // updateImagesVisibility() goes through the pointers.
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image, 0);
    // Reads the slot, not the argument: when replaceImage() refuses the new picture, the size
    // stays that of the old one. Without a normal picture the size is zero.
    setContentSize(normalImage_ ? normalImage_->contentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, 0);
}
void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image, 0);
}

// A missing disabled or selected picture falls back to the normal one, which may itself be null.
// Being disabled wins over being selected, so a disabled item does not show its selected picture.
Node* MenuItemSprite::visibleImage() const {
    if (!isEnabled() && disabledImage_) return disabledImage_;
    if (isEnabled() && isSelected() && selectedImage_) return selectedImage_;
    return normalImage_;
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = visibleImage();
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The base class stores the flag first, because visibleImage() reads it when the pictures are
    // updated; selected() and unselected() keep the same order.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setColor(Color3B color) {
    MenuItem::setColor(color);
    // Hidden pictures are coloured too, so the item keeps its colour when a change of state shows
    // another one.
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setColor(color);
}

void MenuItemSprite::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setOpacity(opacity);
}

std::string MenuItemSprite::displayName() const {
    return normalImage_ ? normalImage_->displayName() : "-";
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    auto* item = makeAutoreleased<MenuItemImage>();
    // An empty selected or disabled name means no such picture, and no sprite is made for it;
    // visibleImage() then falls back to the normal one.
    item->initWithImages(Sprite::create(normal),
                         selected.empty() ? nullptr : Sprite::create(selected),
                         disabled.empty() ? nullptr : Sprite::create(disabled));
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     MenuCallback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback callback) {
    MenuItemImage* item = create(normal, selected, disabled);
    item->setCallback(std::move(callback));
    return item;
}

}  // namespace scenekit
