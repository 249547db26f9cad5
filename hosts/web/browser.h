// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "hosts/web/browser_defaults.h"
#include "hosts/web/web_audio_engine.h"
#include "hosts/web/web_http_client.h"
#include "scenekit/platform/message_box.h"

// The page's side of the platform services, reached through the objects the page's scripts
// (page/*.js) put on Module before the game starts.
namespace web {

// Voices of the page's Web Audio player (page/audio.js).
class PageVoices : public VoicePlayer {
public:
    void start(unsigned voice, std::string_view file, bool loop, float volume) override;
    void pause(unsigned voice) override;
    void resume(unsigned voice) override;
    void stop(unsigned voice) override;
    void setVolume(unsigned voice, float volume) override;
    void preload(std::string_view file) override;
    void unload(std::string_view file) override;
};

// One key of the browser's local storage.
class LocalStorageText : public TextStore {
public:
    Read read() override;
    bool write(std::string_view text) override;
};

// Requests through the browser's fetch; answers come back through lintleaf_http_answer.
class PageFetcher : public Fetcher {
public:
    void fetch(std::uint64_t id, const scenekit::HttpRequest& request) override;
};

// The page's own dialog (page/page.js); the game goes on behind it.
class PageMessageBox : public scenekit::MessageBox {
public:
    void showMessageBox(std::string_view title, std::string_view text) override;
};

void consoleLog(std::string_view line);
// The page shows its message for a browser without WebGL instead of the canvas.
void reportNoWebGL(std::string_view why);
// The game stopped on a fault: the page says so in place of the canvas.
void reportFault(std::string_view why);
// The game asked to be left (the back key of its first screens): the page goes back in history.
void leavePage();
// The page marks the first frame drawn (the splash), for the time from navigation to it.
void markFirstFrame();
// The canvas's size in CSS pixels.
void canvasCssSize(double& width, double& height);

}  // namespace web
