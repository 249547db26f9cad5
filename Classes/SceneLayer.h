// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "DesignSpace.h"
#include "Grip.h"
#include "LumButton.h"
#include "LumButtonImage.h"
#include "LumImage.h"
#include "LumParticle.h"
#include "SceneChrome.h"
#include "SceneLayout.h"
#include "SceneTouch.h"
#include "scenekit/input/touch.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/text/label.h"

// The layer every game scene but the splash is: its row of the chrome table, the screen-id
// navigation switch, the ambient bubbles, the banner-room scaling, the back key and the touch
// conversion into the layer's own space; and the one builder that makes a scene from its layout
// table.
class SceneLayer : public scenekit::Layer {
public:
    static constexpr int kBubbleCount = 20;
    static constexpr int kChromeZ = 50;  // chrome menus and ambient bubbles

    using LogAt = scene_touch::LogAt;
    using TouchLog = scene_touch::TouchLog;

    explicit SceneLayer(const SceneChrome& chrome, TouchLog log = {})
        : design_(DesignSpace::current()), touchLog(log), chrome_(chrome) {}

    const SceneChrome& chrome() const { return chrome_; }

    // Opens the scene of navigateId when this scene accepts it; otherwise nothing happens.
    void fun_Naviagte(float dt);

    // The twenty ambient bubbles: created invisible at the bottom, then pulsing, spinning and
    // drifting upwards for ever.
    void fun_CreateScreenBubble();
    void fun_ScreenBubbleAction();

    // The banner room: applied at once when the scene is built, animated when a report arrives.
    void ScaleMyView_Init();
    void ScaleMyView(float dt);

    void keyBackClicked() override;

    // The touch plumbing of the play scenes: each phase stores the touch in touchPoint, logs it
    // where touchLog says, and hands it to the scene's hooks below in the layer's own space.
    // While the scene holds something only the touch that picked it reaches the scene; its lift
    // (or loss) always lets go, even when the layer is squeezed flat and the point has no place.
    void touchesBegan(const scenekit::TouchSet& touches) override;
    void touchesMoved(const scenekit::TouchSet& touches) override;
    void touchesEnded(const scenekit::TouchSet& touches) override;
    void touchesCancelled(const scenekit::TouchSet& touches) override;

    int navigateId = 0;                                   // the screen id fun_Naviagte opens
    scenekit::Vec2 touchPoint;                            // the latest touch, in GL points
    std::array<LumImage*, kBubbleCount> screenBubbles{};  // children of the layer

protected:
    // The scene's side of the touches. holding(): its own fields say a thing is in hand (the
    // grip is then taken by the touch that made it so, and given up when it stops).
    virtual bool holding() const { return false; }
    // A finger down while nothing is held.
    virtual void onTouchBegan(scenekit::Vec2 /*at*/) {}
    // The holder's move, or any finger's while nothing is held.
    virtual void onTouchMoved(scenekit::Vec2 /*at*/) {}
    // The holder lifted or was lost: what it holds goes back. Needs no point.
    virtual void onRelease() {}
    // Every lift that reaches the scene, after onRelease; no point under a flat squeeze.
    virtual void onTouchEnded(std::optional<scenekit::Vec2> /*at*/) {}

    // The common start of a play scene's build step: the layer, the back key, the home-screen
    // pop-up off for the Java side, silence. False when the layer cannot be made.
    bool beginBuild();
    // The common end: the screen's analytics hit, then the banner room applied and watched.
    void finishBuild(const char* screenName);
    // A play scene's end: touches on, then finishBuild; true, for init() to return.
    bool finishWithTouches(const char* screenName);
    void sendScreenHit(const char* screenName);
    // ScaleMyView_Init now, ScaleMyView on every tick for the life of the scene.
    void startBannerRoom();

    // Makes the rows in order; a row's member, when it names one, holds the node it made.
    template <class S, std::size_t N>
    void buildLayout(const std::array<layout::Row<S>, N>& rows);

    // An image added at z, its centre at a design point, at its file's own size.
    LumImage* addImage(const std::string& file, scenekit::Vec2 at, int z);
    LumImage* addImage(const std::string& file, scenekit::Vec2 at, int z, layout::Scale scale);
    // A particle system added at z; stopped unless `start` says otherwise.
    LumParticle* addParticle(const std::string& file, scenekit::Vec2 at, int z, layout::Scale scale,
                             layout::Start start = layout::Start::Stopped);
    void applyScale(scenekit::Node* node, layout::Scale scale) const;
    void applyStart(scenekit::Node* node, layout::Start start) const;
    // Out of sight and out of reach, at the parking point.
    void park(scenekit::Node* node) const;
    // A soap bubble's life before it rises: a wait, a swell and a shrink (drawn once, so every
    // bubble keeps its own rhythm), repeated, while it turns once every 2 s.
    void startBubblePulse(LumImage* bubble) const;
    // The touch in GL points and in this layer's own space (where hit tests are made); false
    // when there is no touch or the layer is squeezed flat and shows nothing to touch.
    bool touchPoints(const scenekit::TouchSet& touches, scenekit::Vec2& gl,
                     scenekit::Vec2& inLayer) const;

    DesignSpace design_;
    TouchLog touchLog;
    Grip grip_;

private:
    bool locate(const scenekit::Touch* touch, scenekit::Vec2& inLayer);
    void logTouch(LogAt where, LogAt now, bool held) const;
    void lift(const scenekit::TouchSet& touches);

    LumButtonImage* addButton(LumButtonImage* button, LumButton*& menu, scenekit::Vec2 at, int z,
                              scenekit::Vec2 anchor, layout::Scale scale);
    scenekit::Label* addLabel(const char* text, const char* font, float size, scenekit::Vec2 at,
                              int z);

    const SceneChrome& chrome_;
};

template <class S, std::size_t N>
void SceneLayer::buildLayout(const std::array<layout::Row<S>, N>& rows) {
    S& self = static_cast<S&>(*this);
    for (const layout::Row<S>& row : rows) {
        switch (row.kind) {
            case layout::RowKind::Step:
                (self.*row.step)();
                break;
            case layout::RowKind::Chrome:
                if constexpr (requires { self.buildChromeButtons(); }) self.buildChromeButtons();
                break;
            case layout::RowKind::Bubbles:
                fun_CreateScreenBubble();
                fun_ScreenBubbleAction();
                break;
            case layout::RowKind::Image: {
                LumImage* image = addImage(row.file, row.at, row.z, row.scale);
                image->setAnchorPoint(row.anchor);
                applyStart(image, row.start);
                if (row.image) self.*row.image = image;
                break;
            }
            case layout::RowKind::Particle: {
                LumParticle* particle = addParticle(row.file, row.at, row.z, row.scale, row.start);
                if (row.particle) self.*row.particle = particle;
                break;
            }
            case layout::RowKind::Label: {
                scenekit::Label* label = addLabel(row.file, row.font, row.fontSize, row.at, row.z);
                applyScale(label, row.scale);
                applyStart(label, row.start);
                if (row.label) self.*row.label = label;
                break;
            }
            case layout::RowKind::Button: {
                LumButton* menu = nullptr;
                LumButtonImage* button =
                    addButton(LumButtonImage::imageAdd(row.file, row.file, &self, row.press), menu,
                              row.at, row.z, row.anchor, row.scale);
                if (row.button) self.*row.button = button;
                if (row.menu) self.*row.menu = menu;
                break;
            }
        }
    }
}
