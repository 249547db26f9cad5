// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"
#include "scenekit/nodes/texture.h"

namespace scenekit {

// A rectangle of a texture that a sprite can show, in texture pixels with the origin at the image's
// top-left corner.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, Rect rect);
    // The whole image of a file (through the texture cache); null when it cannot be loaded.
    static SpriteFrame* createWithFile(const std::string& file);

    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    Size originalSize() const { return rect_.size; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* get();  // the engine's cache (the director provides it)

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* spriteFrameByName(const std::string& name) const;  // null when unknown
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    std::size_t frameCount() const { return frames_.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace scenekit
