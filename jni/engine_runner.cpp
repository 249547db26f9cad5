// SPDX-License-Identifier: MIT
#include "jni/engine_runner.h"

#include <EGL/egl.h>

#include "NativeEntries.h"
#include "ScenePictures.h"
#include "scenekit/base/log.h"
#include "scenekit/render/gl.h"

namespace jnihost {

EngineRunner::~EngineRunner() {
    director_.reset();  // the scene goes while the renderer can still let go of its textures
    renderer_.reset();
}

void EngineRunner::initRenderer(int surfaceWidth, int surfaceHeight) {
    if (surfaceWidth <= 0 || surfaceHeight <= 0) {
        scenekit::log("renderer initialisation with a %d x %d surface: ignored", surfaceWidth,
                      surfaceHeight);
        return;
    }
    if (!director_) director_ = std::make_unique<scenekit::Director>();
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        if (!renderer_) {
            renderer_ = std::make_unique<scenekit::Renderer>();
            director_->setRenderer(renderer_.get());
        }
        // The surface's own framebuffer: 0 on a phone, whatever the host bound otherwise.
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        renderer_->setSurface({static_cast<unsigned>(framebuffer), surfaceWidth, surfaceHeight});
    }
    installPicturePlan(director_->textureCache());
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
