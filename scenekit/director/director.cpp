// SPDX-License-Identifier: MIT
#include "scenekit/director/director.h"

#include "scenekit/base/service.h"
#include "scenekit/base/timing.h"
#include "scenekit/director/transition_scene.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/window.h"

namespace scenekit {

Director::Director() {
    Service<Director>::provide(this);
    Service<Scheduler>::provide(&scheduler_);
    Service<ActionManager>::provide(&actionManager_);
    Service<TouchDispatcher>::provide(&touchDispatcher_);
    Service<KeypadDispatcher>::provide(&keypadDispatcher_);
    Service<TextureCache>::provide(&textureCache_);
    Service<SpriteFrameCache>::provide(&spriteFrameCache_);
}

Director::~Director() {
    // Scenes leave and pooled objects are released while the services are still registered, so
    // their exit and cleanup code can still look them up.
    purge();
    AutoreleasePool::current().drain();
    touchDispatcher_.removeAllDelegates();
    keypadDispatcher_.removeAllDelegates();
    // If another director has registered since, the services are its own and must stay.
    if (Service<Director>::get() == this) {
        Service<Director>::provide(nullptr);
        Service<Scheduler>::provide(nullptr);
        Service<ActionManager>::provide(nullptr);
        Service<TouchDispatcher>::provide(nullptr);
        Service<KeypadDispatcher>::provide(nullptr);
        Service<TextureCache>::provide(nullptr);
        Service<SpriteFrameCache>::provide(nullptr);
    }
}

Director* Director::get() {
    return Service<Director>::get();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    // Keeps windowSize() equal to the design size. A null view leaves the last size in place, and
    // winSize() then falls back to it.
    if (view_) setWindowSize(view_->designSize());
}

Size Director::winSize() const {
    return view_ ? view_->designSize() : windowSize();
}
Size Director::frameSize() const {
    return view_ ? view_->frameSize() : windowSize();
}

Vec2 Director::convertToGL(Vec2 view) const {
    // Without a view only the y axis flips: at height 320, y 20 becomes 300.
    return view_ ? view_->convertToGL(view) : Vec2(view.x, winSize().height - view.y);
}

Vec2 Director::convertToUI(Vec2 gl) const {
    return view_ ? view_->convertToUI(gl) : Vec2(gl.x, winSize().height - gl.y);
}

void Director::runWithScene(Scene* scene) {
    // A scene still waiting in next_ counts as well, so a second call before the first frame is
    // ignored.
    if (!scene || running_ || next_) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // The replaced scene loses its place on the stack, so it is cleaned up when it leaves.
    sendCleanup_ = true;
    stack_.back() = scene;
    next_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // The scene below stays on the stack to be resumed, so it must leave without cleanup.
    sendCleanup_ = false;
    stack_.emplace_back(scene);
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        // The last scene keeps running until the next mainLoop purges it.
        end();
        return;
    }
    sendCleanup_ = true;
    next_ = stack_.back();
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    // Scenes between the root and the top were suspended and never run again.
    for (std::size_t i = stack_.size() - 1; i >= 1; --i)
        if (stack_[i] != running_) stack_[i]->cleanup();
    stack_.resize(1);
    sendCleanup_ = true;
    next_ = stack_.back();
}

void Director::end() {
    // Only a flag, so a scene may call this from its own code without being torn down during the
    // call.
    purgeRequested_ = true;
}

namespace {
TransitionScene* asTransition(Scene* scene) {
    return scene && scene->isTransition() ? static_cast<TransitionScene*>(scene) : nullptr;
}
}  // namespace

void Director::setNextScene() {
    // next_ stays set while the old scene leaves, so that a transition can tell whether it is
    // handing over to its own incoming scene or being cut short.
    RefPtr<Scene> incoming = next_;
    TransitionScene* ending = asTransition(running_.get());
    TransitionScene* starting = asTransition(incoming.get());
    const bool handOver = ending && ending->inScene() == incoming.get();
    // A starting transition takes care of the exit of the scene it takes over from.
    const bool outgoingLeaves = running_ && !(starting && starting->outScene() == running_.get());
    if (outgoingLeaves) {
        RefPtr<Scene> outgoing = running_;
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (sendCleanup_) outgoing->cleanup();
    }
    if (next_ == incoming) next_.reset();  // a change asked for while leaving waits for next frame
    running_ = incoming;
    if (!handOver) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    if (!running_->isTransition()) {
        sceneStarted_ = true;
        if (observer_) observer_(running_.get());
    }
}

void Director::purge() {
    next_.reset();  // nothing takes over: a running transition takes both its scenes out
    if (running_) {
        RefPtr<Scene> last = running_;
        last->onExitTransitionDidStart();
        last->onExit();
        last->cleanup();
    }
    running_.reset();
    // Cleared again because the exit calls above may have asked for another scene.
    next_.reset();
    stack_.clear();
    touches_.clear();
    mutedTouches_.clear();
    ended_ = true;
}

void Director::mainLoop(float dt) {
    if (ended_) {
        AutoreleasePool::current().drain();
        return;
    }
    if (purgeRequested_) {
        purge();
        AutoreleasePool::current().drain();
        return;
    }
    if (animating_) {
        dt = sanitizeDuration(dt);
        if (!paused_) {
            actionManager_.update(dt);
            scheduler_.tick(dt);
        }
        if (next_) setNextScene();
        // Once the scene before has let go of its nodes, and before the new one is drawn: the
        // pictures only the one before drew leave before the new scene's are put up.
        if (sceneStarted_) {
            AutoreleasePool::current().drain();
            sceneStarted_ = false;
            textureCache_.sceneStarted(running_.get());
        }
        if (renderer_ && running_) renderer_->render(running_.get());
        ++frames_;
        totalTime_ += dt;
    }
    AutoreleasePool::current().drain();
    // A scene started outside a drawn frame.
    if (sceneStarted_) {
        sceneStarted_ = false;
        textureCache_.sceneStarted(running_.get());
    }
}

bool Director::isInputBlocked() const {
    return running_ && running_->isTransition();
}

void Director::handleTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches) {
    const bool blocked = isInputBlocked();
    TouchSet set;
    // The set holds raw pointers, and a lifted touch has already left touches_, so these
    // references keep it alive through the dispatch.
    std::vector<RefPtr<Touch>> hold;
    for (const auto& [id, view] : touches) {
        const Vec2 gl = convertToGL(view);
        RefPtr<Touch> touch;
        if (phase == TouchPhase::Began) {
            if (touches_.count(id)) continue;  // a finger cannot go down twice
            touch = RefPtr<Touch>::adopt(new Touch(id, view, gl));
            touches_[id] = touch;
            // A finger that lands during a transition stays unheard until it lifts.
            if (blocked) mutedTouches_.insert(id);
        } else {
            auto it = touches_.find(id);
            if (it == touches_.end()) continue;  // never went down: ignore
            touch = it->second;
            touch->moveTo(view, gl);
            if (phase != TouchPhase::Moved) touches_.erase(it);
        }
        // Read before the id is forgotten, so the lift of a muted finger is withheld too. If
        // finger 3 lands during a transition, its moves and lift stay unheard, and its next
        // landing is heard if no transition runs then.
        const bool muted = mutedTouches_.count(id) > 0;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) mutedTouches_.erase(id);
        if (blocked || muted) continue;
        hold.push_back(touch);
        set.push_back(touch.get());
    }
    if (!set.empty()) touchDispatcher_.dispatch(phase, set);
}

void Director::handleTouch(TouchPhase phase, int id, Vec2 view) {
    handleTouches(phase, {{id, view}});
}

void Director::handleBackKey() {
    if (!isInputBlocked()) keypadDispatcher_.dispatchBack();
}
void Director::handleMenuKey() {
    if (!isInputBlocked()) keypadDispatcher_.dispatchMenu();
}

}  // namespace scenekit
