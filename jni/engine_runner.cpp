#include "jni/engine_runner.h"

#include <EGL/egl.h>

#include "NativeEntries.h"

namespace jnihost {

EngineRunner::~EngineRunner() {
    director_.reset();  // the scene goes while the renderer can still let go of its textures
    renderer_.reset();
}

void EngineRunner::initRenderer(int surfaceWidth, int surfaceHeight) {
    if (!director_) director_ = std::make_unique<scenekit::Director>();
    if (!renderer_ && eglGetCurrentContext() != EGL_NO_CONTEXT) {
        renderer_ = std::make_unique<scenekit::Renderer>();
        director_->setRenderer(renderer_.get());
    }
    if (renderer_) renderer_->setSurface({0, surfaceWidth, surfaceHeight});
    nativeRendererInit(surfaceWidth, surfaceHeight);
    clock_.restart();
}

void EngineRunner::renderFrame() {
    if (!director_) return;
    director_->mainLoop(clock_.next(director_->animationInterval()));
}

void EngineRunner::touch(scenekit::TouchPhase phase, int id, float x, float y) {
    if (director_) director_->handleTouch(phase, id, {x, y});
}

bool EngineRunner::keyDown(int keyCode) {
    if (!director_) return false;
    if (keyCode == kBackKey) {
        director_->handleBackKey();
        return true;
    }
    if (keyCode == kMenuKey) {
        director_->handleMenuKey();
        return true;
    }
    return false;
}

void EngineRunner::pause() {
    if (director_) nativeEnteredBackground();
}

void EngineRunner::resume() {
    if (!director_) return;
    nativeEnteringForeground();
    clock_.restart();  // the time spent in the background is not game time
}

}  // namespace jnihost
