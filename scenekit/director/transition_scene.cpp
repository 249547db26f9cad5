// SPDX-License-Identifier: MIT
#include "scenekit/director/transition_scene.h"

#include <algorithm>

#include "scenekit/base/timing.h"
#include "scenekit/director/director.h"

namespace scenekit {

Rect SceneWipe::visibleRect(Size window) const {
    const float p = std::clamp(percentage / 100, 0.0f, 1.0f);
    // An axis the bar does not change along stays full; the rest shrinks towards the midpoint.
    const float w = window.width * (1 - style.barChangeRate.x * (1 - p));
    const float h = window.height * (1 - style.barChangeRate.y * (1 - p));
    return {style.midpoint.x * (window.width - w), style.midpoint.y * (window.height - h), w, h};
}

SceneWipe::Sector SceneWipe::visibleSector() const {
    const float p = std::clamp(percentage / 100, 0.0f, 1.0f);
    const float span = 360 * p;
    // The hand starts at 12 o'clock and uncovers what lies behind it in its direction of travel.
    return {style.clockwise ? 360 - span : 0.0f, span};
}

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(float duration, Scene* in) {
    if (!in || in->isTransition() || in->isRunning()) return false;
    Director* director = Director::get();
    in_ = in;
    out_ = director ? director->runningScene() : nullptr;
    duration_ = sanitizeDuration(duration);
    return true;
}

std::vector<Scene*> TransitionScene::scenesInDrawOrder() const {
    if (!out_) return {in_.get()};
    if (inOnTop_) return {out_.get(), in_.get()};
    return {in_.get(), out_.get()};
}

TransitionScene::Look TransitionScene::lookOf(const Scene* scene) {
    return {scene->position(),    scene->rotation(), scene->scaleX(),    scene->scaleY(),
            scene->anchorPoint(), scene->opacity(),  scene->isVisible(), scene->grid()};
}

void TransitionScene::restore(Scene* scene, const Look& look) {
    scene->setPosition(look.position);
    scene->setRotation(look.rotation);
    scene->setScale(look.scaleX, look.scaleY);
    scene->setAnchorPoint(look.anchor);
    scene->setOpacity(look.opacity);
    scene->setVisible(look.visible);
    scene->setGrid(look.grid.get());
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::get();
    cleanupOut_ = !director || director->isSendCleanupToScene();
    elapsed_ = 0;
    progress_ = 0;
    finished_ = false;
    inLeft_ = false;
    outLeft_ = false;
    outWasRunning_ = out_ && out_->isRunning();
    inLook_ = lookOf(in_.get());
    if (out_) outLook_ = lookOf(out_.get());
    if (outWasRunning_) out_->onExitTransitionDidStart();
    in_->onEnter();
    inEntered_ = true;
    effectRunning_ = true;
    startEffect();
    applyEffect(0);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (!effectRunning_) return;
    elapsed_ += dt;
    const bool done = elapsed_ + kTimeEpsilon >= duration_;
    progress_ = done ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    applyEffect(progress_);
    if (done) finish();
}

void TransitionScene::endEffect() {
    effectRunning_ = false;
    stopEffect();
    restore(in_.get(), inLook_);
    if (out_) restore(out_.get(), outLook_);
}

void TransitionScene::finish() {
    finished_ = true;
    unscheduleUpdate();
    endEffect();
    Director* director = Director::get();
    // A scene change someone else asked for in this tick wins: it cuts the transition short.
    if (director && director->runningScene() == this && !director->nextScene())
        director->replaceScene(in_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director* director = Director::get();
    const bool handOver = director && director->nextScene() == in_.get();
    if (effectRunning_) endEffect();
    if (outWasRunning_) {
        outWasRunning_ = false;
        out_->onExit();
        // A pushed-over scene keeps its work for the pop. Otherwise its actions and schedules end
        // here when handing over, and with our own cleanup when cut short.
        if (cleanupOut_ && handOver) out_->cleanup();
        if (cleanupOut_ && !handOver) outLeft_ = true;
    }
    if (inEntered_) {
        inEntered_ = false;
        if (handOver) {
            in_->onEnterTransitionDidFinish();
        } else {
            // Cut short: the incoming scene never takes over and leaves with us.
            in_->onExitTransitionDidStart();
            in_->onExit();
            inLeft_ = true;
        }
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (outLeft_) out_->cleanup();
    if (inLeft_) in_->cleanup();
    outLeft_ = inLeft_ = false;
}

}  // namespace scenekit
