// SPDX-License-Identifier: MIT
#pragma once

#include <emscripten/html5_webgl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "hosts/contract/app.h"
#include "hosts/web/browser.h"
#include "hosts/web/browser_defaults.h"
#include "hosts/web/web_audio_engine.h"
#include "hosts/web/web_http_client.h"
#include "scenekit/base/service.h"
#include "scenekit/bridge/table_java_bridge.h"
#include "scenekit/director/director.h"
#include "scenekit/input/touch.h"
#include "scenekit/platform/notification_center.h"
#include "scenekit/render/renderer.h"
#include "scenekit/text/font_cache.h"

namespace web {

// The page has no WebGL to draw the game with.
class NoWebGLError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the Java side around the game in a browser tab: the page's WebGL canvas is the surface,
// the page's fingers, back key, visibility and context loss come in through lintleaf_* calls, and
// one frame is run on each of the browser's animation frames.
class WebHost {
public:
    // Throws NoWebGLError when the page has no WebGL.
    WebHost(const std::string& canvas, const std::string& analyticsUrl);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void frame(double nowMs);
    // A finger at CSS pixels inside the canvas (y down).
    void touch(scenekit::TouchPhase phase, int id, double cssX, double cssY);
    void back();
    void visibility(bool hidden);
    void contextLost();
    void contextRestored();
    WebAudioEngine& audio() { return audio_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    WebHttpClient& http() { return http_; }

private:
    void start();
    void fitSurface();

    std::string canvas_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool contextLost_ = false;
    bool hidden_ = false;
    bool started_ = false;
    double lastFrameMs_ = -1;
    std::uint64_t framesDrawn_ = 0;
    int width_ = 0;
    int height_ = 0;

    // The platform services, each the engine's while the host lives.
    PageVoices voices_;
    WebAudioEngine audio_{voices_};
    scenekit::ProvidedService<scenekit::AudioEngine> audioService_{audio_};
    LocalStorageText storage_;
    BrowserUserDefaults defaults_;  // its file is on the page's in-memory file system
    scenekit::ProvidedService<scenekit::UserDefaults> defaultsService_{defaults_};
    PageFetcher fetcher_;
    WebHttpClient http_{fetcher_};
    scenekit::ProvidedService<scenekit::HttpClient> httpService_{http_};
    scenekit::TableJavaBridge bridge_;
    scenekit::ProvidedService<scenekit::JavaBridge> bridgeService_{bridge_};
    PageMessageBox messageBox_;
    scenekit::ProvidedService<scenekit::MessageBox> messageBoxService_{messageBox_};
    scenekit::NotificationCenter notifications_;
    scenekit::ProvidedService<scenekit::NotificationCenter> notificationService_{notifications_};
    scenekit::FontCache fonts_;

    scenekit::Director director_;
    std::optional<scenekit::Renderer> renderer_;
    std::unique_ptr<sim::App> app_;
};

}  // namespace web
