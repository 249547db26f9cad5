// SPDX-License-Identifier: MIT
#include "scenekit/director/gl_view.h"

#include <algorithm>

#include "scenekit/director/director.h"
#include "scenekit/nodes/window.h"

namespace scenekit {

GLView* GLView::create(float width, float height) {
    auto* view = new GLView();
    view->autorelease();
    view->setFrameSize(width, height);
    view->design_ = view->frame_;
    view->updateScale();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    frame_ = {std::max(width, 0.0f), std::max(height, 0.0f)};
    if (design_.width > 0) updateScale();
}

void GLView::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    design_ = {width, height};
    policy_ = policy;
    updateScale();
    // The director's view is usually set before its design resolution: layers and scenes built
    // from now on must fill the design space, not the surface.
    if (Director* director = Director::get(); director && director->openGLView() == this)
        setWindowSize(design_);
}

void GLView::updateScale() {
    if (design_.width <= 0 || design_.height <= 0) return;
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    if (policy_ == ResolutionPolicy::NoBorder) scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    if (policy_ == ResolutionPolicy::ShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
}

Vec2 GLView::convertToGL(Vec2 view) const {
    if (scaleX_ == 0 || scaleY_ == 0) return {};
    // Centre the design space on the surface (no offset with exact fit).
    const float offX = (frame_.width - design_.width * scaleX_) / 2;
    const float offY = (frame_.height - design_.height * scaleY_) / 2;
    return {(view.x - offX) / scaleX_, (frame_.height - view.y - offY) / scaleY_};
}

Vec2 GLView::convertToUI(Vec2 gl) const {
    const float offX = (frame_.width - design_.width * scaleX_) / 2;
    const float offY = (frame_.height - design_.height * scaleY_) / 2;
    return {gl.x * scaleX_ + offX, frame_.height - (gl.y * scaleY_ + offY)};
}

}  // namespace scenekit
