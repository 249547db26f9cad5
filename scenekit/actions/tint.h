// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "scenekit/base/color.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

// Colour from its value at the start to an absolute colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Color3B start_;
    Color3B end_;
};

// Colour shifted by a signed amount a channel (the result stays within 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t deltaR, std::int16_t deltaG,
                          std::int16_t deltaB);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Color3B start_;
    std::int16_t delta_[3] = {0, 0, 0};
};

}  // namespace scenekit
