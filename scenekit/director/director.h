// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/input/touch_dispatcher.h"
#include "scenekit/nodes/action_manager.h"
#include "scenekit/nodes/sprite_frame.h"
#include "scenekit/nodes/texture.h"
#include "scenekit/scheduler/scheduler.h"

namespace scenekit {

class Scene;

// Draws hosts' frames: the renderer issue gives the director something to paint with.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    virtual void render(Scene* scene) = 0;
};

// Runs one scene at a time and owns the engine's clock and input. A host creates one; while it
// lives it is the engine's director (Director::get()) and provides the scheduler, the action
// manager and the dispatchers to every node.
class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    static Director* get();

    // Surface
    GLView* openGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);
    Size winSize() const;  // the design size
    Size frameSize() const;
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 gl) const;

    // Scenes. Replacing takes effect at the end of the current frame's tick.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    void end();
    Scene* runningScene() const { return running_.get(); }
    Scene* nextScene() const { return next_.get(); }
    std::size_t sceneStackDepth() const { return stack_.size(); }
    bool isSendCleanupToScene() const { return sendCleanup_; }

    // Loop
    void mainLoop(float dt);  // one frame: tick, scene hand-over, draw, drain the pool
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    bool isEnded() const { return ended_; }
    unsigned long frameCount() const { return frames_; }
    double totalTime() const { return totalTime_; }
    float animationInterval() const { return animationInterval_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }

    // Input, in view coordinates (surface pixels, y down). Off while a transition runs.
    void handleTouch(TouchPhase phase, int id, Vec2 view);
    void handleTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    void handleBackKey();
    void handleMenuKey();
    bool isInputBlocked() const;

    // Services
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actionManager_; }
    TouchDispatcher& touchDispatcher() { return touchDispatcher_; }
    KeypadDispatcher& keypadDispatcher() { return keypadDispatcher_; }
    TextureCache& textureCache() { return textureCache_; }
    SpriteFrameCache& spriteFrameCache() { return spriteFrameCache_; }

    void setRenderer(SceneRenderer* renderer) { renderer_ = renderer; }
    SceneRenderer* renderer() const { return renderer_; }
    // Told whenever a scene (not a transition) becomes the running one.
    void setSceneObserver(std::function<void(Scene*)> observer) { observer_ = std::move(observer); }

private:
    void setNextScene();
    void purge();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    TextureCache textureCache_;
    SpriteFrameCache spriteFrameCache_;
    RefPtr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::vector<RefPtr<Scene>> stack_;
    std::map<int, RefPtr<Touch>> touches_;
    std::set<int> mutedTouches_;  // fingers that went down while input was off
    SceneRenderer* renderer_ = nullptr;
    std::function<void(Scene*)> observer_;
    bool sendCleanup_ = true;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    bool purgeRequested_ = false;
    bool sceneStarted_ = false;  // a scene became the running one this frame
    unsigned long frames_ = 0;
    double totalTime_ = 0;
    float animationInterval_ = 1.0f / 60;
};

}  // namespace scenekit
