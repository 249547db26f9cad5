// SPDX-License-Identifier: MIT
#include "LumNavigation.h"

#include "scenekit/director/director.h"
#include "scenekit/director/transition.h"

using scenekit::Director;

// Hands scene replacement, the scene stack and the pause, resume and end controls to the director,
// fetched anew in every call. No scene is kept here, so what is running or stacked is known to the
// director alone.
void LumNavigation::presentView(scenekit::Scene* scene) {
    if (auto* director = Director::get()) director->replaceScene(scene);
}

void LumNavigation::presentView(scenekit::Scene* scene, int kind, float duration) {
    auto* director = Director::get();
    if (!director) return;
    // The transition is itself a scene wrapped around the new one, so the director is given the
    // wrapper. The null test keeps a kind without a transition from replacing the running scene
    // with nothing.
    if (scenekit::Scene* transition = scenekit::Transition::create(kind, duration, scene))
        director->replaceScene(transition);
}

void LumNavigation::pushView(scenekit::Scene* scene) {
    if (auto* director = Director::get()) director->pushScene(scene);
}

void LumNavigation::popView() {
    if (auto* director = Director::get()) director->popScene();
}

void LumNavigation::popToRootView() {
    if (auto* director = Director::get()) director->popToRootScene();
}

void LumNavigation::end() {
    if (auto* director = Director::get()) director->end();
}

void LumNavigation::pause() {
    if (auto* director = Director::get()) director->pause();
}

void LumNavigation::resume() {
    if (auto* director = Director::get()) director->resume();
}
