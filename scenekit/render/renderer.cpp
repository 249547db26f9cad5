// SPDX-License-Identifier: MIT
#include "scenekit/render/renderer.h"

#include "scenekit/base/service.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/window.h"
#include "scenekit/render/gl.h"
#include "scenekit/render/render_target_pool.h"
#include "scenekit/render/scene_walk.h"

namespace scenekit {
namespace {

// How the design space lies on the surface: design points to clip space, and pixels per point.
struct Projection {
    AffineTransform designToClip;
    Vec2 pixelsPerPoint;
    Size design;
};

Projection projectionFor(const RenderSurface& surface) {
    const Vec2 pixels(static_cast<float>(surface.width), static_cast<float>(surface.height));
    const Director* director = Director::get();
    const GLView* view = director ? director->openGLView() : nullptr;
    if (view && view->designSize().width > 0 && view->designSize().height > 0 &&
        view->frameSize().width > 0 && view->frameSize().height > 0) {
        // The view's policy in frame pixels (offsets centre a letterboxed design), then the
        // frame stretched over the surface.
        const Size frame = view->frameSize(), design = view->designSize();
        const float sx = view->scaleX(), sy = view->scaleY();
        const float ox = (frame.width - design.width * sx) / 2;
        const float oy = (frame.height - design.height * sy) / 2;
        return {{2 * sx / frame.width, 0, 0, 2 * sy / frame.height, 2 * ox / frame.width - 1,
                 2 * oy / frame.height - 1},
                {sx * pixels.x / frame.width, sy * pixels.y / frame.height},
                design};
    }
    // Exact fit of the window.
    const Size design = windowSize();
    return {{2 / design.width, 0, 0, 2 / design.height, -1, -1},
            {pixels.x / design.width, pixels.y / design.height},
            design};
}

}  // namespace

Renderer::Renderer() {
    if (!Service<GLContextHooks>::get()) {
        Service<GLContextHooks>::provide(this);
        providesHooks_ = true;
    }
    warmUp();
}

void Renderer::warmUp() {
    // Into a target of its own, so no surface of the host is touched; the host's framebuffer is
    // bound again after, as a host may read the binding to know its surface.
    constexpr int kSide = 4;
    GLint hostFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &hostFramebuffer);
    RenderTargetPool pool;
    const RenderTarget* target = pool.acquire(kSide, kSide);
    const auto side = static_cast<float>(kSide);
    if (target && canvas_.beginFrame({target->framebuffer, kSide, kSide},
                                     {2 / side, 0, 0, 2 / side, -1, -1}, {1, 1}, {side, side})) {
        drawEveryWay();
        canvas_.endFrame();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(hostFramebuffer));
}

void Renderer::drawEveryWay() {
    const GpuTexture* white = canvas_.white();  // makes the first atlas page
    if (!white) return;
    auto square = [this](const GpuTexture& texture, Blend blend, float z = 0) {
        const Color4B c{255, 255, 255, 255};
        const CanvasVertex corners[4] = {{{0, 0}, z, {0, 0}, c},
                                         {{1, 0}, z, {1, 0}, c},
                                         {{0, 1}, z, {0, 1}, c},
                                         {{1, 1}, z, {1, 1}, c}};
        canvas_.quad(texture, blend, corners);  // each one a batch: its state differs from the last
    };
    // Sprites, labels and fills; particles that add their light; offscreen pictures (transitions
    // and grids) drawn into, then drawn premultiplied, grids in perspective; opaque pictures.
    const Blend blends[] = {
        Blend::straightAlpha(), Blend::premultipliedAlpha(), {GL_SRC_ALPHA, GL_ONE}};
    GpuTexture picture;
    if (canvas_.beginOffscreen({3, 3})) {
        for (const Blend& blend : blends) square(*white, blend);
        picture = canvas_.endOffscreen();
    }
    for (const Blend& blend : blends) {
        square(*white, blend);
        if (picture.id) square(picture, blend);
    }
    square(*white, Blend::none());  // opaque pictures
    if (picture.id) square(picture, picture.normalBlend(), 1);
}

Renderer::~Renderer() {
    if (providesHooks_ && Service<GLContextHooks>::get() == this)
        Service<GLContextHooks>::provide(nullptr);
    canvas_.release();
}

void Renderer::render(Scene* scene) {
    stats_ = {};
    unchanged_ = false;
    if (surface_.width <= 0 || surface_.height <= 0) {
        canvas_.reportOnce("Renderer: the surface is " + std::to_string(surface_.width) + " x " +
                           std::to_string(surface_.height) + " pixels; nothing is drawn");
        return;
    }
    const Projection projection = projectionFor(surface_);
    if (!(projection.design.width > 0) || !(projection.design.height > 0)) return;
    if (!canvas_.beginFrame(surface_, projection.designToClip, projection.pixelsPerPoint,
                            projection.design))
        return;
    if (scene) visitNode(canvas_, *scene, projection.designToClip);  // none: a black frame
    canvas_.endFrame();
    stats_ = canvas_.stats();
    unchanged_ = canvas_.frameUnchanged();
}

void Renderer::invalidate() {
    canvas_.forget();
}

}  // namespace scenekit
