// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"

namespace scenekit {

enum class ResolutionPolicy { ExactFit = 0, NoBorder = 1, ShowAll = 2 };

// The drawing surface: its size in pixels and how the design space is laid over it.
class GLView : public Ref {
public:
    static GLView* create(float width, float height);

    Size frameSize() const { return frame_; }
    void setFrameSize(float width, float height);
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    // Surface pixels (y down) to design points (y up), and back.
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 gl) const;

private:
    GLView() = default;
    void updateScale();
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace scenekit
