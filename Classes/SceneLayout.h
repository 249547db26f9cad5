// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "DesignSpace.h"
#include "scenekit/base/geometry.h"

class LumButton;
class LumButtonImage;
class LumImage;
class LumParticle;
namespace scenekit {
class Label;
class Ref;
}  // namespace scenekit

// A scene's build step as data: one row per node in the order the nodes are added, the way the
// layout tables read, plus step rows for what the build step runs in between (the clothes, the
// chrome, the ambient bubbles). SceneLayer::buildLayout makes the rows; each scene keeps its own
// constexpr table next to its logic. Actions started while building stay code after the build.
namespace layout {

using scenekit::Vec2;

inline constexpr Vec2 kParked = DesignSpace::kParked;
inline constexpr Vec2 kCentre{0.5f, 0.5f};  // the sprites' own anchor

// How a node is scaled against the window: the stretch (x by W / 1024, y by H / 768), the
// uniform s = (W / 1024 + H / 768) / 2 times k, each axis by its own factor (kx · W / 1024,
// ky · H / 768), or not at all (the file's own size).
struct Scale {
    enum Kind : std::uint8_t { Natural, Stretch, Uniform, Axis };
    Kind kind = Stretch;
    float kx = 1;
    float ky = 1;
};
inline constexpr Scale kNatural{Scale::Natural};
inline constexpr Scale kStretch{Scale::Stretch};
constexpr Scale uniform(float k) {
    return {Scale::Uniform, k, k};
}
constexpr Scale axis(float kx, float ky) {
    return {Scale::Axis, kx, ky};
}

enum class Start : std::uint8_t {
    Shown,
    Hidden,       // not drawn; its box still counts (the hit areas)
    Transparent,  // opacity 0 until it fades in
    Stopped,      // a particle system waiting for its first burst
};

enum class RowKind : std::uint8_t { Image, Particle, Label, Button, Step, Chrome, Bubbles };

// One row: the member it fills (may be null), what it shows, where, and how it starts.
template <class S>
struct Row {
    RowKind kind = RowKind::Image;
    LumImage* S::*image = nullptr;
    LumParticle* S::*particle = nullptr;
    scenekit::Label* S::*label = nullptr;
    LumButtonImage* S::*button = nullptr;  // the item; the row's position is its menu's
    LumButton* S::*menu = nullptr;
    void (S::*press)(scenekit::Ref*) = nullptr;
    void (S::*step)() = nullptr;
    const char* file = nullptr;  // image, particle description, or the label's text
    const char* font = nullptr;
    float fontSize = 0;
    Vec2 at{};  // design point
    Vec2 anchor = kCentre;
    int z = 0;
    Scale scale{};
    Start start = Start::Shown;
};

// The row makers of scene S, so the tables read as columns: `using L = layout::Rows<MyScene>;`.
template <class S>
struct Rows {
    using R = Row<S>;

    static constexpr R image(LumImage* S::*member, const char* file, Vec2 at, Vec2 anchor, int z,
                             Scale scale, Start start = Start::Shown) {
        R r;
        r.image = member;
        r.file = file;
        r.at = at;
        r.anchor = anchor;
        r.z = z;
        r.scale = scale;
        r.start = start;
        return r;
    }
    static constexpr R particle(LumParticle* S::*member, const char* file, Vec2 at, int z,
                                Scale scale, Start start = Start::Stopped) {
        R r = image(nullptr, file, at, kCentre, z, scale, start);
        r.kind = RowKind::Particle;
        r.particle = member;
        return r;
    }
    static constexpr R label(scenekit::Label* S::*member, const char* text, const char* font,
                             float size, Vec2 at, int z, Scale scale, Start start = Start::Shown) {
        R r = image(nullptr, text, at, kCentre, z, scale, start);
        r.kind = RowKind::Label;
        r.label = member;
        r.font = font;
        r.fontSize = size;
        return r;
    }
    // An image button (the same picture pressed) in a one-item menu at `at`; `anchor` and
    // `scale` are the button's, `z` the menu's.
    static constexpr R button(LumButtonImage* S::*member, LumButton* S::*menu, const char* file,
                              Vec2 at, Vec2 anchor, int z, Scale scale,
                              void (S::*press)(scenekit::Ref*)) {
        R r = image(nullptr, file, at, anchor, z, scale);
        r.kind = RowKind::Button;
        r.button = member;
        r.menu = menu;
        r.press = press;
        return r;
    }
    static constexpr R step(void (S::*fn)()) {
        R r;
        r.kind = RowKind::Step;
        r.step = fn;
        return r;
    }
    // The chrome buttons at z 50 (a ChromeLayer's gear, panel, previous and next).
    static constexpr R chrome() {
        R r;
        r.kind = RowKind::Chrome;
        return r;
    }
    // The ambient screen bubbles, created and set drifting.
    static constexpr R bubbles() {
        R r;
        r.kind = RowKind::Bubbles;
        return r;
    }
};

}  // namespace layout
