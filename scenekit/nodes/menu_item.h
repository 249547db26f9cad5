// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "scenekit/nodes/node.h"
#include "scenekit/nodes/sprite.h"

namespace scenekit {

// Called with the item that was pressed.
using MenuCallback = std::function<void(Ref* sender)>;

// Something a menu can press: enabled or not, selected while a finger is on it, and a call-back
// run when a press is released on it. Centred on its position by default.
class MenuItem : public Node {
public:
    MenuItem();
    static MenuItem* create();
    static MenuItem* create(MenuCallback callback);
    template <class T>
    static MenuItem* create(T* target, void (T::*fn)(Ref*)) {
        MenuItem* item = create();
        item->setTarget(target, fn);
        return item;
    }

    // The target is not retained (it usually owns the menu); it is held only while it is called.
    template <class T>
    void setTarget(T* target, void (T::*fn)(Ref*)) {
        if (!target || !fn) {
            setCallback(nullptr);
            return;
        }
        callback_ = [target, fn](Ref* sender) { (target->*fn)(sender); };
        target_ = target;
    }
    void setCallback(MenuCallback callback);
    bool hasCallback() const { return static_cast<bool>(callback_); }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void selected();
    virtual void unselected();
    // Runs the call-back with this item as the sender, when the item is enabled.
    virtual void activate();

    // The item's box in its parent's space, without scale or rotation.
    Rect rect() const;
    // Whether a point in world space lies on the item (tested in the item's own space); never
    // for an item whose transform cannot be undone (scale 0 on an axis).
    bool containsWorldPoint(Vec2 world) const;

    std::string_view kindName() const override { return "item"; }

private:
    MenuCallback callback_;
    Ref* target_ = nullptr;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item drawn with pictures: the normal one, the selected one while pressed and an optional
// disabled one while disabled. Its size is the normal picture's; colour and opacity reach them all.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  MenuCallback callback);
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target,
                                  void (T::*fn)(Ref*)) {
        MenuItemSprite* item = create(normal, selected, disabled);
        item->setTarget(target, fn);
        return item;
    }

    Node* normalImage() const { return normalImage_; }
    Node* selectedImage() const { return selectedImage_; }
    Node* disabledImage() const { return disabledImage_; }
    // Each replaces the picture (the old one leaves the item); the normal one also sets the size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    // The picture on show now.
    Node* visibleImage() const;

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void setColor(Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

    // The normal picture's file.
    std::string displayName() const override;

protected:
    bool initWithImages(Node* normal, Node* selected, Node* disabled);

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);
    void updateImagesVisibility();

    // Children of this item (the item's child list owns them).
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// A picture menu item made from image files.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 MenuCallback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, MenuCallback callback);
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (T::*fn)(Ref*)) {
        MenuItemImage* item = create(normal, selected);
        item->setTarget(target, fn);
        return item;
    }
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, T* target, void (T::*fn)(Ref*)) {
        MenuItemImage* item = create(normal, selected, disabled);
        item->setTarget(target, fn);
        return item;
    }

    void setNormalImageFile(const std::string& file) { setNormalImage(Sprite::create(file)); }
    void setSelectedImageFile(const std::string& file) { setSelectedImage(Sprite::create(file)); }
    void setDisabledImageFile(const std::string& file) { setDisabledImage(Sprite::create(file)); }
};

}  // namespace scenekit
