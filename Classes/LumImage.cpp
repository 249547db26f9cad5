// SPDX-License-Identifier: MIT
#include "LumImage.h"

#include "scenekit/base/log.h"
#include "scenekit/nodes/texture.h"

using scenekit::Node;

LumImage* LumImage::imageAdd(Node* parent, const std::string& file, float x, float y) {
    LumImage* image = imageAdd(parent, file);
    image->setPosition(x, y);
    return image;
}

LumImage* LumImage::imageAdd(Node* parent, const std::string& file) {
    LumImage* image = imageAdd(file);
    if (parent) parent->addChild(image, 0);
    return image;
}

LumImage* LumImage::imageAdd(const std::string& file) {
    auto* image = scenekit::makeAutoreleased<LumImage>();
    // The loader logs a missing file; the sprite is then empty (0 × 0) but usable.
    if (scenekit::Texture2D* texture = scenekit::loadTexture(file))
        image->initWithTexture(texture, scenekit::Rect(scenekit::Vec2(), texture->contentSize()));
    return image;
}

LumImage* LumImage::imageAddWithSpriteFrame(scenekit::SpriteFrame* frame) {
    // Checked before the sprite is made, so a frame without a texture gives null and not an empty
    // sprite.
    if (!frame || !frame->texture()) return nullptr;
    auto* image = scenekit::makeAutoreleased<LumImage>();
    image->setDisplayFrame(frame);
    return image;
}

LumImage* LumImage::imageAddWithSpriteFrameName(const std::string& name) {
    scenekit::SpriteFrameCache* cache = scenekit::SpriteFrameCache::get();
    // A missing cache counts as a missing name, so both end in the log line below.
    scenekit::SpriteFrame* frame = cache ? cache->spriteFrameByName(name) : nullptr;
    if (!frame) {
        scenekit::log("Invalid spriteFrameName: %s", name.c_str());
        return nullptr;
    }
    return imageAddWithSpriteFrame(frame);
}

void LumImage::imageChange(const std::string& file) {
    if (scenekit::Texture2D* texture = scenekit::loadTexture(file)) setTexture(texture);
}

void LumImage::applyColor(int r, int g, int b) {
    // The casts keep the low 8 bits and do not clamp: 300 becomes 44 and -1 becomes 255.
    setColor(
        {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
}
