// SPDX-License-Identifier: MIT
#include "scenekit/director/transition_flip.h"

#include <cmath>

namespace scenekit {

TransitionFlip* TransitionFlip::create(float duration, Scene* scene, FlipAxis axis, bool zoom) {
    auto* t = make<TransitionFlip>(duration, scene);
    if (!t) return nullptr;
    t->axis_ = axis;
    t->zoom_ = zoom;
    return t;
}

void TransitionFlip::startEffect() {
    if (axis_ != FlipAxis::Diagonal) return;
    // No node transform folds a picture along its diagonal: a one-cell grid carries the corners.
    for (Scene* scene : {outScene(), inScene()}) {
        if (!scene) continue;
        Grid3D* grid = Grid3D::create({1, 1}, scene->contentSize());
        grid->setActive(true);
        scene->setGrid(grid);
    }
}

void TransitionFlip::applyEffect(float progress) {
    const float angle = degreesToRadians(180 * progress);
    const float size = zoom_ ? 1 - 0.5f * std::sin(angle) : 1;
    const bool secondHalf = progress >= 0.5f;
    if (Scene* out = outScene()) {
        out->setVisible(!secondHalf);
        if (!secondHalf) turn(out, angle, size);
    }
    inScene()->setVisible(secondHalf);
    // The incoming scene turns the rest of the way, from edge-on to face-on.
    if (secondHalf) turn(inScene(), angle - degreesToRadians(180), size);
}

void TransitionFlip::turn(Scene* scene, float angle, float size) {
    const float facing = std::cos(angle);
    switch (axis_) {
        case FlipAxis::Vertical:
            scene->setScale(facing * size, size);
            return;
        case FlipAxis::Horizontal:
            scene->setScale(size, facing * size);
            return;
        case FlipAxis::Diagonal:
            break;
    }
    scene->setScale(size);
    auto* grid = static_cast<Grid3D*>(scene->grid());
    if (!grid) return;
    // Turn about the line from the lower-left to the upper-right corner: the part of each corner
    // across that line shrinks with the cosine and goes into depth with the sine.
    const Size area = grid->area();
    const float length = std::hypot(area.width, area.height);
    if (length == 0) return;
    const Vec2 along(area.width / length, area.height / length);
    const Vec2 across(-along.y, along.x);
    for (int x = 0; x <= 1; ++x) {
        for (int y = 0; y <= 1; ++y) {
            const Vec3 o = grid->originalVertex(x, y);
            const float a = o.x * along.x + o.y * along.y;
            const float c = o.x * across.x + o.y * across.y;
            const Vec2 p = along * a + across * (c * facing);
            grid->setVertex(x, y, {p.x, p.y, c * std::sin(angle)});
        }
    }
}

}  // namespace scenekit
