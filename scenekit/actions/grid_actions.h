// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/actions/grid_action.h"
#include "scenekit/base/geometry.h"

namespace scenekit {

// Vertex-grid effects. Positions (centres) are in the node's content space; waves count whole
// periods over the effect's duration; amplitudes are in points.

// Every vertex jitters by a random whole number of points in [-range, range) on x and y (and z).
class Shaky3D : public Grid3DAction {
public:
    static Shaky3D* create(float duration, GridSize size, int range, bool shakeZ);

protected:
    void apply(float progress) override;

private:
    int range_ = 0;
    bool shakeZ_ = false;
};

// The picture ripples towards the viewer along its diagonal.
class Waves3D : public Grid3DAction {
public:
    static Waves3D* create(float duration, GridSize size, int waves, float amplitude);

protected:
    void apply(float progress) override;

private:
    int waves_ = 0;
    float amplitude_ = 0;
};

// The picture turns half a turn about its vertical axis (a 1 × 1 grid).
class FlipX3D : public Grid3DAction {
public:
    static FlipX3D* create(float duration);

protected:
    void apply(float progress) override;
};

// The picture turns half a turn about its horizontal axis (a 1 × 1 grid).
class FlipY3D : public Grid3DAction {
public:
    static FlipY3D* create(float duration);

protected:
    void apply(float progress) override;
};

// Circular waves around a centre, fading out towards the radius.
class Ripple3D : public Grid3DAction {
public:
    static Ripple3D* create(float duration, GridSize size, Vec2 center, float radius, int waves,
                            float amplitude);

protected:
    void apply(float progress) override;

private:
    Vec2 center_;
    float radius_ = 0;
    int waves_ = 0;
    float amplitude_ = 0;
};

// The inside of the picture sways like liquid; the border stays put.
class Liquid : public Grid3DAction {
public:
    static Liquid* create(float duration, GridSize size, int waves, float amplitude);

protected:
    void apply(float progress) override;

private:
    int waves_ = 0;
    float amplitude_ = 0;
};

// Flat waves: rows sway sideways (vertical) and/or columns up and down (horizontal).
class Waves : public Grid3DAction {
public:
    static Waves* create(float duration, GridSize size, int waves, float amplitude, bool horizontal,
                         bool vertical);

protected:
    void apply(float progress) override;

private:
    int waves_ = 0;
    float amplitude_ = 0;
    bool horizontal_ = false;
    bool vertical_ = false;
};

// The picture twists about a centre, more the further a vertex is from the grid's middle.
class Twirl : public Grid3DAction {
public:
    static Twirl* create(float duration, GridSize size, Vec2 center, int twirls, float amplitude);

protected:
    void apply(float progress) override;

private:
    Vec2 center_;
    int twirls_ = 0;
    float amplitude_ = 0;
};

// A magnifying lens over a circle: points inside rise towards the viewer, most at the centre.
// The bulge does not change over time; moving the centre redraws it.
class Lens3D : public Grid3DAction {
public:
    static constexpr float kLensEffect = 0.7f;

    static Lens3D* create(float duration, GridSize size, Vec2 center, float radius);

    Vec2 center() const { return center_; }
    void setCenter(Vec2 center);
    bool isConcave() const { return concave_; }
    void setConcave(bool concave);

protected:
    void prepare() override { dirty_ = true; }
    void apply(float progress) override;

private:
    Vec2 center_;
    float radius_ = 0;
    bool concave_ = false;
    bool dirty_ = true;
};

// A page curling up from its lower-right corner, rolled around a cone.
class PageTurn3D : public Grid3DAction {
public:
    static PageTurn3D* create(float duration, GridSize size);

protected:
    void apply(float progress) override;
};

}  // namespace scenekit
