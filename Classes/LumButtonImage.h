// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <string>

#include "LumNodeOps.h"
#include "scenekit/nodes/menu_item.h"

// An image button: a normal picture, a pressed one and an optional disabled one. It works only
// inside a menu (LumButton::btnAdd makes one). The call-back runs on `target` when a press is
// released on the button, with the button as the sender; the target is not retained (it usually
// owns the menu) but is kept alive while the call-back runs.
class LumButtonImage : public LumNodeOps<scenekit::MenuItemImage> {
public:
    static LumButtonImage* imageAdd(const std::string& normal, const std::string& selected);
    static LumButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    const std::string& disabled);
    template <class T, class U>
    requires std::derived_from<T, U> && std::derived_from<U, scenekit::Ref>
    static LumButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    T* target, void (U::*callback)(scenekit::Ref*)) {
        return imageAdd(normal, selected, std::string(), target, callback);
    }
    template <class T, class U>
    requires std::derived_from<T, U> && std::derived_from<U, scenekit::Ref>
    static LumButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    const std::string& disabled, T* target,
                                    void (U::*callback)(scenekit::Ref*)) {
        LumButtonImage* button = imageAdd(normal, selected, disabled);
        button->setTarget<U>(target, callback);
        return button;
    }

    void changeNormalImage(const std::string& file) { setNormalImageFile(file); }
    void changeSelectedImage(const std::string& file) { setSelectedImageFile(file); }

    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }
    // Each channel truncated to 8 bits.
    void applyColor(float r, float g, float b) { setColor({lumByte(r), lumByte(g), lumByte(b)}); }
};
