// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/ref.h"
#include "scenekit/nodes/scene.h"

// How every scene class is made: construct the layer, run its build step (its init()), and hand
// it back autoreleased; null when the build step fails (the pool then frees it).
template <class T>
T* createLayer() {
    T* layer = scenekit::makeAutoreleased<T>();
    return layer->init() ? layer : nullptr;
}

// A new scene holding a newly built layer of class T (an empty scene if the build failed).
template <class T>
scenekit::Scene* sceneWithLayer() {
    scenekit::Scene* scene = scenekit::Scene::create();
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}

// A play scene's two factories, written once: T::scene() and T::create() for a scene class T
// built over its layer class L (SceneLayer or ChromeLayer).
template <class T, class L>
class PlayScene : public L {
public:
    using L::L;
    static scenekit::Scene* scene() { return sceneWithLayer<T>(); }
    static T* create() { return createLayer<T>(); }
};
