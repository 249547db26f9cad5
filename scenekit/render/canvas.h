// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "scenekit/base/color.h"
#include "scenekit/base/geometry.h"
#include "scenekit/nodes/texture.h"
#include "scenekit/render/gpu_texture.h"
#include "scenekit/render/quad_batch.h"
#include "scenekit/render/render_stats.h"
#include "scenekit/render/render_surface.h"
#include "scenekit/render/render_target_pool.h"
#include "scenekit/render/texture_store.h"

namespace scenekit {

// A point as the draw functions give it: in the space of the current transform, z towards the
// viewer (grid effects), a point of the texture in the picture's own units, a straight colour.
struct CanvasVertex {
    Vec2 position;
    float z = 0;
    Vec2 uv;
    Color4B color;
};

// What the draw functions draw with: the current transform (a node's space to clip space), the
// GPU copies of images, batched triangles and offscreen pictures. One frame at a time, between
// beginFrame and endFrame, with the renderer's GL context current.
class Canvas {
public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // `designToClip` maps the design space onto the surface, at `pixelsPerPoint`; `designSize`
    // is the window the perspective of grid effects is taken from. False when GL cannot draw.
    bool beginFrame(const RenderSurface& surface, const AffineTransform& designToClip,
                    Vec2 pixelsPerPoint, Size designSize);
    void endFrame();

    // With it on, a frame is kept from the GPU until its end; when it is the same as the last
    // one drawn (the same batches to the byte, on the same surface, no upload, no offscreen
    // picture), nothing is drawn and frameUnchanged() says so: the surface still shows it.
    void setSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    bool frameUnchanged() const { return unchanged_; }
    // The next frame is drawn whatever it holds (the surface lost what it showed).
    void redrawNextFrame() { batch_.forgetLastRecording(); }

    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& toClip) { transform_ = toClip; }

    const GpuTexture* texture(Texture2D* image) { return textures_.find(image); }
    const GpuTexture* white() { return textures_.white(); }

    // Positions go through the current transform; colours are premultiplied here when the
    // texture is. Quads are bl, br, tl, tr; fans start at their centre and go in pairs of
    // triangles into quads (an odd one last with a corner repeated).
    void quad(const GpuTexture& texture, Blend blend, const CanvasVertex (&corners)[4]);
    void fan(const GpuTexture& texture, Blend blend, std::span<const CanvasVertex> points);
    // The rectangle (0, 0) to `size` of the current space in one colour, showing the picture from
    // `pictureAtOrigin` to `pictureAtSize`: a sprite. The same corners as quad() gives, without
    // building them one by one.
    void rectangle(const GpuTexture& texture, Blend blend, Size size, Vec2 pictureAtOrigin,
                   Vec2 pictureAtSize, Color4B color);

    // Draws from here on go into a picture of `area` (points of the current space, at the
    // current target's density); the result maps that area to clip space. Nothing when the area
    // is empty or the GPU cannot make the picture.
    std::optional<AffineTransform> beginOffscreen(Size area);
    // Ends the innermost offscreen picture: its texture (coordinates 0..1, y up, premultiplied),
    // good until the end of the frame.
    GpuTexture endOffscreen();

    // Logs a line the first time it comes, so a fault does not flood the log every frame.
    void reportOnce(const std::string& line);

    const RenderStats& stats() const { return stats_; }
    std::size_t imageCount() const { return textures_.imageCount(); }
    std::size_t atlasPageCount() const { return textures_.pageCount(); }
    std::size_t gpuBytes() const { return textures_.gpuBytes(); }

    void forget();   // the context was lost: every GL object is gone with it
    void release();  // deletes every GL object (the context must be current)

private:
    struct Target {
        unsigned framebuffer = 0;
        int width = 0, height = 0;
        Vec2 pixelsPerPoint;
        float eyeDistance = 0;  // points between the viewer and the picture
        RenderTarget* pooled = nullptr;
        AffineTransform savedTransform;
    };
    void bind(const Target& target);
    void clearScreen();
    // A frame kept from the GPU so far goes to it now, and the rest as it comes.
    void startDrawing();
    void startDrawingNow();  // the same, before the frame's end (it cannot be compared then)
    // Four corners into the batch; `triangles` of them count as drawn.
    void submit(const GpuTexture& texture, Blend blend, const CanvasVertex* const (&corners)[4],
                unsigned triangles);

    RenderStats stats_;
    TextureStore textures_;
    QuadBatch batch_;
    RenderTargetPool pool_;
    std::vector<Target> targets_;
    AffineTransform transform_;
    std::set<std::string> reported_;
    bool broken_ = false;  // the shaders did not build: reported, nothing drawn
    bool skipUnchanged_ = false;
    bool unchanged_ = false;     // the last frame was not drawn: the surface shows it already
    bool drewMidFrame_ = false;  // a kept frame had to start drawing before its end
    RenderSurface lastSurface_;
    int maxTargetSide_ = 0;
};

}  // namespace scenekit
