// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "scenekit/nodes/node.h"
#include "scenekit/nodes/sprite.h"

namespace scenekit {

enum class ProgressTimerType { Radial, Bar };

// Shows part of a sprite by percentage: a bar that grows from its midpoint along the axes of its
// change rate, or a clock hand sweeping clockwise from twelve o'clock around the midpoint. The
// midpoint and change rate are fractions of the sprite's size. The renderer draws what the
// geometry below gives, in the sprite's content space.
class ProgressTimer : public Node {
public:
    ProgressTimer();
    static ProgressTimer* create(Sprite* sprite);

    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);  // the timer takes the sprite's size

    ProgressTimerType type() const { return type_; }
    void setType(ProgressTimerType type) { type_ = type; }
    float percentage() const { return percentage_; }
    void setPercentage(float percent);  // clamped to 0..100
    const Vec2& midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint);  // each coordinate clamped to 0..1
    const Vec2& barChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(Vec2 rate);  // 0 keeps that axis whole, 1 grows it with the percentage
    // Bars fill from the opposite side of the midpoint; the radial sweep turns anticlockwise.
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

    // Bar: the visible rectangle in content space, and the part of the texture it shows (texture
    // pixels, origin top-left).
    Rect visibleBarRect() const;
    Rect visibleTextureRect() const;
    // Radial: the visible part as a triangle fan, the midpoint first; empty at 0 %.
    std::vector<Vec2> radialFan() const;

    void setColor(Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

    std::string_view kindName() const override { return "progress"; }
    std::string displayName() const override;

private:
    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace scenekit
