// SPDX-License-Identifier: MIT
// lintleaf-web: the game in a browser tab. The page (page/) downloads the asset pack into /assets
// and calls main with the host's options: [--analytics URL] [--seed N].
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hosts/web/browser.h"
#include "hosts/web/web_host.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"

namespace {

std::unique_ptr<web::WebHost>& host() {
    static std::unique_ptr<web::WebHost> theHost;
    return theHost;
}

// A fault of the game stops it with a line that says what it was, not a bare number.
void frame(void*) {
    if (!host()) return;
    try {
        host()->frame(emscripten_get_now());
    } catch (const std::exception& e) {
        scenekit::log("page: the game stopped: %s", e.what());
        emscripten_cancel_main_loop();
        web::reportFault(e.what());
        host().reset();
    }
}

}  // namespace

// What the page calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void lintleaf_touch(int phase, int id, double cssX, double cssY) {
    if (host() && phase >= 0 && phase <= 3)
        host()->touch(static_cast<scenekit::TouchPhase>(phase), id, cssX, cssY);
}

// Frames drawn so far (for a frame rate measured from outside).
EMSCRIPTEN_KEEPALIVE double lintleaf_frames() {
    return host() ? static_cast<double>(host()->framesDrawn()) : 0;
}

EMSCRIPTEN_KEEPALIVE void lintleaf_back() {
    if (host()) host()->back();
}

EMSCRIPTEN_KEEPALIVE void lintleaf_visibility(int hidden) {
    if (host()) host()->visibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void lintleaf_context_lost() {
    if (host()) host()->contextLost();
}

EMSCRIPTEN_KEEPALIVE void lintleaf_context_restored() {
    if (host()) host()->contextRestored();
}

EMSCRIPTEN_KEEPALIVE void lintleaf_voice_ended(unsigned voice) {
    if (host()) host()->audio().voiceEnded(voice);
}

// An HTTP answer: `status` < 0 when no answer came (then `error` says why).
EMSCRIPTEN_KEEPALIVE void lintleaf_http_answer(double id, int status, const char* body,
                                               int bodyLength, const char* error) {
    if (!host()) return;
    scenekit::HttpResult result;
    result.succeeded = status >= 0;
    result.code = status >= 0 ? status : 0;
    if (result.succeeded)
        result.body.assign(body, static_cast<std::size_t>(bodyLength));
    else
        result.error = error ? error : "";
    host()->http().answer(static_cast<std::uint64_t>(id), std::move(result));
}

}  // extern "C"

int main(int argc, char** argv) {
    scenekit::setLogSink([](std::string_view line) { web::consoleLog(line); });
    scenekit::setOutputSink([](std::string_view text) { web::consoleLog(text); });
    std::string analytics;
    unsigned seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--analytics") analytics = argv[i + 1];
        if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    scenekit::seedRandom(seed);
    scenekit::Assets::setRoot("/assets");
    try {
        host() = std::make_unique<web::WebHost>("#canvas", analytics);
    } catch (const web::NoWebGLError& e) {
        scenekit::log("page: %s", e.what());
        web::reportNoWebGL(e.what());
        return 1;
    } catch (const std::exception& e) {
        scenekit::log("page: the game could not start: %s", e.what());
        web::reportFault(e.what());
        return 1;
    }
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
    return 0;
}
