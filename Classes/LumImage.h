// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "LumNodeOps.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/nodes/sprite_frame.h"

// A sprite, with the toolkit's operations. The factories make the sprites; those that take a
// parent add the sprite to it (z-order 0), the others leave it autoreleased for the caller to add.
class LumImage : public LumNodeOps<scenekit::Sprite> {
public:
    static LumImage* imageAdd(scenekit::Node* parent, const std::string& file, float x, float y);
    static LumImage* imageAdd(scenekit::Node* parent, const std::string& file);  // at (0, 0)
    static LumImage* imageAdd(const std::string& file);
    // Null when the frame is null or shows no image.
    static LumImage* imageAddWithSpriteFrame(scenekit::SpriteFrame* frame);
    // Null (and a log line) when the engine's sprite-frame cache does not hold the name.
    static LumImage* imageAddWithSpriteFrameName(const std::string& name);

    // Another image in the same rectangle: size, position and the rest stay. An image that
    // cannot be loaded leaves the old one showing.
    void imageChange(const std::string& file);

    void applyFlipX(bool flip) { setFlipX(flip); }
    void applyFlipY(bool flip) { setFlipY(flip); }
    // Each channel taken as 8 bits.
    void applyColor(int r, int g, int b);
};
