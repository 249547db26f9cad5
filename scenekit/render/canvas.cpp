// SPDX-License-Identifier: MIT
#include "scenekit/render/canvas.h"

#include <algorithm>
#include <cmath>

#include "scenekit/base/log.h"
#include "scenekit/render/gl.h"

namespace scenekit {
namespace {

// Grids are seen as through a 60° vertical field of view.
constexpr float kHalfFieldOfViewTangent = 0.57735027f;  // tan(30°)
// Grid points that come this close to the viewer are held back, so w stays positive.
constexpr float kNearestW = 0.05f;

// Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
// leaves the colour unchanged.
std::uint8_t scaled(std::uint8_t c, std::uint8_t a) {
    return static_cast<std::uint8_t>((c * a + 127) / 255);
}

}  // namespace

// The call-back captures this, so the canvas must stay at the same address while textures_ can
// report.
Canvas::Canvas()
    : textures_(stats_, [this](const std::string& line) { reportOnce(line); }), batch_(stats_) {}

Canvas::~Canvas() = default;

bool Canvas::beginFrame(const RenderSurface& surface, const AffineTransform& designToClip,
                        Vec2 pixelsPerPoint, Size designSize) {
    stats_ = {};
    targets_.clear();
    unchanged_ = false;
    drewMidFrame_ = false;
    textures_.dropUnheld();  // a scene change's old pictures go before the new ones come
    if (broken_) return false;
    if (!batch_.isReady()) {
        std::string error;
        if (!batch_.create(error)) {
            broken_ = true;
            reportOnce("Renderer: the shaders do not build, nothing is drawn: " + error);
            return false;
        }
        GLint side = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &side);
        GLint texSide = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texSide);
        maxTargetSide_ = std::max(1, std::min(side, texSide));
    }
    batch_.forgetBoundState();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Target screen;
    screen.framebuffer = surface.framebuffer;
    screen.width = surface.width;
    screen.height = surface.height;
    screen.pixelsPerPoint = pixelsPerPoint;
    screen.eyeDistance = designSize.height / (2 * kHalfFieldOfViewTangent);
    targets_.push_back(screen);
    if (skipUnchanged_ && surface == lastSurface_) {
        batch_.beginRecording();
    } else {
        batch_.forgetLastRecording();
        clearScreen();
    }
    lastSurface_ = surface;
    transform_ = designToClip;
    return true;
}

void Canvas::clearScreen() {
    bind(targets_.front());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Canvas::startDrawing() {
    if (!batch_.isRecording() || targets_.empty()) return;
    clearScreen();
    batch_.replay();
}

void Canvas::startDrawingNow() {
    if (!batch_.isRecording()) return;
    drewMidFrame_ = true;
    startDrawing();
}

void Canvas::endFrame() {
    if (batch_.isRecording()) {
        if (stats_.textureUploads == 0 && batch_.sameAsLastRecording()) {
            batch_.dropRecording();
            unchanged_ = true;
        } else {
            startDrawing();
        }
    }
    batch_.flush();
    while (targets_.size() > 1) endOffscreen();
    // Kept only in part: the next frame cannot be told the same as this one.
    if (drewMidFrame_) batch_.forgetLastRecording();
    textures_.endFrame();
    pool_.endFrame();
}

void Canvas::bind(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
}

void Canvas::submit(const GpuTexture& texture, Blend blend, const CanvasVertex* const (&corners)[4],
                    unsigned triangles) {
    if (targets_.empty()) return;
    // x and y stay as they are and w shrinks towards the viewer: the GPU's divide by w then
    // pushes the point out from the middle of the picture, and textures keep perspective. Flat
    // quads (all but grid effects) have w = 1 and send none.
    const float eye = targets_.back().eyeDistance;
    float depths[4];
    bool flat = true;
    for (int i = 0; i < 4; ++i) {
        const float z = corners[i]->z;
        depths[i] = eye > 0 ? std::max(1 - z / eye, kNearestW) : 1;
        flat = flat && depths[i] == 1;
    }
    if (!flat) startDrawingNow();
    BatchVertex* out = batch_.addQuad(texture.id, blend, flat ? nullptr : depths);
    for (int i = 0; i < 4; ++i) {
        const CanvasVertex& v = *corners[i];
        const Vec2 p = transform_.apply(v.position);
        const Vec2 uv = texture.uv(v.uv);
        BatchVertex& o = out[i];
        o.x = p.x;
        o.y = p.y;
        o.u = uv.x;
        o.v = uv.y;
        if (texture.premultiplied) {
            o.r = scaled(v.color.r, v.color.a);
            o.g = scaled(v.color.g, v.color.a);
            o.b = scaled(v.color.b, v.color.a);
        } else {
            o.r = v.color.r;
            o.g = v.color.g;
            o.b = v.color.b;
        }
        o.a = v.color.a;
    }
    stats_.triangles += triangles;
    stats_.vertices += 4;
}

void Canvas::quad(const GpuTexture& texture, Blend blend, const CanvasVertex (&corners)[4]) {
    submit(texture, blend, {&corners[0], &corners[1], &corners[2], &corners[3]}, 2);
    ++stats_.quads;
}

void Canvas::rectangle(const GpuTexture& texture, Blend blend, Size size, Vec2 pictureAtOrigin,
                       Vec2 pictureAtSize, Color4B color) {
    if (targets_.empty()) return;
    // Flat (z = 0), so no perspective; u follows x and v follows y alone.
    BatchVertex* out = batch_.addQuad(texture.id, blend);
    const Vec2 uv0 = texture.uv(pictureAtOrigin), uv1 = texture.uv(pictureAtSize);
    const std::uint8_t r = texture.premultiplied ? scaled(color.r, color.a) : color.r;
    const std::uint8_t g = texture.premultiplied ? scaled(color.g, color.a) : color.g;
    const std::uint8_t b = texture.premultiplied ? scaled(color.b, color.a) : color.b;
    const Vec2 corners[4] = {transform_.apply(Vec2(0, 0)), transform_.apply(Vec2(size.width, 0)),
                             transform_.apply(Vec2(0, size.height)),
                             transform_.apply(Vec2(size.width, size.height))};
    const float us[4] = {uv0.x, uv1.x, uv0.x, uv1.x}, vs[4] = {uv0.y, uv0.y, uv1.y, uv1.y};
    for (int i = 0; i < 4; ++i)
        out[i] = {corners[i].x, corners[i].y, us[i], vs[i], r, g, b, color.a};
    stats_.triangles += 2;
    stats_.vertices += 4;
    ++stats_.quads;
}

void Canvas::fan(const GpuTexture& texture, Blend blend, std::span<const CanvasVertex> points) {
    if (points.size() < 3) return;
    // Triangles (c, i, i+1) and (c, i+1, i+2) share the edge c to i+1: one quad i, i+1, c, i+2
    // draws both, each with its corners in the fan's order. An odd last triangle repeats c.
    const CanvasVertex& centre = points[0];
    // Five points make three triangles: i = 1 draws two with points 1, 2, centre and 3; i = 3
    // draws the last with points 3, 4 and the centre twice.
    for (std::size_t i = 1; i + 1 < points.size(); i += 2) {
        const bool pair = i + 2 < points.size();
        const CanvasVertex& last = pair ? points[i + 2] : centre;
        submit(texture, blend, {&points[i], &points[i + 1], &centre, &last}, pair ? 2 : 1);
    }
}

std::optional<AffineTransform> Canvas::beginOffscreen(Size area) {
    if (targets_.empty() || !(area.width > 0) || !(area.height > 0)) return std::nullopt;
    const Target& outer = targets_.back();
    auto side = [this](float points, float density) {
        const float pixels = std::ceil(points * density);
        if (!std::isfinite(pixels)) return 1;
        return std::clamp(static_cast<int>(std::min(pixels, 1e9f)), 1, maxTargetSide_);
    };
    const int w = side(area.width, outer.pixelsPerPoint.x);
    const int h = side(area.height, outer.pixelsPerPoint.y);
    startDrawingNow();
    batch_.flush();
    RenderTarget* pooled = pool_.acquire(w, h);
    if (!pooled) {
        reportOnce("Renderer: cannot make an offscreen picture of " + std::to_string(w) + " x " +
                   std::to_string(h) + " pixels; effects drawn through one are left out");
        batch_.forgetBoundState();
        return std::nullopt;
    }
    ++stats_.offscreenPasses;
    Target target;
    target.framebuffer = pooled->framebuffer;
    target.width = w;
    target.height = h;
    target.pixelsPerPoint = {static_cast<float>(w) / area.width,
                             static_cast<float>(h) / area.height};
    target.eyeDistance = area.height / (2 * kHalfFieldOfViewTangent);
    target.pooled = pooled;
    target.savedTransform = transform_;
    targets_.push_back(target);
    batch_.forgetBoundState();
    bind(target);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    return AffineTransform{2 / area.width, 0, 0, 2 / area.height, -1, -1};
}

GpuTexture Canvas::endOffscreen() {
    // The bottom entry is the screen, which must not be popped; an unmatched call gets an empty
    // texture.
    if (targets_.size() < 2) return {};
    batch_.flush();
    const Target done = targets_.back();
    targets_.pop_back();
    // The picture stays the pool's until the frame ends: nothing else may draw into it first.
    bind(targets_.back());
    batch_.forgetBoundState();
    transform_ = done.savedTransform;
    GpuTexture picture;
    picture.id = done.pooled->texture;
    picture.premultiplied = true;
    return picture;
}

void Canvas::reportOnce(const std::string& line) {
    // Lines are compared by their full text, so a message with other numbers is logged again.
    if (reported_.insert(line).second) logLine(line);
}

void Canvas::forget() {
    batch_.forget();
    textures_.forget();
    pool_.forget();
    targets_.clear();
    // Lets the next beginFrame() try the shaders again; release() leaves the flag alone.
    broken_ = false;
}

void Canvas::release() {
    batch_.release();
    textures_.release();
    pool_.release();
    targets_.clear();
}

}  // namespace scenekit
