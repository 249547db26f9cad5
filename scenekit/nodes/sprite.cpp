// SPDX-License-Identifier: MIT
#include "scenekit/nodes/sprite.h"

namespace scenekit {

// Ties a texture, a rectangle within it and the node's content size together. Every path that
// shows a new rectangle ends in setTextureRect, which passes the size on to the node;
// texturePointFor maps content points back to texture pixels.
Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return makeAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = makeAutoreleased<Sprite>();
    if (Texture2D* texture = loadTexture(file))
        sprite->initWithTexture(texture, Rect(Vec2(), texture->contentSize()));
    // Has to come after initWithTexture, which sets file_ to the texture's own name.
    sprite->file_ = file;  // kept even when the file failed, so traces say what was asked for
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, texture ? Rect(Vec2(), texture->contentSize()) : Rect());
}

Sprite* Sprite::createWithTexture(Texture2D* texture, Rect rect) {
    auto* sprite = makeAutoreleased<Sprite>();
    sprite->initWithTexture(texture, rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* sprite = makeAutoreleased<Sprite>();
    sprite->setDisplayFrame(frame);
    return sprite;
}

bool Sprite::initWithTexture(Texture2D* texture, Rect rect) {
    texture_ = texture;
    file_ = texture ? texture->name() : std::string();
    setTextureRect(rect);
    return texture != nullptr;
}

void Sprite::setTexture(Texture2D* texture) {
    // Read before texture_ is replaced. A rectangle chosen before the first image arrives is not
    // empty and therefore survives.
    const bool hadImage = texture_ != nullptr;
    texture_ = texture;
    // Null drops the image but leaves the rectangle, size and file name as they were.
    if (!texture) return;
    file_ = texture->name();
    if (!hadImage && rect_.size == Size()) setTextureRect(Rect(Vec2(), texture->contentSize()));
}

void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->texture();
    file_ = texture_ ? texture_->name() : std::string();
    setTextureRect(frame->rect());
}

// Compares contents, not identity: a different frame with the same texture and rectangle also
// matches.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->texture() == texture_.get() && frame->rect() == rect_;
}

// Example: for a rectangle at (10, 20) of size 30 x 40, the content point (0, 0) gives u = 0, v =
// 40 and so pixel (10, 60); with flipX_ it is (40, 60).
Vec2 Sprite::texturePointFor(Vec2 p) const {
    // Content y grows upwards, texture rows downwards.
    const float u = flipX_ ? rect_.size.width - p.x : p.x;
    const float v = flipY_ ? p.y : rect_.size.height - p.y;
    return {rect_.origin.x + u, rect_.origin.y + v};
}

}  // namespace scenekit
