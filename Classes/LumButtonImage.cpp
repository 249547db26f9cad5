// SPDX-License-Identifier: MIT
#include "LumButtonImage.h"

#include "scenekit/nodes/sprite.h"

LumButtonImage* LumButtonImage::imageAdd(const std::string& normal, const std::string& selected) {
    return imageAdd(normal, selected, std::string());
}

LumButtonImage* LumButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                         const std::string& disabled) {
    auto* button = scenekit::makeAutoreleased<LumButtonImage>();
    // An empty disabled name passes a null sprite instead of trying to load one.
    button->initWithImages(scenekit::Sprite::create(normal), scenekit::Sprite::create(selected),
                           disabled.empty() ? nullptr : scenekit::Sprite::create(disabled));
    return button;
}
