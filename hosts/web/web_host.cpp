// SPDX-License-Identifier: MIT
#include "hosts/web/web_host.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "hosts/contract/trace.h"
#include "hosts/game/game_app.h"
#include "hosts/game/java_side.h"
#include "scenekit/base/log.h"
#include "scenekit/base/trace.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/nodes/scene.h"

namespace web {
namespace {

// A frame never moves the game on by more than this, however long the browser paused the page.
constexpr double kMaxStepMs = 250;

std::filesystem::path settingsFile() {
    std::error_code ec;
    std::filesystem::create_directories("/settings", ec);
    return "/settings/UserDefault.xml";
}

}  // namespace

WebHost::WebHost(const std::string& canvas, const std::string& analyticsUrl)
    : canvas_(canvas), defaults_(storage_, settingsFile()) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (context_ <= 0) throw NoWebGLError("the browser gives this page no WebGL context");
    emscripten_webgl_make_context_current(context_);

    gamehost::registerJavaSide(bridge_, [] { leavePage(); });
    // What the Java side is asked and what goes over the network is worth a line in the console.
    scenekit::setTraceSink([](std::string_view kind, std::string_view details) {
        if (kind == "java" || kind == "http")
            scenekit::log("%.*s: %.*s", static_cast<int>(kind.size()), kind.data(),
                          static_cast<int>(details.size()), details.data());
    });
    renderer_.emplace();
    director_.setRenderer(&*renderer_);
    director_.setAnimationInterval(1.0f / 60);
    director_.setSceneObserver([](scenekit::Scene* scene) {
        scenekit::log("scene %s", sim::Trace::sceneName(*scene).c_str());
    });
    app_ = gamehost::makeGameApp(analyticsUrl);
}

WebHost::~WebHost() {
    director_.setSceneObserver({});
    app_.reset();
    director_.setRenderer(nullptr);
    renderer_.reset();
    http_.shutdown();
    scenekit::setTraceSink({});
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebHost::fitSurface() {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &width, &height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (scenekit::GLView* view = director_.openGLView())
        view->setFrameSize(static_cast<float>(width_), static_cast<float>(height_));
    scenekit::log("page: the canvas is %d x %d pixels", width_, height_);
}

void WebHost::start() {
    started_ = true;
    fitSurface();
    // What the Java side does once its surface exists: the renderer's initialisation, then the
    // banner room (a page has no banner: the full height).
    app_->rendererInit(width_, height_);
    app_->bannerRoom("99");
}

void WebHost::frame(double nowMs) {
    if (contextLost_) return;  // nothing to draw with until the browser gives the context back
    if (!started_) start();
    const double stepMs = lastFrameMs_ < 0 ? 1000.0 / 60 : nowMs - lastFrameMs_;
    lastFrameMs_ = nowMs;
    fitSurface();
    renderer_->setSurface({0, width_, height_});
    director_.mainLoop(static_cast<float>(std::clamp(stepMs, 0.0, kMaxStepMs) / 1000));
    // A stopped director draws nothing; the canvas keeps showing the last frame.
    if (director_.isAnimating() && ++framesDrawn_ == 1) markFirstFrame();
}

void WebHost::touch(scenekit::TouchPhase phase, int id, double cssX, double cssY) {
    // Nothing is drawn while the context is lost, so nothing may be touched; a finger already
    // down may still be let go.
    if (!started_ || (contextLost_ && phase != scenekit::TouchPhase::Ended &&
                      phase != scenekit::TouchPhase::Cancelled))
        return;
    double cssWidth = 0, cssHeight = 0;
    canvasCssSize(cssWidth, cssHeight);
    if (!(cssWidth > 0) || !(cssHeight > 0)) return;
    // CSS pixels to the surface's own pixels: the canvas may be drawn larger or smaller than it is.
    const scenekit::Vec2 surface{static_cast<float>(cssX * width_ / cssWidth),
                                 static_cast<float>(cssY * height_ / cssHeight)};
    director_.handleTouch(phase, id, surface);
}

void WebHost::back() {
    if (started_) director_.handleBackKey();
}

void WebHost::visibility(bool hidden) {
    if (!started_ || hidden == hidden_) return;
    hidden_ = hidden;
    scenekit::log("page: %s", hidden ? "hidden" : "shown");
    if (hidden) {
        app_->enteredBackground();
    } else {
        lastFrameMs_ = -1;  // the time away is not game time
        app_->enteringForeground();
    }
}

void WebHost::contextLost() {
    scenekit::log("webgl: context lost");
    contextLost_ = true;
    renderer_->invalidate();
}

void WebHost::contextRestored() {
    scenekit::log("webgl: context restored");
    contextLost_ = false;
    emscripten_webgl_make_context_current(context_);
    lastFrameMs_ = -1;
    // As on a device: the game is told through its renderer initialisation.
    if (started_) app_->rendererInit(width_, height_);
}

}  // namespace web
