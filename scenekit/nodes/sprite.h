// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scenekit/nodes/node.h"
#include "scenekit/nodes/sprite_frame.h"
#include "scenekit/nodes/texture.h"

namespace scenekit {

// An image on screen. Its content size is its texture rectangle's size; a sprite whose image could
// not be loaded has size 0 × 0 and draws nothing.
class Sprite : public Node {
public:
    Sprite();
    static Sprite* create();
    static Sprite* create(const std::string& file);  // never null: a bad file gives an empty sprite
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, Rect rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);  // null when frame is null

    Texture2D* texture() const { return texture_.get(); }
    // Changes the image but keeps the texture rectangle (and so the size). A sprite that had no
    // image yet takes the whole of the new one.
    void setTexture(Texture2D* texture);
    // In texture pixels, origin at the image's top-left corner.
    const Rect& textureRect() const { return rect_; }
    void setTextureRect(Rect rect);  // also sets the content size
    // The texture pixel that a point of the content rectangle shows (flips included); the
    // renderer maps vertices with it.
    Vec2 texturePointFor(Vec2 contentPoint) const;

    void setDisplayFrame(SpriteFrame* frame);  // texture and rectangle of the frame
    bool isFrameDisplayed(SpriteFrame* frame) const;
    const std::string& fileName() const { return file_; }  // the image it shows, for traces

    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }

    std::string_view kindName() const override { return "sprite"; }
    std::string displayName() const override { return file_.empty() ? "-" : file_; }

protected:
    bool initWithTexture(Texture2D* texture, Rect rect);

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    std::string file_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace scenekit
