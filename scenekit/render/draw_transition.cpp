// SPDX-License-Identifier: MIT
#include <vector>

#include "scenekit/director/transition_scene.h"
#include "scenekit/render/draw_functions.h"
#include "scenekit/render/scene_walk.h"
#include "scenekit/render/sector_fan.h"

namespace scenekit {
namespace {

// The scene's picture (taken offscreen over the window) drawn back with the scene's opacity,
// only where the wipe shows it when it is the masked one.
void drawThroughPicture(Canvas& canvas, Scene& scene, const SceneWipe* wipe, Size window,
                        const AffineTransform& toClip) {
    const std::optional<AffineTransform> inside = canvas.beginOffscreen(window);
    if (!inside) return;
    visitNode(canvas, scene, *inside);
    const GpuTexture picture = canvas.endOffscreen();
    canvas.setTransform(toClip);

    const std::uint8_t a = scene.opacity();
    const Color4B color{255, 255, 255, a};
    auto point = [&](Vec2 p) {
        return CanvasVertex{p, 0, {p.x / window.width, p.y / window.height}, color};
    };
    const Rect full(0, 0, window.width, window.height);
    if (wipe && wipe->style.shape == WipeShape::Radial) {
        const SceneWipe::Sector sector = wipe->visibleSector();
        const Vec2 centre(wipe->style.midpoint.x * window.width,
                          wipe->style.midpoint.y * window.height);
        std::vector<CanvasVertex> fan;
        for (const Vec2& p : sectorFan(full, centre, sector.startDegrees, sector.spanDegrees))
            fan.push_back(point(p));
        canvas.fan(picture, picture.normalBlend(), fan);
        return;
    }
    const Rect r = wipe ? wipe->visibleRect(window) : full;
    if (!(r.size.width > 0) || !(r.size.height > 0)) return;
    const CanvasVertex corners[4] = {point({r.minX(), r.minY()}), point({r.maxX(), r.minY()}),
                                     point({r.minX(), r.maxY()}), point({r.maxX(), r.maxY()})};
    canvas.quad(picture, picture.normalBlend(), corners);
}

}  // namespace

// Both scenes, the lower first, each with its own transform, visibility and grid. A scene that is
// fading, or that the wipe masks, goes through a picture of its own, so that its opacity applies
// to the scene as a whole.
void drawTransition(Canvas& canvas, TransitionScene& transition) {
    const AffineTransform toClip = canvas.transform();
    const Size window = transition.contentSize();
    const SceneWipe* wipe = transition.wipe();
    for (Scene* scene : transition.scenesInDrawOrder()) {
        if (!scene || !scene->isVisible() || scene->opacity() == 0) continue;
        const bool masked = wipe && wipe->scene == scene;
        if (!masked && scene->opacity() == 255)
            visitNode(canvas, *scene, toClip);
        else
            drawThroughPicture(canvas, *scene, masked ? wipe : nullptr, window, toClip);
    }
    canvas.setTransform(toClip);
}

}  // namespace scenekit
