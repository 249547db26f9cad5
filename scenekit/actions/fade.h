// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "scenekit/nodes/action.h"

namespace scenekit {

// Opacity from its value at the start to a byte value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    void initFade(float duration, std::uint8_t opacity);

private:
    float start_ = 255;
    std::uint8_t end_ = 255;
};

// Opacity up to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

// Opacity down to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

}  // namespace scenekit
