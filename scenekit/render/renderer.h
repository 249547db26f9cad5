// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/director/director.h"
#include "scenekit/platform/gl_context_hooks.h"
#include "scenekit/render/canvas.h"
#include "scenekit/render/render_stats.h"
#include "scenekit/render/render_surface.h"

namespace scenekit {

class Scene;

// Draws the running scene with OpenGL ES 2 into a surface of the current context: the design
// space stretched over the surface as the director's GL view says (exact fit for the game), black
// where nothing is drawn. Sprites of small images share atlas pages and are drawn in batches;
// what a frame cost is in stats().
//
// When the context is lost the renderer forgets every GL object and makes them again on the next
// frame, so that frame looks the same as before. It provides the engine's GL context hooks
// while it lives (unless someone else already does), so the game's own "surface re-created" step
// reaches it.
//
// When it is made it draws once, unseen, each way the game draws (the blends, atlas pages and
// offscreen pictures, grids in perspective), so the driver builds its code for them and the first
// atlas page exists before the first frame, which would otherwise pay for both.
//
// Make, use and destroy it with its context current.
class Renderer : public SceneRenderer, public GLContextHooks {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setSurface(const RenderSurface& surface) { surface_ = surface; }
    const RenderSurface& surface() const { return surface_; }

    void render(Scene* scene) override;
    const RenderStats& stats() const { return stats_; }  // of the last frame

    // A host that shows frames only when they change turns this on: a frame the same as the
    // last one drawn is not drawn again (frameUnchanged()), and the host need not show it.
    void setSkipUnchangedFrames(bool skip) { canvas_.setSkipUnchangedFrames(skip); }
    bool frameUnchanged() const { return unchanged_; }
    // The next frame is drawn whatever it holds: the surface lost what it showed (a window
    // uncovered), or it is to be read back.
    void redrawNextFrame() { canvas_.redrawNextFrame(); }

    // The context was lost (and a new one is current, or soon will be).
    void invalidate();

    // GL context hooks: every step of the restore comes down to forgetting and rebuilding.
    void invalidateStateCache() override { invalidate(); }
    void reloadShaders() override { invalidate(); }
    void reinitPrimitives() override {}
    void restoreDirectorDefaults() override {}

    std::size_t uploadedImageCount() const { return canvas_.imageCount(); }
    std::size_t atlasPageCount() const { return canvas_.atlasPageCount(); }
    std::size_t textureBytesOnGpu() const { return canvas_.gpuBytes(); }

private:
    void warmUp();
    void drawEveryWay();

    RenderSurface surface_;
    Canvas canvas_;
    RenderStats stats_;
    bool unchanged_ = false;
    bool providesHooks_ = false;
};

}  // namespace scenekit
