// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"
#include "scenekit/director/transition_kind.h"
#include "scenekit/nodes/grid.h"
#include "scenekit/nodes/scene.h"

namespace scenekit {

// A mask over one of the two scenes (the progress kinds): what part of the window shows it.
struct SceneWipe {
    struct Sector {
        float startDegrees;  // clockwise from 12 o'clock
        float spanDegrees;   // clockwise from the start
    };

    const Scene* scene = nullptr;  // the masked scene; the other one shows everywhere else
    WipeStyle style;
    float percentage = 100;  // how much of the masked scene shows, 0..100

    Rect visibleRect(Size window) const;  // bars
    Sector visibleSector() const;         // radial wipes
};

// A scene that runs the hand-over from the running scene to a new one over a duration.
//
// Both scenes stay outside the node tree (the transition visits them itself) and both keep their
// actions and schedules running. When the transition enters, the incoming scene enters and the
// outgoing one is told its exit has started; at the end the outgoing scene exits (with cleanup
// when the director replaced it), the incoming one is told the transition finished and becomes
// the director's running scene. The director keeps touches and the back key off meanwhile.
class TransitionScene : public Scene {
public:
    bool isTransition() const override { return true; }
    std::string_view kindName() const override { return "transition"; }

    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }  // null when nothing was running
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    float progress() const { return progress_; }  // 0..1
    bool isFinished() const { return finished_; }

    // What the renderer needs: the two scenes, the one below first. Each is drawn with its own
    // node properties (transform, opacity, visibility) and grid; the transition's own children
    // (a colour veil, say) go on top of both.
    std::vector<Scene*> scenesInDrawOrder() const;
    bool isInSceneOnTop() const { return inOnTop_; }
    virtual const SceneWipe* wipe() const { return nullptr; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    // False when `in` is null, is a transition, or is the scene that is running now.
    bool initWithDuration(float duration, Scene* in);
    // The factory idiom for the kinds: an autoreleased T, or null when `in` is unusable.
    template <class T>
    static T* make(float duration, Scene* in) {
        auto* t = makeAutoreleased<T>();
        return t->initWithDuration(duration, in) ? t : nullptr;
    }

    // The effect, set through the scenes' properties and grids. start runs when the transition
    // enters, apply on every tick with the progress (0 at the start, 1 on the last tick), stop at
    // the end (or when the transition is cut short); then the scenes get their own looks back,
    // grids included.
    virtual void startEffect() {}
    virtual void applyEffect(float progress) = 0;
    virtual void stopEffect() {}

    void setInSceneOnTop(bool onTop) { inOnTop_ = onTop; }
    Size viewSize() const { return contentSize(); }  // the window the scenes fill

private:
    struct Look {
        Vec2 position;
        float rotation = 0;
        float scaleX = 1, scaleY = 1;
        Vec2 anchor;
        std::uint8_t opacity = 255;
        bool visible = true;
        RefPtr<GridBase> grid;
    };
    static Look lookOf(const Scene* scene);
    static void restore(Scene* scene, const Look& look);
    void endEffect();
    void finish();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    Look inLook_, outLook_;
    float duration_ = 0;
    float elapsed_ = 0;
    float progress_ = 0;
    bool inOnTop_ = true;
    bool effectRunning_ = false;
    bool outWasRunning_ = false;  // the outgoing scene was the running one when this entered
    bool inEntered_ = false;
    bool inLeft_ = false;     // cut short: the incoming scene left with us
    bool outLeft_ = false;    // cut short: the outgoing scene left, its cleanup to come with ours
    bool cleanupOut_ = true;  // the director replaced (not pushed) the outgoing scene
    bool finished_ = false;
};

}  // namespace scenekit
