// SPDX-License-Identifier: MIT
#include "scenekit/nodes/sprite_frame.h"

#include "scenekit/base/service.h"

namespace scenekit {

// Makes autoreleased frames that hold their texture, and keeps named frames in a map whose
// references let them outlive the autorelease.
SpriteFrame* SpriteFrame::create(Texture2D* texture, Rect rect) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithFile(const std::string& file) {
    Texture2D* texture = loadTexture(file);
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2(), texture->contentSize()));
}

SpriteFrameCache* SpriteFrameCache::get() {
    return Service<SpriteFrameCache>::get();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // An existing entry of the same name is replaced, and the cache's reference to the old frame
    // is dropped.
    frames_[name] = frame;
}

// The caller gets a borrowed pointer and must retain it to keep the frame beyond its removal from
// the cache.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
}

}  // namespace scenekit
